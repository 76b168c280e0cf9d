/*
 * Keeps text edits as undo steps and replays them through a function the caller passes in. A new
 * edit empties the redo stack and joins the open group's step, runs on in the last step while
 * typing continues, or starts a step. Undo and redo move a step from one stack to the other.
 */
#include "EditorUndoManager.h"

namespace DazidozeRizova {

void EditorUndoManager::record(const Edit &edit)
{
    // Replaying changes the document too; recording those changes would empty the redo stack
    // midway.
    if (replaying)
        return;
    redoStack.clear();
    if (grouping > 0) {
        // The step is made at the first edit, so a group without edits leaves nothing to undo.
        if (!groupOpened)
            undoStack.append(Step{{}, QString()});
        groupOpened = true;
        undoStack.last().edits.append(edit);
        coalescing = false;
        return;
    }
    if (coalescing && !undoStack.isEmpty()) {
        // Typing "a" at 5 and "b" at 6 gives "ab" at 5, as 6 = 5 + 1; deleting "b" then fits 6 + 1
        // = 5 + 2 and leaves "a".
        Edit &last = undoStack.last().edits.last();
        // Typing on at the end of the last insertion, or deleting backwards from it.
        if (edit.removed.isEmpty() && edit.location == last.location + last.inserted.size()) {
            last.inserted += edit.inserted;
            return;
        }
        if (edit.inserted.isEmpty() && edit.location + edit.removed.size() == last.location + last.inserted.size()
            && edit.removed.size() <= last.inserted.size()) {
            last.inserted.chop(edit.removed.size());
            return;
        }
    }
    undoStack.append(Step{{edit}, QString()});
    // Only single-character typing runs on into one step.
    coalescing = edit.removed.size() + edit.inserted.size() == 1;
}

void EditorUndoManager::beginGrouping()
{
    if (grouping++ == 0)
        groupOpened = false;
    coalescing = false;
}

void EditorUndoManager::endGrouping()
{
    if (grouping > 0)
        --grouping;
    coalescing = false;
}

void EditorUndoManager::setActionName(const QString &name)
{
    if (!undoStack.isEmpty())
        undoStack.last().actionName = name;
}

void EditorUndoManager::removeAllActions()
{
    undoStack.clear();
    redoStack.clear();
    coalescing = false;
}

qint64 EditorUndoManager::undo(const Apply &apply)
{
    if (undoStack.isEmpty())
        return -1;
    Step step = undoStack.takeLast();
    replaying = true;
    qint64 caret = -1;
    // Last edit first: each location counts on the edits before it being in place.
    for (auto it = step.edits.crbegin(); it != step.edits.crend(); ++it) {
        apply(it->location, it->inserted.size(), it->removed);
        caret = it->location + it->removed.size();
    }
    replaying = false;
    redoStack.append(step);
    coalescing = false;
    return caret;
}

qint64 EditorUndoManager::redo(const Apply &apply)
{
    if (redoStack.isEmpty())
        return -1;
    Step step = redoStack.takeLast();
    replaying = true;
    qint64 caret = -1;
    for (const Edit &e : step.edits) {
        apply(e.location, e.removed.size(), e.inserted);
        caret = e.location + e.inserted.size();
    }
    replaying = false;
    undoStack.append(step);
    coalescing = false;
    return caret;
}

} // namespace DazidozeRizova
