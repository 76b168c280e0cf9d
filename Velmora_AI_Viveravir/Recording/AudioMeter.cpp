/*
 * Stores the latest band levels and signals each replacement, equal or not.
 */
#include "Recording/AudioMeter.h"

AudioMeter::AudioMeter(QObject *parent)
    : QObject(parent)
    , m_levels(bandCount, 0.0f)
{
}

void AudioMeter::setLevels(const QList<float> &levels)
{
    m_levels = levels;
    emit levelsChanged();
}
