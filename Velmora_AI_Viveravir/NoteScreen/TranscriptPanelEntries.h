#pragma once

#include "NoteData/Transcript.h"

#include <QList>
#include <QString>

// The rows the transcript panel shows for a list of lines.
namespace TranscriptPanel {

struct Entry
{
    int id = 0;
    QString time; // "mm:ss" of the start, minutes not folded into hours
    QString text;
    bool isMe = false;

    friend bool operator==(const Entry &, const Entry &) = default;
};

// "%02d:%02d" of whole minutes and the remaining seconds.
QString timeLabel(qint64 startMs);
QList<Entry> entries(const QList<Segment> &segments);

} // namespace TranscriptPanel
