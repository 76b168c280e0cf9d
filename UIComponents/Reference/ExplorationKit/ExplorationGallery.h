#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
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

    // A participant's avatar in the banner mock-ups: "initial" is the name's
    // first grapheme as written ("?" for an empty name), "color" the palette
    // entry (a hex text) at the position modulo the palette's size.
    Q_INVOKABLE static QVariantMap participantAvatar(qint64 position, const QString &name,
                                                     const QStringList &palette);

    // The lengths of the flexible gaps of a column that stands in a fixed
    // height, `free` the height its content leaves: equal shares, except that
    // a gap never goes under its minimum; it then takes its minimum and the
    // others share the rest. With too little room every gap has its minimum.
    Q_INVOKABLE static QList<qreal> spacerLengths(qreal free, const QList<qreal> &minimums);

    // The stroke of a line symbol drawn at a font weight (QML's Font.Normal … Font.Bold).
    Q_INVOKABLE static qreal symbolStroke(int fontWeight);
};
