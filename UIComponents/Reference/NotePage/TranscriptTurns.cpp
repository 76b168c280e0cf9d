/*
 * Stateless rules shared by the transcript layouts: static functions that turn a row, an index or
 * a time into what is drawn. Transcript entries become turns through turns(), which takes its
 * speaker names from turnName().
 */
#include "NotePage/TranscriptTurns.h"

#include <cmath>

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
    // With 3 turns, indexes 0 and 1 get a divider; index 2 gets one only when a live row follows.
    return index < count - 1 || hasLive;
}

QColor TranscriptTurns::speakerColor(bool isMe) { return QColor(isMe ? 0x5B7CFA : 0x1FA98A); }

double TranscriptTurns::bouncingBarHeight(int index)
{
    static constexpr double heights[] = {7, 13, 6, 11, 9};
    constexpr int n = int(std::size(heights));
    // The second modulo keeps negative indexes in range: -1 gives -1 + 5 = 4, so height 9.
    return heights[((index % n) + n) % n];
}

bool TranscriptTurns::teleprompterEarlierLine(int index, int count, bool hasLive)
{
    // `end` is the focus position. With 5 turns and no live row it is 4, so rows 2 and 3 are
    // faint; with a live row it is 5, so rows 3 and 4 are.
    const int end = hasLive ? count : count - 1;
    return index >= 0 && index < end && index >= end - 2;
}

bool TranscriptTurns::timelineConnector(int index, int nodeCount) { return index + 1 != nodeCount; }

QString TranscriptTurns::scriptNumber(int index) { return QString::asprintf("%02d", index + 1); }

QString TranscriptTurns::scriptLabel(const QString &name) { return name.toUpper() + QStringLiteral(":  "); }

QString TranscriptTurns::scriptLineMarkup(const QString &name, const QString &text, const QColor &labelColor,
                                          const QColor &textColor)
{
    // Styled text folds runs of blanks and ignores line breaks: keep both.
    const auto escaped = [](const QString &s) {
        // Escaping must come first, or the entities and break tags inserted afterwards would be
        // escaped too and show as text.
        return s.toHtmlEscaped().replace(QStringLiteral("  "), QStringLiteral("&nbsp; ")).replace(u'\n', QStringLiteral("<br>"));
    };
    // One arg() call with all four strings fills the places in a single pass, so a "%1" inside the
    // spoken words stays as it is.
    return QStringLiteral("<b><font color=\"%1\">%2</font></b><font color=\"%3\">%4</font>")
        .arg(labelColor.name(QColor::HexArgb), escaped(scriptLabel(name)), textColor.name(QColor::HexArgb), escaped(text));
}

double TranscriptTurns::glowAngle(double msSinceEpoch)
{
    constexpr double referenceMs = 978307200000.0; // 2001-01-01T00:00:00Z
    // Ninety degrees a second: 5 s after the reference is 450, which wraps to 90. fmod keeps the
    // sign, so 1 s before it gives -90, which the next line turns into 270.
    const double angle = std::fmod((msSinceEpoch - referenceMs) / 1000.0 * 90.0, 360.0);
    return angle < 0 ? angle + 360.0 : angle;
}

TranscriptTurns::Speaker TranscriptTurns::captionSpeaker(const std::optional<Speaker> &live,
                                                         const std::optional<Turn> &last)
{
    // A live speaker wins even when its name is empty.
    if (live)
        return *live;
    if (last)
        return {last->isMe, last->name};
    return {};
}
