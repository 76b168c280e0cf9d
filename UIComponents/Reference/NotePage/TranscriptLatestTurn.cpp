/*
 * Derives the latest turn and the caption speaker on demand from the row model and the live
 * fields. Nothing derived is cached: a row change or a changed setter emits one shared signal, and
 * readers ask again.
 */
#include "NotePage/TranscriptLatestTurn.h"

void TranscriptLatestTurn::setRows(TranscriptRowsModel *rows)
{
    if (m_rows == rows)
        return;
    // Without this, the previous model would go on triggering updates here.
    disconnect(m_rowsConnection);
    m_rows = rows;
    if (rows)
        m_rowsConnection = connect(rows, &TranscriptRowsModel::rowsChanged, this, &TranscriptLatestTurn::changed);
    emit rowsChanged();
    emit changed();
}

void TranscriptLatestTurn::setHasLive(bool on)
{
    if (m_hasLive == on)
        return;
    m_hasLive = on;
    emit changed();
}

void TranscriptLatestTurn::setLiveIsMe(bool isMe)
{
    if (m_liveIsMe == isMe)
        return;
    m_liveIsMe = isMe;
    emit changed();
}

void TranscriptLatestTurn::setLiveName(const QString &name)
{
    if (m_liveName == name)
        return;
    m_liveName = name;
    emit changed();
}

const TranscriptPanel::Entry *TranscriptLatestTurn::last() const
{
    // Points into the model's list, so use it at once and never keep it across a row change.
    return m_rows && !m_rows->rows().isEmpty() ? &m_rows->rows().constLast() : nullptr;
}

bool TranscriptLatestTurn::present() const { return last() != nullptr; }
bool TranscriptLatestTurn::isMe() const { return last() && last()->isMe; }
QString TranscriptLatestTurn::name() const { return last() ? TranscriptTurns::turnName(last()->isMe) : QString(); }
QString TranscriptLatestTurn::text() const { return last() ? last()->text : QString(); }

TranscriptTurns::Speaker TranscriptLatestTurn::speaker() const
{
    using Speaker = TranscriptTurns::Speaker;
    const std::optional<Speaker> live = m_hasLive ? std::optional(Speaker{m_liveIsMe, m_liveName}) : std::nullopt;
    // A one-row list goes through turns(), so the name comes from the same mapping as elsewhere.
    // The optional copies the turn before the temporary list dies.
    const auto turn = last() ? std::optional(TranscriptTurns::turns({*last()}).constFirst()) : std::nullopt;
    return TranscriptTurns::captionSpeaker(live, turn);
}

bool TranscriptLatestTurn::speakerIsMe() const { return speaker().isMe; }
QString TranscriptLatestTurn::speakerName() const { return speaker().name; }
