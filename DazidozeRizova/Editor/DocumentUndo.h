#pragma once

#include "EditorUndoHistories.h"
#include "EditorUndoManager.h"

#include <QPointer>
#include <QString>

#include <optional>

namespace DazidozeRizova {

class NativeTextViewCoordinator;
struct CoordinatorState;

// Undo per document ("__default__" without one) for one editor: the
// coordinator's own histories, or the host's when it gives a store, and
// whether the history still belongs to the text the document has.
class DocumentUndo {
public:
    DocumentUndo(NativeTextViewCoordinator &coordinator, CoordinatorState &state) : c(coordinator), s(state) {}

    EditorUndoManager &manager();
    EditorUndoHistories &histories() { return shared ? *shared : own; }
    void setHistories(EditorUndoHistories *histories) { shared = histories; }
    EditorUndoHistories *sharedHistories() const { return shared; }
    void invalidateIfChanged(const QString &id, const QString &text);
    // The text the history is in step with (see the coordinator).
    const std::optional<QString> &inStepWith() const { return historyText; }
    void takeWrittenText(const QString &text) { historyText = text; }
    void settle(const QString &text);
    bool undo();
    bool redo();
    // An undo or redo is placing the caret now.
    bool placingCaret() const { return placingUndoCaret; }

private:
    QString key() const;
    void placeCaret(qint64 caret);

    NativeTextViewCoordinator &c;
    CoordinatorState &s;
    EditorUndoHistories own;
    QPointer<EditorUndoHistories> shared;
    std::optional<QString> historyAwaitingText; // the snapshot a switch left unjudged
    bool placingUndoCaret = false;
    std::optional<QString> historyText;
};

} // namespace DazidozeRizova
