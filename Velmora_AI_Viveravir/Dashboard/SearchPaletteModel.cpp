/*
 * Feeds the palette's list from two sources: the store's recent notes for a blank query, and the
 * engine's hits for anything else. An edit goes through setQuery() and a debounce to runSearch(),
 * and the hits come back through applyPage(), which looks up each note in the store and fills the
 * rows. The generation number ties these steps together: zero means no search is current, and a
 * page with another number is refused. Opening a row reports it, announces the note and then
 * closes the palette.
 */
#include "Dashboard/SearchPaletteModel.h"

#include "Dashboard/DashboardLabels.h"
#include "Foundation/DelayScheduler.h"
#include "NoteData/NotesStore.h"

SearchPaletteModel::SearchPaletteModel(NotesStore &store, NoteSearchEngine *engine, DelayScheduler &scheduler,
                                       UsageSink usage, QString entryPoint, QObject *parent)
    : QAbstractListModel(parent)
    , m_store(store)
    , m_engine(engine)
    , m_scheduler(scheduler)
    , m_usage(std::move(usage))
    , m_entryPoint(std::move(entryPoint))
{
    // The index holds positions in the store's list, which may shift with a change. It is only
    // marked stale here and is rebuilt at the next lookup.
    connect(&store, &NotesStore::notesChanged, this, [this] { m_storeIndexValid = false; });
    if (m_engine) {
        connect(m_engine, &NoteSearchEngine::pageReady, this, &SearchPaletteModel::applyPage);
    }
}

namespace {

// Dropping a handle leaves its timer running; a debounce that is replaced or
// outlived must be cancelled, or it fires later (after the model is gone too).
void cancelCall(std::unique_ptr<ScheduledCall> &call)
{
    if (call) {
        call->cancel();
        call.reset();
    }
}

} // namespace

SearchPaletteModel::~SearchPaletteModel()
{
    cancelCall(m_debounce);
    // A nonzero generation means this model started a search that may still be running. Without
    // one there is nothing of its own to stop.
    if (m_engine && m_generation)
        m_engine->cancel();
}

int SearchPaletteModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SearchPaletteModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return row.note.title;
    case NoteIdRole:
        return uuidText(row.note.id);
    case TimeRole:
        return row.note.time;
    case HasSnippetRole:
        // A title hit and a recent note carry no snippet, so both read false here and give an
        // empty run list below.
        return row.snippet && !row.snippet->isEmpty();
    case SnippetRunsRole: {
        QVariantList runs;
        if (row.snippet)
            for (const auto &run : DashboardLabels::snippetRuns(*row.snippet))
                runs.append(QVariantMap{{QStringLiteral("text"), run.text}, {QStringLiteral("highlighted"), run.highlighted}});
        return runs;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> SearchPaletteModel::roleNames() const
{
    return {{NoteIdRole, "noteId"}, {TitleRole, "title"}, {TimeRole, "time"}, {SnippetRunsRole, "snippetRuns"},
            {HasSnippetRole, "hasSnippet"}};
}

QString SearchPaletteModel::sectionHeader() const
{
    return m_query.trimmed().isEmpty() ? tr("Recent") : tr("Notes");
}

QString SearchPaletteModel::emptyTitle() const
{
    return m_query.trimmed().isEmpty() ? tr("Nothing to search yet") : tr("No results found");
}

QString SearchPaletteModel::emptyMessage() const
{
    const QString trimmed = m_query.trimmed();
    if (trimmed.isEmpty())
        return tr("Your notes will show up here — record a meeting to get started.");
    return tr("Nothing matches \u201C") + trimmed + tr("\u201D — try another title or phrase.");
}

std::optional<QString> SearchPaletteModel::snippetAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).snippet : std::nullopt;
}

QString SearchPaletteModel::noteIdAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? uuidText(m_rows.at(row).note.id) : QString();
}

// Falls back to the first notes in the store's own order when it names no recent ones, so the list
// is blank only if both are empty.
QList<SearchPaletteModel::Row> SearchPaletteModel::recentRows() const
{
    QList<Sample::Note> notes = m_store.recentNotes(recentLimit);
    if (notes.isEmpty())
        notes = m_store.notes().mid(0, recentLimit);
    QList<Row> rows;
    for (const Sample::Note &n : notes)
        rows.append(Row{n, std::nullopt});
    return rows;
}

