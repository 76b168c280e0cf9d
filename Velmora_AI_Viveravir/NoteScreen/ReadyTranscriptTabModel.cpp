/*
 * Filters transcript rows by the search query and turns scroll reports into the state of the
 * header and the jump button. A change of source, rows or query ends in refilter, which refills
 * one matches model that lives as long as this object. Scroll state comes separately through
 * reportDistance, which compares each distance with the last.
 */
#include "NoteScreen/ReadyTranscriptTabModel.h"

#include "NoteScreen/NotePageModel.h"
#include "NoteScreen/TranscriptSearch.h"

#include <QtMath>

ReadyTranscriptTabModel::ReadyTranscriptTabModel(QObject *parent)
    : QObject(parent)
    , m_matches(new TranscriptRowsModel(this))
{
}

NotePageModel *ReadyTranscriptTabModel::page() const { return m_page; }

void ReadyTranscriptTabModel::setPage(NotePageModel *page)
{
    if (m_page == page)
        return;
    m_page = page;
    if (page)
        m_track = [page = QPointer<NotePageModel>(page)](const QString &event) {
            if (page)
                page->recordUsage(event);
        };
    emit pageChanged();
}

void ReadyTranscriptTabModel::setSource(TranscriptRowsModel *source)
{
    if (m_source == source)
        return;
    disconnect(m_sourceConnection);
    m_source = source;
    if (source)
        m_sourceConnection = connect(source, &TranscriptRowsModel::rowsChanged, this, &ReadyTranscriptTabModel::refilter);
    emit sourceChanged();
    refilter();
}

void ReadyTranscriptTabModel::setQuery(const QString &query)
{
    if (m_query == query)
        return;
    m_query = query;
    emit queryChanged();
    // One event per search, not per keystroke: typing "a", then "ab", sends one, and another
    // follows only after the query has been blank.
    if (TranscriptSearch::trimmedQuery(query).isEmpty()) {
        m_hasTrackedSearch = false;
    } else if (!m_hasTrackedSearch) {
        m_hasTrackedSearch = true;
        track(QStringLiteral("Dranivo Transcript Searched"));
    }
    refilter();
}

QString ReadyTranscriptTabModel::noMatchText() const
{
    return tr("No matches for ") + QLatin1Char('"') + m_query + QLatin1Char('"') + QLatin1Char('.');
}

void ReadyTranscriptTabModel::refilter()
{
    const QList<TranscriptPanel::Entry> rows = m_source ? m_source->rows() : QList<TranscriptPanel::Entry>();
    // Counted before filtering, so a search that narrows 41 rows to 3 keeps the tab's own scroll
    // view instead of switching layout while the user types.
    const bool own = rows.size() > plainLayoutLimit;
    if (own != m_usesOwnScroll) {
        m_usesOwnScroll = own;
        emit usesOwnScrollChanged();
    }
    m_matches->setRows(TranscriptSearch::matches(rows, m_query));
}

void ReadyTranscriptTabModel::track(const QString &event)
{
    if (m_track)
        m_track(event);
}

void ReadyTranscriptTabModel::appear() { track(QStringLiteral("Dranivo Transcript Viewed")); }

void ReadyTranscriptTabModel::reportDistance(double distance)
{
    distance = qMax(0.0, distance);
    const double old = m_distance;
    if (old == distance)
        return;
    m_distance = distance;
    const bool jump = distance > jumpDistance;
    if (jump != m_showJump) {
        m_showJump = jump;
        emit showJumpToBottomChanged();
    }
    // Moving from 0 to 100 hides the header, and going back to 90 shows it. A change of 2 or less
    // keeps it as it was, unless the distance is below 8, where it is always shown.
    bool header = m_headerVisible;
    if (distance < headerAlwaysDistance)
        header = true;
    else if (qAbs(distance - old) > headerMoveThreshold)
        header = distance < old;
    if (header != m_headerVisible) {
        m_headerVisible = header;
        emit headerVisibleChanged();
    }
}

bool ReadyTranscriptTabModel::escape()
{
    if (!m_query.isEmpty()) {
        setQuery(QString());
        return false;
    }
    return true;
}

QString ReadyTranscriptTabModel::markup(const QString &text) const { return TranscriptSearch::highlightedMarkup(text, m_query); }
