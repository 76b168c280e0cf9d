#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// How a participant's avatar looks without a photo: initials on a disc whose
// colour is fixed for the user and otherwise picked from a palette of four by
// a hash of the lower-cased name, so one name always gets one colour.
class AvatarStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static QColor meColor();
    static const QList<QColor> &palette();
    // djb2 over the UTF-8 bytes, wrapping at 2^32.
    static quint32 nameHash(const QString &name);
    Q_INVOKABLE static QColor colorForName(const QString &name);
    Q_INVOKABLE static QColor discColor(const QString &name, bool isMe);
    // One letter, or the first and last word's letters from 28 points up;
    // "?" for a name without words. Words are split at plain spaces only.
    Q_INVOKABLE static QString initials(const QString &name, qreal size);
    // "Ada Lovelace, you, participant" / "Ada Lovelace, participant".
    Q_INVOKABLE static QString accessibleName(const QString &name, bool isMe);
};
