#pragma once

#include "NoteData/DataResult.h"
#include "NoteData/Sqlite.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <utility>


// The notes database "notes.sqlite": the notes list (table note), each note's
// large content (note_content) and its full-text row (note_fts). Each change
// of a row marks it until its note.json is written too (see setMirrored). Copies share
// one connection; every operation is one transaction, serialised by a lock.
class NotesDatabase
{
public:
    struct NoteRow
    {
        QString id;
        QDateTime savedAt;
        QString title;
        std::optional<QString> duration;
        std::optional<QString> summaryPreview;
        bool starred = false;
        std::optional<QString> tagsJSON;
        std::optional<QString> calendarEventId;
        std::optional<QString> eventTitle;
        std::optional<QDateTime> eventStart;
        std::optional<QDateTime> calendarLastSyncedAt;
        std::optional<QString> sessionDir; // the folder's name under the sessions root
        // Set with every change of the row and cleared once the note's
        // note.json has it too: a row still set at start was cut off between
        // the two writes, and its file is written again from the row.
        bool mirrorPending = false;
    };

    struct ContentRow
    {
        QString id;
        std::optional<QString> transcriptJSON;
        std::optional<QString> summarySectionsJSON;
        std::optional<QString> summaryMarkdown;
        std::optional<QString> userNotes;
    };

    struct SearchHit
    {
        QString noteId;
        std::optional<QString> snippet;
    };

    // Opens or creates the file, checks that SQLite has FTS5 and the JSON
    // functions, applies the connection settings and runs the migrations.
    static DataResult<NotesDatabase> open(const QString &path, int busyTimeoutMs = SqliteConnection::busyTimeoutMs);

    DataResult<QList<NoteRow>> allNoteRows() const;
    DataResult<qint64> noteCount() const;
    DataResult<std::optional<ContentRow>> contentRow(const QString &id) const;
    DataStatus upsert(const NoteRow &note, const ContentRow &content, const QString &body) const;
    DataStatus deleteNote(const QString &id) const;
    DataResult<QList<std::pair<QString, QString>>> rowsMissingSummaryMarkdown() const;
    DataStatus setSummaryMarkdown(const QString &markdown, const QString &id) const;
    DataStatus setStarred(bool starred, const QString &id) const;
    DataStatus setTitle(const QString &title, const QString &id) const;
    // The note's note.json has caught up with its row.
    DataStatus setMirrored(const QString &id) const;
    DataStatus setCalendarLink(const QString &id, const std::optional<QString> &eventId,
                               const std::optional<QString> &eventTitle, const std::optional<QDateTime> &eventStart,
                               const std::optional<QDateTime> &syncedAt) const;
    DataResult<QList<SearchHit>> search(const QString &query) const;

    // Every word as a quoted prefix term, all required: budget -> "budget"*.
    // Repeats are dropped and at most maxSearchTerms words are used.
    static QString matchPattern(const QString &query);
    static constexpr int maxSearchTerms = 32;

    // "yyyy-MM-dd HH:mm:ss.SSS" in UTC, the database's date form.
    static QString dateText(const QDateTime &date);
    static std::optional<QDateTime> parseDateText(const QString &text);

    // Applied migration identifiers, in order (for checks and tests).
    DataResult<QStringList> appliedMigrations() const;

private:
    struct Shared;
    explicit NotesDatabase(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}
    std::shared_ptr<Shared> m_shared;
};
