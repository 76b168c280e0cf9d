#pragma once

#include <QObject>
#include <QPointF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The welcome page's geometry and its demo note's fixed content.
class WelcomeLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr double cardWidth = 560;
    static constexpr double cardPadding = 15;
    static constexpr double minCardScale = 0.62;
    static constexpr double maxCardScale = 1.25;

    using QObject::QObject;

    // Settled: the panel takes the smaller of W - 480 and 54 % of W.
    // How long the page moves each time its window is shown: the five
    // seconds of its intro and the demo note's first four, to the click on
    // "Generate notes"; then it holds still, since every frame of it redraws
    // the whole window.
    static constexpr int motionMs = 9000;
    Q_INVOKABLE static int motionDuration() { return motionMs; }

    Q_INVOKABLE static double panelWidth(double pageWidth);
    // The demo card fills at most 80 % of the panel's width and 70 % of its
    // height, within the scale bounds; a card height of 1 or less is ignored.
    Q_INVOKABLE static double cardScale(double panelWidth, double panelHeight, double cardHeight);
    // "%02d:%02d" of the recording timer.
    Q_INVOKABLE static QString timerText(int elapsedSeconds);

    // The demo summary: kind ("heading", "item", "sub"), marker, text, start.
    Q_INVOKABLE static QVariantList summaryRows();
    Q_INVOKABLE static int summaryLength();
    // The transcript lines: text, isMe.
    Q_INVOKABLE static QVariantList transcriptLines();
};