void SearchPaletteModel::handleAppear()
{
    replaceRows(recentRows());
}

void SearchPaletteModel::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    emit queryChanged();
    // The selection returns to the top with the edit itself, before the new rows arrive, as the
    // old position means nothing among other results.
    setSelectedIndex(0);
    // Stays set once any text has been typed, even if the field is cleared again, because close()
    // reports it for the whole opening.
    if (!m_query.trimmed().isEmpty())
        m_hasSearched = true;
    scheduleSearch();
}

void SearchPaletteModel::setSelectedIndex(int index)
{
    if (index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    emit selectedIndexChanged();
}

// Only the last edit of a burst searches; an empty field shows the recent rows at once.
void SearchPaletteModel::scheduleSearch()
{
    cancelCall(m_debounce);
    const QString trimmed = m_query.trimmed();
    if (trimmed.isEmpty()) {
        if (m_engine && m_generation)
            m_engine->cancel();
        // Cancelling cannot recall a page already queued to this thread. With the generation at
        // zero, applyPage() refuses it and the recent rows stay.
        m_generation = 0;
        replaceRows(recentRows());
        return;
    }
    m_debounce = m_scheduler.schedule(std::chrono::milliseconds(debounceMs), [this, trimmed] { runSearch(trimmed); });
}

void SearchPaletteModel::runSearch(const QString &trimmed)
{
    cancelCall(m_debounce);
    // Without an engine a typed query gives an empty list, and the search still counts as applied.
    if (!m_engine) {
        replaceRows({});
        emit searchApplied();
        return;
    }
    // The paging state belongs to one search. Clearing it first makes canFetchMore() answer false
    // until the new search's first page has arrived, while the old rows stay on screen.
    m_morePages = false;
    m_fetching = false;
    m_hitsSeen = 0;
    m_generation = m_engine->search(trimmed);
}

const Sample::Note *SearchPaletteModel::noteById(const QUuid &id)
{
    if (!m_storeIndexValid) {
        m_storeIndex.clear();
        const auto &notes = m_store.notes();
        m_storeIndex.reserve(notes.size());
        // Walking backwards lets the first of two notes with the same id win, since insert()
        // overwrites. With one id at positions 5 and 2, 5 goes in first and 2 then replaces it.
        for (int i = int(notes.size()) - 1; i >= 0; --i)
            m_storeIndex.insert(notes.at(i).id, i);
        m_storeIndexValid = true;
    }
    const auto it = m_storeIndex.constFind(id);
    // The pointer leads into the store's list, so it must not be kept across a store change.
    // applyPage() copies the note at once.
    return it == m_storeIndex.constEnd() ? nullptr : &m_store.notes().at(*it);
}

bool SearchPaletteModel::canFetchMore(const QModelIndex &parent) const
{
    // The fetching flag holds back a second request for the same page while the first is under
    // way, as the view may ask repeatedly.
    return !parent.isValid() && m_engine && m_generation && m_morePages && !m_fetching;
}

void SearchPaletteModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    m_fetching = true;
    // The offset counts the engine's hits, not the rows shown. If 3 of the first 20 hits had no
    // note, there are 17 rows but the next page starts at 20; starting at 17 would repeat three
    // hits.
    m_engine->fetchPage(m_generation, m_hitsSeen);
}

