#pragma once

#include "Design/DotSpinnerTicker.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// What the dot-spinner page runs: every preset of the text spinner by name,
// then the size and speed comparison.
class DotSpinnerPresets : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    struct Preset
    {
        QString name;
        DotSpinnerTicker::Style style;
        // The frames and seconds per frame of the custom preset.
        QStringList frames;
        double interval = 0;
    };
    struct SizeColumn
    {
        qreal size;
        // A hex colour; empty for white.
        QString color;
        double speed;
        QString caption;
    };

    using QObject::QObject;

    static QList<Preset> presets();
    static QList<SizeColumn> sizeColumns();

    // As QML reads them: {name, style, frames, interval} and {size, color, speed, caption}.
    Q_INVOKABLE static QVariantList presetRows();
    Q_INVOKABLE static QVariantList sizeColumnRows();
};
