#pragma once

#include <QList>
#include <QObject>

// The live waveform: 24 bands, each nominally 0 to 1, drawn by the overlay
// and the note page. Main thread only.
class AudioMeter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<float> levels READ levels NOTIFY levelsChanged)

public:
    static constexpr int bandCount = 24;

    explicit AudioMeter(QObject *parent = nullptr);

    QList<float> levels() const { return m_levels; }
    void setLevels(const QList<float> &levels);

signals:
    void levelsChanged();

private:
    QList<float> m_levels;
};