void SearchPaletteModel::applyPage(quint64 generation, int offset, const QList<NoteSearchEngine::Hit> &hits, bool more)
{
    // The engine numbers its searches from 1, so zero can stand for none. Pages of an earlier
    // query, or those arriving after close(), end here.
    if (generation == 0 || generation != m_generation)
        return;
    // A page that does not follow on from the rows (a repeated request) changes nothing.
    if (offset != (offset == 0 ? 0 : m_hitsSeen))
        return;
    QList<Row> rows;
    rows.reserve(hits.size());
    for (const auto &hit : hits) {
        // A hit whose id is no note identifier, or whose note the store no longer holds, is left out.
        const QUuid id = parseUuid(hit.noteId);
        if (id.isNull())
            continue;
        if (const Sample::Note *note = noteById(id))
            rows.append(Row{*note, hit.snippet});
    }
    // Counts the skipped hits too, so that the next offset matches the engine's ranking.
    m_hitsSeen = offset + int(hits.size());
    m_morePages = more;
    m_fetching = false;
    if (offset == 0) {
        replaceRows(std::move(rows));
        emit searchApplied();
    } else {
        // appendRows() leaves countChanged to its callers. If every hit of this page was skipped,
        // the count stays the same and nothing is emitted.
        const int before = count();
        appendRows(std::move(rows));
        if (before != count())
            emit countChanged();
    }
}

// Two row signals, not a reset: the rows of one query give way to the next.
void SearchPaletteModel::replaceRows(QList<Row> rows)
{
    // The count is compared across both steps, so replacing 20 rows with 20 others emits no
    // countChanged, and listeners never hear of the empty list in between.
    const int before = count();
    if (!m_rows.isEmpty()) {
        beginRemoveRows({}, 0, int(m_rows.size()) - 1);
        m_rows.clear();
        endRemoveRows();
    }
    appendRows(std::move(rows));
    if (before != count())
        emit countChanged();
}

void SearchPaletteModel::appendRows(QList<Row> rows)
{
    if (rows.isEmpty())
        return;
    // The last argument is the index of the final new row, not a count: 5 rows added to 20 give 20
    // to 24. An empty list has no such range, hence the early return.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size()) - 1);
    m_rows.append(std::move(rows));
    endInsertRows();
}

void SearchPaletteModel::moveSelection(int step)
{
    if (m_rows.isEmpty())
        return;
    const int n = int(m_rows.size());
    // The remainder of a negative number is negative in C++, so n is added before the second
    // remainder. With 8 rows, -1 from row 0 gives -1, then 7; +1 from row 7 gives 0.
    const int next = ((m_selectedIndex + step) % n + n) % n;
    setSelectedIndex(next);
    emit scrollToRowRequested(next);
}

void SearchPaletteModel::openSelected()
{
    // setSelectedIndex() takes any number and the rows can shrink beneath it, so the range is
    // checked at the time of use.
    if (m_selectedIndex >= 0 && m_selectedIndex < m_rows.size())
        open(m_selectedIndex, QStringLiteral("keyboard"));
}

void SearchPaletteModel::open(int row, const QString &activation)
{
    if (row < 0 || row >= m_rows.size())
        return;
    // Must be set before close() below, which reports whether a result was opened.
    m_didOpenResult = true;
    const QString trimmed = m_query.trimmed();
    track(QStringLiteral("Dranivo Note Search Result Opened"),
          {{QStringLiteral("entry_point"), m_entryPoint},
           {QStringLiteral("source"), trimmed.isEmpty() ? QStringLiteral("recents") : QStringLiteral("search")},
           {QStringLiteral("query_length"), int(trimmed.size())},
           {QStringLiteral("result_count"), count()},
           {QStringLiteral("result_index"), row},
           {QStringLiteral("activation"), activation}});
    emit noteChosen(uuidText(m_rows.at(row).note.id));
    close();
}

void SearchPaletteModel::close()
{
    // The closing event is reported once however often close() runs, for example after open() and
    // again from the view. The signal at the end is emitted on each call.
    if (!m_closed) {
        m_closed = true;
        track(QStringLiteral("Dranivo Note Search Closed"), {{QStringLiteral("entry_point"), m_entryPoint},
                                                             {QStringLiteral("opened_result"), m_didOpenResult},
                                                             {QStringLiteral("searched"), m_hasSearched}});
    }
    cancelCall(m_debounce);
    if (m_engine && m_generation)
        m_engine->cancel();
    m_generation = 0;
    emit closeRequested();
}

// The usage sink is optional; without one the events are dropped.
void SearchPaletteModel::track(const QString &event, const QVariantMap &properties) const
{
    if (m_usage)
        m_usage(event, properties);
}
