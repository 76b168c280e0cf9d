#pragma once

#include <QString>
#include <optional>

// The application in front, as dictation records and names it.
struct FrontmostApplication
{
    QString identifier; // the window's class, lower case ("xterm")
    QString name;       // for people ("XTerm")
    bool isThisProcess = false;
};

// Puts dictated text into the frontmost application: the clipboard, then a
// synthetic paste keystroke into whatever window has the keyboard focus.
class TextInserter
{
public:
    virtual ~TextInserter() = default;

    virtual std::optional<FrontmostApplication> frontmostApplication() = 0;
    // Whether synthetic keystrokes can be sent at all (the desktop's
    // counterpart of being trusted for accessibility).
    virtual bool canSendKeystrokes() = 0;
    // Replaces the clipboard's contents; they stay after the dictation.
    virtual void setClipboardText(const QString &text) = 0;
    // Sends the paste keystroke (Ctrl+V; Ctrl+Shift+V into terminals). True
    // only when the key events were sent.
    virtual bool sendPasteKeystroke() = 0;
};

namespace TerminalApplications {
// Whether a window class names a terminal, which pastes with Ctrl+Shift+V.
bool isTerminal(const QString &identifier);
} // namespace TerminalApplications
