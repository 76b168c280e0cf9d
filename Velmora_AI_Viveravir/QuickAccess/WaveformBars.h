#pragma once

#include <QList>
#include <QVariant>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The live-level bars of the quick-access card: how many fit a width, which
// level each shows and how tall it is.
class WaveformBars : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr double barWidth = 2.5;
    static constexpr double spacing = 3;

    using QObject::QObject;

    Q_INVOKABLE static int barCount(double width);
    // Levels repeat along the row; no levels is silence.
    Q_INVOKABLE static double levelAt(const QVariantList &levels, int index);
    // 3 points for silence up to 18 at full scale; 3 while paused.
    Q_INVOKABLE static double barHeight(double level, bool paused);
};
