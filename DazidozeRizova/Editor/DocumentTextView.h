#pragma once

#include "EditorTextView.h"
#include "NativeTextViewCoordinator.h"

#include <QTextDocument>
#include <QTextCursor>

namespace DazidozeRizova {

// A text view with no window: a document, a selection and a text width.
// What tests and benchmarks drive the coordinator through, with the same
// call order as the Qt Quick view (edit, then selection report).
class DocumentTextView final : public EditorTextView {
public:
    explicit DocumentTextView(qreal width = 600)
    {
        doc.setTextWidth(width);
        doc.setDocumentMargin(0);
    }

    QTextDocument *document() const override { return const_cast<QTextDocument *>(&doc); }
    TextRange selectedRange() const override { return selection; }
    void setSelectedRange(TextRange range) override
    {
        selection = range;
        if (coordinator)
            coordinator->selectionDidChange();
    }
    bool isEditable() const override { return editable; }
    bool hasMarkedText() const override { return !preedit.isEmpty(); }
    void setPlaceholderHidden(bool hidden) override { placeholderHidden = hidden; }
    void setSpellingSuppressed(bool suppressed) override { spellingSuppressed = suppressed; }

    // Typing: replaces the selection with text, the caret after it, as a
    // key press does (the edit first, then the selection report).
    void type(const QString &text, SelectionCause cause = SelectionCause::keyDown)
    {
        if (coordinator)
            coordinator->selectionCause = cause;
        QTextCursor c(&doc);
        c.setPosition(int(selection.location));
        c.setPosition(int(selection.end()), QTextCursor::KeepAnchor);
        const qint64 at = selection.location;
        selection = {at + text.size(), 0};
        c.insertText(text);
        setSelectedRange(selection);
    }
    void backspace()
    {
        if (selection.length == 0 && selection.location > 0)
            selection = {selection.location - 1, 1};
        type(QString());
    }
    void click(qint64 at)
    {
        if (coordinator)
            coordinator->selectionCause = SelectionCause::mouseUp;
        setSelectedRange({at, 0});
    }

    QTextDocument doc;
    TextRange selection;
    bool editable = true;
    QString preedit;
    bool placeholderHidden = false;
    bool spellingSuppressed = false;
    NativeTextViewCoordinator *coordinator = nullptr;
};

} // namespace DazidozeRizova
