#include "Reference/TranscriptTurns.h"

TranscriptTurns::Layout TranscriptTurns::layoutFor(int style)
{
    switch (style) {
    case 3: return Layout::karaoke;
    case 4: return Layout::timestampRail;
    case 5: return Layout::speakerPill;
    case 6: return Layout::teleprompter;
    case 7: return Layout::avatarTimeline;
    case 8: return Layout::captionHUD;
    case 9: return Layout::script;
    case 10: return Layout::ledger;
    case 11: return Layout::segmentedCards;
    default: return Layout::threaded;
    }
}

QString TranscriptTurns::turnName(bool isMe) { return isMe ? QStringLiteral("You") : QStringLiteral("Guest"); }

QList<TranscriptTurns::Turn> TranscriptTurns::turns(const QList<TranscriptPanel::Entry> &entries)
{
    QList<Turn> out;
    out.reserve(entries.size());
    for (const TranscriptPanel::Entry &e : entries)
        out.append({e.id, e.isMe, turnName(e.isMe), e.time, e.text});
    return out;
}

QString TranscriptTurns::avatarLetter(const QString &name) { return name.left(1).toUpper(); }

bool TranscriptTurns::railDividerAfter(int index, int count, bool hasLive)
{
    return index < count - 1 || hasLive;
}
