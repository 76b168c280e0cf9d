/*
 * Holds notes in memory and exposes them to views as a flat list model, one row per note. Edits
 * find their row by id through indexOf, change m_notes and then report the touched roles through
 * changed; an id that is not in the list leaves everything as it was. Insertions and removals are
 * bracketed by the model's begin and end calls, which keeps attached views in step, and are
 * followed by countChanged. Quick notes take their title from quickNoteTitle and their time from
 * the injected clock.
 */
#include "ReferenceNotesStore.h"

#include <QLocale>
#include <algorithm>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTextBoundaryFinder>

namespace {

// Spaces, tabs and the like, but not line breaks.
bool isHorizontalSpace(QChar c)
{
    // QChar::isSpace also accepts line separators, so they are ruled out one by one. The same
    // characters make up the lineBreak pattern in quickNoteTitle; a change to one set belongs in
    // the other too.
    return c.isSpace() && c != QLatin1Char('\n') && c != QLatin1Char('\r') && c != QChar(0x2028) && c != QChar(0x2029)
        && c != QChar(0x0B) && c != QChar(0x0C) && c != QChar(0x85);
}

QString trimHorizontal(QString s)
{
    // The kept range is half open, [start, end). For text of spaces only, start reaches end and
    // the result is empty.
    qsizetype start = 0, end = s.size();
    while (start < end && isHorizontalSpace(s.at(start)))
        ++start;
    while (end > start && isHorizontalSpace(s.at(end - 1)))
        --end;
    return s.mid(start, end - start);
}

} // namespace

QString ReferenceNotesStore::quickNoteTitle(const QString &trimmedText)
{
    // Static, so the pattern is compiled on the first call and then reused.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|[\n\r\u2028\u2029\u0085\u000B\u000C]"));
    const QString first = trimHorizontal(trimmedText.section(lineBreak, 0, 0));
    // Counting grapheme clusters instead of QChars keeps the cut from splitting a surrogate pair
    // or parting a letter from its combining mark.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, first);
    int count = 0;
    qsizetype cut = -1;
    while (graphemes.toNextBoundary() > 0) {
        ++count;
        // Remembers the offset just after the 60th grapheme. A line of exactly 60 is still
        // returned whole below; one of 61 is cut here and gets the ellipsis.
        if (count == titleLimit)
            cut = graphemes.position();
    }
    if (count <= titleLimit)
        return first;
    // The cut can land just after a space, so trailing spaces are dropped to keep the ellipsis
    // against the last word.
    QString head = first.left(cut);
    while (!head.isEmpty() && isHorizontalSpace(head.back()))
        head.chop(1);
    return head + QChar(0x2026);
}

// An empty `now` falls back to the system's local time. m_notes is the store's own list, so edits
// leave the canned notes unchanged for applySampleNotes to use later.
ReferenceNotesStore::ReferenceNotesStore(std::function<QDateTime()> now, QObject *parent)
    : QAbstractListModel(parent),
      m_now(now ? std::move(now) : [] { return QDateTime::currentDateTime(); }),
      m_notes(ReferenceSample::allNotes())
{
}

int ReferenceNotesStore::rowCount(const QModelIndex &parent) const
{
    // A valid parent is itself a note, and notes have no child rows.
    return parent.isValid() ? 0 : int(m_notes.size());
}

QVariant ReferenceNotesStore::data(const QModelIndex &index, int role) const
{
    // Also turns away indexes of another model or past the current end, which keeps the at() below
    // in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ReferenceSample::Note &n = m_notes.at(index.row());
    switch (role) {
    // Ids go out as text without braces, a form that fileNote can parse back.
    case IdRole: return n.id.toString(QUuid::WithoutBraces);
    case Qt::DisplayRole:
    case TitleRole: return n.title;
    case TimeRole: return n.time;
    case DurationRole: return n.duration.value_or(QString());
    case SummaryRole: return n.summary.value_or(QString());
    case TagsRole: return n.tags;
    case StarredRole: return n.starred;
    case FolderIdRole: return n.folderId ? n.folderId->toString(QUuid::WithoutBraces) : QString();
    case DateGroupRole: return n.dateGroup;
    case UserNotesRole: return n.userNotes.value_or(QString());
    }
    return {};
}

QHash<int, QByteArray> ReferenceNotesStore::roleNames() const
{
    // The base class's names are not merged in, so delegates see just these roles.
    return {{IdRole, "noteId"},       {TitleRole, "title"},         {TimeRole, "time"},
            {DurationRole, "duration"}, {SummaryRole, "summary"},   {TagsRole, "tags"},
            {StarredRole, "starred"},   {FolderIdRole, "folderId"}, {DateGroupRole, "dateGroup"},
            {UserNotesRole, "userNotes"}};
}

int ReferenceNotesStore::indexOf(const QUuid &id) const
{
    for (int i = 0; i < m_notes.size(); ++i) {
        if (m_notes.at(i).id == id)
            return i;
    }
    return -1;
}

void ReferenceNotesStore::changed(int row, const QList<int> &roles)
{
    // The row must exist: index() gives an invalid index for one out of range.
    const QModelIndex i = index(row);
    emit dataChanged(i, i, roles);
}

