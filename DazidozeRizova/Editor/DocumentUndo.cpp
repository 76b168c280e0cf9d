#include "DocumentUndo.h"

#include "NativeTextViewCoordinator.h"

#include <algorithm>
#include <utility>

namespace DazidozeRizova {

QString DocumentUndo::key() const
{
    return c.documentId && !c.documentId->isEmpty() ? *c.documentId : QStringLiteral("__default__");
}

EditorUndoManager &DocumentUndo::manager()
{
    return histories().manager(key());
}

void DocumentUndo::invalidateIfChanged(const QString &id, const QString &text)
{
    historyAwaitingText.reset();
    historyText = text;
    const auto &snapshots = histories().snapshots;
    const auto snapshot = snapshots.constFind(id);
    if (snapshot == snapshots.cend() || *snapshot == text)
        return;
    // A page that shows a note names it before it has read its text: an
    // empty text is judged when the host's first text for the note comes.
    if (text.isEmpty()) {
        historyAwaitingText = *snapshot;
        historyText = *snapshot;
        return;
    }
    if (auto *m = histories().find(id))
        m->removeAllActions();
}

void DocumentUndo::settle(const QString &text)
{
    if (!historyAwaitingText)
        return;
    if (text != *historyAwaitingText)
        manager().removeAllActions();
    historyAwaitingText.reset();
    historyText = text;
}

void DocumentUndo::placeCaret(qint64 caret)
{
    // The caret an undo places is not the user leaving a link: a name it
    // brought back stays.
    const bool was = std::exchange(placingUndoCaret, true);
    s.view->setSelectedRange({std::min<qint64>(caret, s.currentDisplayText.size()), 0});
    placingUndoCaret = was;
}

bool DocumentUndo::undo()
{
    settle(c.lastSyncedText);
    const qint64 caret = manager().undo([this](qint64 at, qint64 length, const QString &with) {
        c.replaceText({at, length}, with);
    });
    if (caret < 0)
        return false;
    placeCaret(caret);
    return true;
}

bool DocumentUndo::redo()
{
    settle(c.lastSyncedText);
    const qint64 caret = manager().redo([this](qint64 at, qint64 length, const QString &with) {
        c.replaceText({at, length}, with);
    });
    if (caret < 0)
        return false;
    placeCaret(caret);
    return true;
}

} // namespace DazidozeRizova
