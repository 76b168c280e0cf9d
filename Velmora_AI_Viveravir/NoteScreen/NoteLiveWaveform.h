#pragma once

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The bars of the live waveform: as many as fit the width (at least 8),
// each spreading the levels evenly and rippling with time, so a silent row
// lies flat at 3 points and a loud one moves between 16.5 and 21. Without
// ripples a bar stands still at its level's height.
class NoteLiveWaveformBars : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<float> levels READ levels WRITE setLevels NOTIFY levelsChanged)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(double barWidth READ barWidth WRITE setBarWidth NOTIFY barWidthChanged)
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
    // Seconds; the view advances it while the bars ripple, and each step
    // also takes up the levels that came since the last one.
    Q_PROPERTY(double time READ time WRITE setTime NOTIFY timeChanged)
    Q_PROPERTY(QList<qreal> heights READ heights NOTIFY heightsChanged)
    Q_PROPERTY(bool ripples READ ripples WRITE setRipples NOTIFY ripplesChanged)

public:
    static constexpr double height = 24;

    using QObject::QObject;

    static int barCount(double width, double barWidth, double spacing);
    static double barHeight(const QList<float> &levels, int i, int count, double time, bool ripples = true);

    QList<float> levels() const { return m_levels; }
    void setLevels(const QList<float> &levels);
    double width() const { return m_width; }
    void setWidth(double w);
    double barWidth() const { return m_barWidth; }
    void setBarWidth(double w);
    double spacing() const { return m_spacing; }
    void setSpacing(double s);
    double time() const { return m_time; }
    void setTime(double t);
    QList<qreal> heights() const { return m_heights; }
    bool ripples() const { return m_ripples; }
    void setRipples(bool ripples);

signals:
    void levelsChanged();
    void widthChanged();
    void barWidthChanged();
    void spacingChanged();
    void timeChanged();
    void heightsChanged();
    void ripplesChanged();

private:
    void recompute();

    QList<float> m_levels;
    double m_width = 0;
    double m_barWidth = 2.5;
    double m_spacing = 3;
    double m_time = 0;
    QList<qreal> m_heights;
    bool m_ripples = true;
};
