#pragma once

#include "Platform/Dictation/TextInserter.h"

#include <QByteArray>
#include <QString>
#include <memory>

class QSocketNotifier;
struct _XDisplay;

// Insertion on an X server: the window with the input focus (or the window
// manager's active window) names the frontmost application; a hidden window
// of this connection owns the clipboard and hands its text to whoever asks;
// the test extension types the paste keystroke.
class X11TextInserter final : public TextInserter
{
public:
    // `display` empty: the DISPLAY of the environment. The paste keystroke
    // uses the Ctrl key that is not the hold key, so the hold-key monitor
    // never takes it for a new press.
    explicit X11TextInserter(QByteArray display = {}, QString holdKeysym = {});
    ~X11TextInserter() override;

    std::optional<FrontmostApplication> frontmostApplication() override;
    bool canSendKeystrokes() override;
    void setClipboardText(const QString &text) override;
    bool sendPasteKeystroke() override;

    // The text this connection serves as the clipboard (empty once another
    // client took the clipboard).
    QString clipboardText() const { return m_owns ? QString::fromUtf8(m_clipboard) : QString(); }

private:
    bool connect();
    void readEvents();
    unsigned long focusedClient();

    QByteArray m_displayName;
    QString m_holdKeysym;
    _XDisplay *m_display = nullptr;
    unsigned long m_window = 0;
    QByteArray m_clipboard;
    bool m_owns = false;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
