/*
 * Commits text straight into this process's focused object with synchronous input-method events,
 * after asking whether it is enabled for such input and not read-only.
 */
#include "Platform/Dictation/FocusedFieldInsertion.h"

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>

bool FocusedFieldInsertion::insert(const QString &text)
{
    if (text.isEmpty() || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    QObject *focus = QGuiApplication::focusObject();
    if (!focus)
        return false;
    // Only an editable field says it takes input-method text.
    QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImReadOnly);
    QCoreApplication::sendEvent(focus, &query);
    if (!query.value(Qt::ImEnabled).toBool() || query.value(Qt::ImReadOnly).toBool())
        return false;
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(focus, &commit);
    // sendEvent() returns after the field has handled the commit, so its answer is already known.
    return commit.isAccepted();
}
