/*
 * Turns transcript segments into display rows, one for each in the same order, with the segment's
 * position as the row's id.
 */
#include "NoteScreen/TranscriptPanelEntries.h"

namespace TranscriptPanel {

QString timeLabel(qint64 startMs)
{
    // 61999 ms gives 61 seconds, shown as "01:01"; a negative start counts as 0.
    const qint64 seconds = qMax<qint64>(startMs, 0) / 1000;
    return QString::asprintf("%02lld:%02lld", seconds / 60, seconds % 60);
}

QList<Entry> entries(const QList<Segment> &segments)
{
    QList<Entry> rows;
    rows.reserve(segments.size());
    for (int i = 0; i < segments.size(); ++i) {
        const Segment &s = segments.at(i);
        rows.append({i, timeLabel(s.startMs), s.text, s.speaker == Speaker::me});
    }
    return rows;
}

} // namespace TranscriptPanel
