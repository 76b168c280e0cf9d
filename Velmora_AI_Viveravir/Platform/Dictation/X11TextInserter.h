#pragma once

#include "Platform/Dictation/TextInserter.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <memory>

class QSocketNotifier;
class QTimer;
struct _XDisplay;

// Insertion on an X server: the window with the input focus (or the window
// manager's active window) names the frontmost application. The clipboard
// and the primary selection are Qt's when this process shows its windows on
// the same server (Qt then serves them, and our own fields read them without
// a round trip); otherwise a hidden window of this connection owns both and
// hands their text to whoever asks. The test extension types the paste
// keystroke, or the text itself where a window has no paste keystroke.
class X11TextInserter final : public TextInserter
{
public:
    // `display` empty: the DISPLAY of the environment. The paste keystroke
    // uses the Ctrl (and Shift) key that is not the hold key, so the
    // hold-key monitor never takes it for a new press.
    explicit X11TextInserter(QByteArray display = {}, QString holdKeysym = {});
    ~X11TextInserter() override;

    std::optional<FrontmostApplication> frontmostApplication() override;
    void setClipboardText(const QString &text) override;
    bool paste(const QString &text, const FrontmostApplication &target) override;

    // Whether synthetic keystrokes can be sent at all (the desktop's
    // counterpart of being trusted for accessibility).
    bool canSendKeystrokes();
    // Types `text` key by key into the focused window; characters the
    // keyboard map lacks go through spare key codes mapped for the purpose.
    bool typeText(const QString &text);

    // The text this process serves as the clipboard (empty once another
    // client took the clipboard).
    QString clipboardText() const;
    // The same for the primary selection.
    QString primarySelectionText() const;

private:
    bool connect();
    void readEvents();
    unsigned long focusedClient();
    bool usesQtClipboard() const;
    bool sendChord(PasteMethod method);
    void restoreSpareKeys();

    QByteArray m_displayName;
    QString m_holdKeysym;
    _XDisplay *m_display = nullptr;
    unsigned long m_window = 0;
    QByteArray m_clipboard;
    bool m_ownsClipboard = false;
    bool m_ownsPrimary = false;
    // Key codes that had no symbols and were mapped for typing; given back
    // before the next typing and at the end, never right after the keys
    // went out (the receiver may read the map only when it handles them).
    QVector<unsigned char> m_borrowedKeys;
    std::unique_ptr<QSocketNotifier> m_notifier;
    // While this process owns a selection: a request that Xlib queued during
    // one of our own round trips leaves the socket quiet, so the queue is
    // also looked at every 100 ms.
    std::unique_ptr<QTimer> m_selectionPoll;
};
