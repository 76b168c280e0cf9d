/*
 * Cuts a recogniser's growing text into bubbles as its sentences finish, keeping count in
 * graphemes of how much has already been committed. Each ingest looks only past committedCount,
 * emits the finished sentences in groups and returns the rest as the tail; flush emits what is
 * left, finished or not. Start times come from m_growth, which remembers when the text first
 * reached each length.
 */
#include "Recording/Transcription/StreamSplitter.h"

#include "Recording/Transcription/TranscriptCleanup.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

bool hasLetterOrDigit(const QString &text)
{
    static const QRegularExpression letterOrDigit = [] {
        QRegularExpression expression(QStringLiteral(R"([\p{L}\p{N}])"));
        (void)expression.isValid();
        return expression;
    }();
    return letterOrDigit.match(text).hasMatch();
}

bool endsSentence(const QString &sentence)
{
    const QString trimmed = sentence.trimmed();
    if (trimmed.isEmpty())
        return false;
    const QChar last = trimmed.back();
    return last == u'.' || last == u'?' || last == u'!';
}

} // namespace

StreamSplitter::StreamSplitter(Speaker speaker, int maxSentencesPerBubble)
    : speaker(speaker)
    , maxSentencesPerBubble(std::max(1, maxSentencesPerBubble))
{
}

void StreamSplitter::resetCommitment()
{
    committedCount = 0;
    lastSeenLength = 0;
    m_growth.clear();
}

// Only a new greatest length is recorded, so the entries stay in rising order and the first match
// in startFor is also the earliest.
void StreamSplitter::noteLength(int length, int atMs)
{
    if (m_growth.empty() || length > m_growth.back().length)
        m_growth.push_back({length, atMs});
}

// Dates the character at `position` by the first entry longer than it: with length 5 at 100 ms and
// 12 at 300 ms, position 5 (the sixth character) gives 300. The atMs - 1 cap keeps the start
// before the end, except at time 0, where both are 0.
int StreamSplitter::startFor(int position, int atMs) const
{
    int start = atMs - 1;
    const auto grown = std::find_if(m_growth.begin(), m_growth.end(), [position](const Growth &g) { return g.length > position; });
    if (grown != m_growth.end())
        start = std::min(start, grown->atMs);
    return std::max(0, start);
}

std::optional<StreamSplitter::Segment> StreamSplitter::bubble(const QString &text, int startMs, int atMs) const
{
    const QString cleaned = cleanTranscriptText(text);
    if (cleaned.isEmpty() || !hasLetterOrDigit(cleaned))
        return std::nullopt;
    return Segment{speaker, cleaned, startMs, atMs};
}

std::optional<StreamSplitter::Segment> StreamSplitter::makeBubble(const QString &text, int atMs) const
{
    return bubble(text, std::max(0, atMs - 1), atMs);
}

StreamSplitter::IngestResult StreamSplitter::ingest(const QString &text, int atMs)
{
    const int n = Graphemes::count(text);
    int s = committedCount;
    if (n < committedCount) {
        // The recogniser started over: what it says now is all new.
        s = 0;
        // The old lengths would date the new text by moments before it appeared.
        m_growth.clear();
    }
    lastSeenLength = n;
    noteLength(n, atMs);

    const QStringList sentences = splitSentences(Graphemes::mid(text, s));
    // The last sentence may still be growing, so it is held back until it ends in '.', '?' or '!'.
    qsizetype finished = 0;
    if (!sentences.isEmpty())
        finished = endsSentence(sentences.back()) ? sentences.size() : sentences.size() - 1;

    IngestResult result;
    int consumed = 0;
    const int perBubble = std::max(1, maxSentencesPerBubble);
    for (qsizetype i = 0; i < finished; i += perBubble) {
        const QStringList group = sentences.mid(i, std::min<qsizetype>(perBubble, finished - i));
        const int startMs = startFor(s + consumed, atMs);
        if (auto made = bubble(group.join(u' '), startMs, atMs))
            result.bubbles << *made;
        // splitSentences trims the blank between sentences, so one is counted back in. Text whose
        // bubble cleaned down to nothing is counted too, and so is not offered again.
        for (const QString &sentence : group)
            consumed += Graphemes::count(sentence) + 1;
    }
    // No blank follows the last sentence: "Hi. Yes." has 8 graphemes but counts as 4 + 5 = 9,
    // hence the clamp.
    committedCount = std::min(s + consumed, n);
    // Growth before the committed part no longer dates anything.
    std::erase_if(m_growth, [this](const Growth &g) { return g.length <= committedCount; });
    result.tail = cleanTranscriptText(Graphemes::mid(text, committedCount));
    return result;
}

QList<StreamSplitter::Segment> StreamSplitter::flush(const QString &finalText, int atMs)
{
    const int n = Graphemes::count(finalText);
    // A final text shorter than the committed part gives no bubbles here, whereas ingest takes a
    // shorter text as a new start.
    const int from = std::min(committedCount, n);
    const QStringList sentences = splitSentences(Graphemes::mid(finalText, from));
    committedCount = n;

    QList<Segment> bubbles;
    const int perBubble = std::max(1, maxSentencesPerBubble);
    int consumed = 0;
    for (qsizetype i = 0; i < sentences.size(); i += perBubble) {
        const QStringList group = sentences.mid(i, perBubble);
        if (auto made = bubble(group.join(u' '), startFor(from + consumed, atMs), atMs))
            bubbles << *made;
        for (const QString &sentence : group)
            consumed += Graphemes::count(sentence) + 1;
    }
    return bubbles;
}
