#pragma once

#include "EditorSpelling.h"
#include "LayoutBridge.h"

#include <QPointer>
#include <QString>
#include <QTextDocument>

#include <memory>

namespace DazidozeRizova {

class DocumentUndo;
class EditorLinks;
class EditorTextView;
class LayoutReveal;

// What the text view coordinator's parts share: the view and its document,
// the text as the styling passes see it, and the parts that call on one
// another. The coordinator owns it and hands it to each part it makes.
struct CoordinatorState {
    EditorTextView *view = nullptr;
    QPointer<QTextDocument> document;
    std::unique_ptr<LayoutBridge> bridge;
    // The document's plain text, kept up to date edit by edit.
    QString currentDisplayText;
    // Set while formats are applied: the document's change reports are
    // styling then, not edits.
    bool isApplyingStyling = false;
    // False once the coordinator is gone; work queued for a later turn
    // checks it first.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    DocumentUndo *history = nullptr;
    EditorLinks *links = nullptr;
    LayoutReveal *reveal = nullptr;
    EditorSpelling::Marks *spelling = nullptr;
};

} // namespace DazidozeRizova
