/*
 * Queues a posting with copies of its arguments; destroying the bus first drops it.
 */
#include "MessageBus.h"

#include <QMetaObject>

void MessageBus::postLater(const QString &name, const QVariantMap &userInfo)
{
    QMetaObject::invokeMethod(this, [this, name, userInfo] { emit posted(name, userInfo); }, Qt::QueuedConnection);
}
