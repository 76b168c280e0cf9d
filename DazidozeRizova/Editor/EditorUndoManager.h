#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace DazidozeRizova {

// The undo history of one document: text edits only (styling never enters
// it). Consecutive typing coalesces into one step until coalescing is broken.
class EditorUndoManager {
public:
    struct Edit {
        qint64 location = 0;
        QString removed;
        QString inserted;
    };
    struct Step {
        QList<Edit> edits;
        QString actionName;
    };
    // Replaces `length` characters at `location` by `text` in the document.
    using Apply = std::function<void(qint64 location, qint64 length, const QString &text)>;

    void record(const Edit &edit);
    void breakCoalescing() { coalescing = false; }
    // Edits recorded between these make one step (a replacement of every
    // match, say); groups nest.
    void beginGrouping();
    void endGrouping();
    void setActionName(const QString &name);
    void removeAllActions();

    bool canUndo() const { return !undoStack.isEmpty(); }
    bool canRedo() const { return !redoStack.isEmpty(); }
    QString undoActionName() const { return undoStack.isEmpty() ? QString() : undoStack.last().actionName; }
    // Each answers where the caret goes after the step, or -1 when none ran.
    qint64 undo(const Apply &apply);
    qint64 redo(const Apply &apply);
    bool isUndoingOrRedoing() const { return replaying; }

private:
    QList<Step> undoStack;
    QList<Step> redoStack;
    bool coalescing = false;
    bool replaying = false;
    int grouping = 0;
    bool groupOpened = false;
};

} // namespace DazidozeRizova
