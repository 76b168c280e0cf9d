#pragma once

#include "NoteData/Transcript.h"

#include <QList>
#include <QString>
#include <QStringList>

// Drops microphone lines that merely repeat what the computer's own audio
// said at the same time (the other side picked up again by the microphone).
namespace BleedGate {

struct Line
{
    QString text;
    qint64 startMs = 0;
    qint64 endMs = 0;
};

struct FilterResult
{
    QList<Segment> kept;
    int removed = 0;
};

constexpr int minOverlapMs = 200;
constexpr double echoThreshold = 0.7;

// All segments, sorted by start: the kept ones in their order and how many went.
FilterResult filter(const QList<Segment> &segments);

bool isEcho(const QString &text, qint64 startMs, qint64 endMs, const QList<Line> &lines, int minOverlapMs, double threshold);

// Lower-cased words of at least two characters, in order, duplicates kept.
QStringList significantWords(const QString &text);

} // namespace BleedGate
