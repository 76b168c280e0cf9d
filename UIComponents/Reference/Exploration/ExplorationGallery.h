#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The texts the gallery building blocks work out for every page.
class ExplorationGallery : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // A variant card's heading: the number in plain decimal digits, ". ", the title.
    Q_INVOKABLE static QString cardHeading(qint64 number, const QString &title);

    // `start` plus the values of the text's Unicode scalars.
    static qint64 unicodeScalarSum(qint64 start, const QString &text);
    // The palette entry (hex texts) that the text's scalar sum picks.
    static QString paletteEntry(const QStringList &palette, const QString &text);

    // Dashes and gaps in points as Qt's dash patterns take them, in pen widths.
    Q_INVOKABLE static QList<qreal> dashPattern(const QList<qreal> &lengths, qreal penWidth);
    // The start angle, in degrees clockwise, of a border that turns once a
    // `period`, `elapsed` into the turn: from 0 towards 360 and no other way.
    Q_INVOKABLE static qreal borderAngle(qreal elapsed, qreal period);

    // The stroke of a line symbol drawn at a font weight (QML's Font.Normal … Font.Bold).
    Q_INVOKABLE static qreal symbolStroke(int fontWeight);
};
