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

// Puts dictated text into the frontmost application: the clipboard, then the
// text into whatever window has the keyboard focus.
class TextInserter
{
public:
    virtual ~TextInserter() = default;

    // None when no window has the focus or the focused one names no class.
    virtual std::optional<FrontmostApplication> frontmostApplication() = 0;
    // Replaces the clipboard's contents (and the primary selection's); they
    // stay after the dictation.
    virtual void setClipboardText(const QString &text) = 0;
    // Puts `text`, which the clipboard now holds, into the focused window of
    // `target`: straight into a field of this process, else by the paste
    // keystroke that window understands, or by typing it. True only when a
    // field of ours took the text or the key events were sent.
    virtual bool paste(const QString &text, const FrontmostApplication &target) = 0;
};

// How a window of a given class takes pasted text.
enum class PasteMethod {
    controlV,      // text fields everywhere
    controlShiftV, // terminal emulators, where Ctrl+V is a control character
    shiftInsert,   // the xterm family: no Ctrl chord pastes; Shift+Insert pastes the primary selection
    typing,        // no paste chord: the text is typed key by key
};

namespace TerminalApplications {
// Whether a window class names a terminal.
bool isTerminal(const QString &identifier);
// The way to paste into a window of this class.
PasteMethod pasteMethod(const QString &identifier);
} // namespace TerminalApplications
