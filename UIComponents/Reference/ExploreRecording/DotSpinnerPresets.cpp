/*
 * Supplies the two fixed tables of the spinner page and their QML form. presets and sizeColumns
 * return typed rows built anew on each call, and presetRows and sizeColumnRows copy those rows
 * into maps in the same order. A field added to either struct reaches QML only when its map gets a
 * key as well.
 */
#include "ExploreRecording/DotSpinnerPresets.h"

#include <QVariantMap>

QList<DotSpinnerPresets::Preset> DotSpinnerPresets::presets()
{
    using S = DotSpinnerTicker::Style;
    // Only the custom row carries its own frames and interval; the others leave them empty and
    // zero. Its four frames at 0.12 s each make a turn of 0.48 s at normal speed.
    return {
        {QStringLiteral("braille"), S::Braille, {}, 0},
        {QStringLiteral("brailleDouble"), S::BrailleDouble, {}, 0},
        {QStringLiteral("dots"), S::Dots, {}, 0},
        {QStringLiteral("bounce"), S::Bounce, {}, 0},
        {QStringLiteral("line"), S::Line, {}, 0},
        {QStringLiteral("bar"), S::Bar, {}, 0},
        {QStringLiteral("pulse"), S::Pulse, {}, 0},
        {QStringLiteral("custom"), S::Custom,
         {QStringLiteral("\u25D0"), QStringLiteral("\u25D3"), QStringLiteral("\u25D1"), QStringLiteral("\u25D2")}, 0.12},
    };
}

QList<DotSpinnerPresets::SizeColumn> DotSpinnerPresets::sizeColumns()
{
    // The second and last columns share size 20, so they differ only in colour and speed.
    return {
        {12, {}, 1, QStringLiteral("12pt")},
        {20, {}, 1, QStringLiteral("20pt")},
        {32, {}, 1, QStringLiteral("32pt")},
        {20, QStringLiteral("8BE9A0"), 2, QStringLiteral("2\u00D7 speed")},
    };
}

QVariantList DotSpinnerPresets::presetRows()
{
    // The style goes out as an int, which a QVariant holds without the enum being registered.
    QVariantList rows;
    for (const Preset &p : presets())
        rows.append(QVariantMap{{QStringLiteral("name"), p.name},
                                {QStringLiteral("style"), int(p.style)},
                                {QStringLiteral("frames"), p.frames},
                                {QStringLiteral("interval"), p.interval}});
    return rows;
}

QVariantList DotSpinnerPresets::sizeColumnRows()
{
    QVariantList rows;
    for (const SizeColumn &c : sizeColumns())
        rows.append(QVariantMap{{QStringLiteral("size"), c.size},
                                {QStringLiteral("color"), c.color},
                                {QStringLiteral("speed"), c.speed},
                                {QStringLiteral("caption"), c.caption}});
    return rows;
}
