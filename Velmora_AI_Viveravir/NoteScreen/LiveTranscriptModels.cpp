/*
 * Builds the rows for the people speaking now, keeps a list model in step with them, and decides
 * whether a live transcript stays at its end. A list such as build() returns goes to setRows(),
 * which matches it by side against the rows already held and reports the differences, so a view
 * can keep its delegates. The follower shares nothing with the rows and works from reported scroll
 * metrics alone.
 */
#include "NoteScreen/LiveTranscriptModels.h"

#include <QtGlobal>

#include <algorithm>

QList<SpeakingIndicator> SpeakingIndicator::build(bool paused, bool themSpeaking, const QString &themText, bool meSpeaking,
                                                  const QString &meText, const QString &myName)
{
    QList<SpeakingIndicator> rows;
    if (paused)
        return rows;
    if (themSpeaking)
        rows.append({Speaker::them, QStringLiteral("Guest"), false, themText});
    if (meSpeaking) {
        // A name made of blanks counts as no name and falls back to "Me".
        const QString name = myName.trimmed();
        rows.append({Speaker::me, name.isEmpty() ? QStringLiteral("Me") : name, true, meText});
    }
    return rows;
}

int SpeakingIndicatorsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant SpeakingIndicatorsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto &r = m_rows.at(index.row());
    switch (role) {
    case SpeakerRole: return r.id == SpeakingIndicator::Speaker::me ? QStringLiteral("me") : QStringLiteral("them");
    case NameRole: return r.name;
    case IsMeRole: return r.isMe;
    case TextRole: return r.text;
    default: return {};
    }
}

QHash<int, QByteArray> SpeakingIndicatorsModel::roleNames() const
{
    return {{SpeakerRole, "speaker"}, {NameRole, "name"}, {IsMeRole, "isMe"}, {TextRole, "text"}};
}

QString SpeakingIndicatorsModel::textsKey() const
{
    QStringList texts;
    for (const auto &r : m_rows)
        texts << r.text;
    // The separator keeps the texts "a", "b" apart from a single "ab".
    return texts.join(QChar(0x1F));
}

// Expects a side at most once in the new rows, since the side is the key. Sides that left go
// first, then the rest is put in order from the top.
void SpeakingIndicatorsModel::setRows(const QList<SpeakingIndicator> &rows)
{
    if (rows == m_rows)
        return;
    const QString before = textsKey();
    const int countBefore = count();
    // Rows are keyed by side: a side that stays keeps its row.
    for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
        // Walking from the end keeps the indexes still to be visited valid after a removal.
        const bool stays = std::any_of(rows.begin(), rows.end(), [&](const auto &r) { return r.id == m_rows[i].id; });
        if (!stays) {
            beginRemoveRows({}, i, i);
            m_rows.removeAt(i);
            endRemoveRows();
        }
    }
    for (int i = 0; i < rows.size(); ++i) {
        if (i < m_rows.size() && m_rows[i].id == rows[i].id) {
            if (!(m_rows[i] == rows[i])) {
                m_rows[i] = rows[i];
                emit dataChanged(index(i), index(i), {NameRole, IsMeRole, TextRole});
            }
            continue;
        }
        // A side that is present later in the old list moves here; else it is new.
        int from = -1;
        for (int j = i + 1; j < m_rows.size(); ++j)
            if (m_rows[j].id == rows[i].id)
                from = j;
        // From [them, me] to [me, them], "me" is found at 1 and moves to 0; "them" then already
        // matches at 1.
        if (from >= 0) {
            beginMoveRows({}, from, from, {}, i);
            m_rows.move(from, i);
            endMoveRows();
            m_rows[i] = rows[i];
            emit dataChanged(index(i), index(i), {NameRole, IsMeRole, TextRole});
        } else {
            beginInsertRows({}, i, i);
            m_rows.insert(i, rows[i]);
            endInsertRows();
        }
    }
    // Announced after the last edit, so handlers see the finished list.
    if (count() != countBefore)
        emit countChanged();
    if (textsKey() != before)
        emit textsKeyChanged();
}

void LiveTranscriptFollower::reportMetrics(double distance, double contentHeight)
{
    distance = qMax(0.0, distance);
    if (m_hasMetrics && distance == m_distance && contentHeight == m_contentHeight)
        return;
    const double oldHeight = m_contentHeight;
    const bool first = !m_hasMetrics;
    m_hasMetrics = true;
    m_distance = distance;
    m_contentHeight = contentHeight;
    bool pinned = m_pinned;
    // At height 1000 and pinned, a report of 1200 and distance 200 stays pinned; a further report
    // of 1200 and 300 unpins. A first report beyond the limit leaves the starting state alone.
    if (distance <= pinDistance)
        pinned = true;
    else if (!first && contentHeight > oldHeight)
        ; // content grew below: keep following or not, as before
    else if (!first)
        pinned = false;
    if (pinned != m_pinned) {
        m_pinned = pinned;
        emit pinnedToBottomChanged();
    }
}
