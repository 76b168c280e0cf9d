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
// Each side's lines are dated as its audio reaches the detector, in chunks
// of 256 ms: on a busy machine one side's lines can sit a chunk later than
// the other's. The far end's lines are taken to reach this much further
// either way when the two are laid side by side.
constexpr int sidesApartMs = 256;

// All segments, sorted by start: the kept ones in their order and how many went.
FilterResult filter(const QList<Segment> &segments);

// `slackMs`: how much further either way each of `lines` may reach.
bool isEcho(const QString &text, qint64 startMs, qint64 endMs, const QList<Line> &lines, int minOverlapMs, double threshold, int slackMs = 0);

// A line too short to judge by its share of words (fewer than two
// significant ones: "Yes", "I will") is echo when all its words, in a row,
// are what an overlapping far-end line said at that moment: found in it in
// order, where an even pace of that line's words puts them within
// `fragmentPlaceMs` of the short line's start. A canceller that lets the
// first frames of a far-end turn through leaves just such a fragment, too
// short for the share of words to tell from the user's own "yes".
constexpr int fragmentPlaceMs = 1000;
bool isEchoedFragment(const QString &text, qint64 startMs, qint64 endMs, const QList<Line> &lines, int minOverlapMs, int slackMs = 0);

// Lower-cased words of at least two characters, in order, duplicates kept.
QStringList significantWords(const QString &text);
// The same with words of any length.
QStringList allWords(const QString &text);

} // namespace BleedGate