std::optional<QUuid> ReferenceNotesStore::addQuickNote(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Blank text creates no note, and the caller learns it from the empty result.
    if (trimmed.isEmpty())
        return std::nullopt;
    ReferenceSample::Note n;
    n.id = QUuid::createUuid();
    n.title = quickNoteTitle(trimmed);
    // A 12-hour time: 15:07 reads "3:07 PM" in a US English locale.
    n.time = QLocale().toString(m_now().time(), QStringLiteral("h:mm AP"));
    n.dateGroup = QStringLiteral("Today");
    n.userNotes = trimmed;
    beginInsertRows(QModelIndex(), 0, 0);
    m_notes.prepend(n);
    endInsertRows();
    emit countChanged();
    return n.id;
}

void ReferenceNotesStore::insertNote(const ReferenceSample::Note &note, int row)
{
    // The upper bound is the size itself, so a note can go after the last row: in a list of 5, row
    // 99 becomes 5 and row -3 becomes 0.
    row = std::clamp(row, 0, int(m_notes.size()));
    beginInsertRows(QModelIndex(), row, row);
    m_notes.insert(row, note);
    endInsertRows();
    emit countChanged();
}

void ReferenceNotesStore::deleteNote(const QUuid &id)
{
    const int row = indexOf(id);
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_notes.removeAt(row);
    endRemoveRows();
    emit countChanged();
}

void ReferenceNotesStore::renameNote(const QUuid &id, const QString &title)
{
    const QString trimmed = title.trimmed();
    const int row = indexOf(id);
    // A blank title keeps the old one.
    if (trimmed.isEmpty() || row < 0)
        return;
    m_notes[row].title = trimmed;
    // data() answers both roles with the title, so both are reported.
    changed(row, {TitleRole, Qt::DisplayRole});
}

void ReferenceNotesStore::setUserNotes(const QUuid &id, const QString &text)
{
    const int row = indexOf(id);
    if (row < 0)
        return;
    // Empty text is stored as no notes at all. The text is not trimmed, so spaces alone are kept.
    m_notes[row].userNotes = text.isEmpty() ? std::nullopt : std::optional(text);
    changed(row, {UserNotesRole});
}

void ReferenceNotesStore::setStarred(const QUuid &id, bool starred)
{
    const int row = indexOf(id);
    if (row < 0)
        return;
    m_notes[row].starred = starred;
    changed(row, {StarredRole});
}

void ReferenceNotesStore::moveNote(const QUuid &id, const std::optional<QUuid> &folderId)
{
    const int row = indexOf(id);
    if (row < 0)
        return;
    m_notes[row].folderId = folderId;
    changed(row, {FolderIdRole});
}

void ReferenceNotesStore::animated(const std::function<void()> &change)
{
    // A depth count lets calls nest: the signal fires on going from 0 to 1 and back from 1 to 0,
    // so an inner call that ends does not switch the outer one off.
    if (m_animating++ == 0)
        emit animatingChangeChanged();
    // Cleared however `change` leaves.
    const auto done = qScopeGuard([this] {
        if (--m_animating == 0)
            emit animatingChangeChanged();
    });
    change();
}

void ReferenceNotesStore::fileNote(const QString &noteId, const QString &folderId)
{
    const QUuid folder = QUuid::fromString(folderId);
    // Text that is not a UUID parses to a null id, so it clears the folder just as an empty string
    // does.
    moveNote(QUuid::fromString(noteId), folder.isNull() ? std::nullopt : std::optional<QUuid>(folder));
}

void ReferenceNotesStore::detachFolder(const QUuid &folderId)
{
    for (int row = 0; row < m_notes.size(); ++row) {
        // An unfiled note holds an empty optional, which never equals an id, so it is skipped.
        if (m_notes.at(row).folderId == folderId) {
            m_notes[row].folderId.reset();
            changed(row, {FolderIdRole});
        }
    }
}

void ReferenceNotesStore::applySampleNotes(bool show)
{
    QSet<QUuid> sampleIds;
    for (const ReferenceSample::Note &n : ReferenceSample::allNotes())
        sampleIds.insert(n.id);
    // Samples are recognised by id, so renamed ones still count. One remaining sample is enough
    // for `present`, and showing then adds nothing.
    const bool present = std::any_of(m_notes.cbegin(), m_notes.cend(), [&](const ReferenceSample::Note &n) { return sampleIds.contains(n.id); });
    if (present && !show) {
        // Removed row by row from the end, so each removal keeps the others' order.
        for (int row = int(m_notes.size()) - 1; row >= 0; --row) {
            if (!sampleIds.contains(m_notes.at(row).id))
                continue;
            beginRemoveRows(QModelIndex(), row, row);
            m_notes.removeAt(row);
            endRemoveRows();
        }
        emit countChanged();
    } else if (!present && show) {
        const QList<ReferenceSample::Note> &samples = ReferenceSample::allNotes();
        const int first = int(m_notes.size());
        // The announced range is inclusive: 4 samples added to 3 notes take rows 3 to 6, hence the
        // minus 1.
        beginInsertRows(QModelIndex(), first, first + int(samples.size()) - 1);
        m_notes.append(samples);
        endInsertRows();
        emit countChanged();
    }
}
