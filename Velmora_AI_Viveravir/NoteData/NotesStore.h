#pragma once

#include "NoteData/CalendarLink.h"
#include "NoteData/DateFormatter.h"
#include "NoteData/Note.h"
#include "NoteData/NoteFileMirror.h"
#include "NoteData/NotesDatabase.h"
#include "NoteData/SessionTrash.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QSet>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

class NoteOnDisk;
class SerialWorker;
class NotesListModel;
class UserDefaults;

// Owns the notes database and the list of all notes (lite notes: content
// fields are loaded only while a note is open). Every change goes to the list
// first, then the database, then the note's note.json.
class NotesStore : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application owns the notes store")
    Q_PROPERTY(NotesListModel *notesModel READ notesModel CONSTANT)
    Q_PROPERTY(int noteCount READ noteCount NOTIFY notesChanged)
    Q_PROPERTY(bool hasDatabase READ hasDatabase CONSTANT)

public:
    using Clock = std::function<QDateTime()>;

    struct Locations
    {
        QString dataFolder;  // holds notes.sqlite, sessions/ and participants.json
        QString trashFolder; // the freedesktop home trash ($XDG_DATA_HOME/Trash)
        // How long a write waits for a lock another program holds.
        int databaseBusyTimeoutMs = SqliteConnection::busyTimeoutMs;
    };

    // Which content fields a save carries authoritatively.
    enum ContentField : int { transcriptField = 1, sectionsField = 2, userNotesField = 4, markdownField = 8, allContent = 15 };
    using ContentFields = int;

    struct NoteSearchResult
    {
        Sample::Note note;
        std::optional<QString> snippet;
    };

    struct NoteContent
    {
        std::optional<QList<Segment>> transcript;
        std::optional<QList<NoteSummary::Section>> summarySections;
        std::optional<QString> userNotes;
    };

    NotesStore(Locations locations, UserDefaults &defaults, Clock clock = {}, DateContext dates = DateContext::current(),
               QObject *parent = nullptr);
    ~NotesStore() override;

    // The published list, newest first after loading.
    const QList<Sample::Note> &notes() const { return m_notes; }
    // For the recording hand-off, which puts a finished recording's lite note at the top itself.
    void insertNoteAtTop(const Sample::Note &note);
    int noteCount() const { return int(m_notes.size()); }
    bool hasDatabase() const { return m_db.has_value(); }
    // True for the start that found the database damaged and built it again
    // from the note files, so the shell can tell the user once.
    bool rebuiltDamagedDatabase() const { return m_rebuiltDatabase; }
    NotesListModel *notesModel() const { return m_model; }
    QString sessionsRoot() const { return m_sessionsRoot; }
    const QSet<QUuid> &hydratedNoteIds() const { return m_hydrated; }
    const QHash<QUuid, QDateTime> &lastOpenedAt() const { return m_lastOpenedAt; }

    // Reading.
    void hydrateNote(const QUuid &id);
    void dehydrateNote(const QUuid &id);
    NoteContent loadContent(const QUuid &id) const;
    void markOpened(const QUuid &id);
    QList<Sample::Note> recentNotes(int limit) const;
    QList<NoteSearchResult> search(const QString &query) const;
    // Waits for transcript decoding started by hydrateNote() and applies it (tests, shutdown).
    void waitForBackgroundWork();

    // Saving and editing. Each change reaches the list at once; the result
    // says whether it also reached the database and the note's note.json
    // (the first failure, when one did not). A note the list does not hold
    // gives a notFound error and changes nothing.
    DataStatus persist(const Sample::Note &note, ContentFields fields);
    // Nothing when the text is blank or the note could not be saved (then
    // `error` says why).
    std::optional<QUuid> addQuickNote(const QString &text, DataError *error = nullptr);
    // The same, with the database's write on a worker of its own (its own
    // connection), so a lock another program holds never stalls the caller:
    // `done` runs on this thread once the note is kept (its id) or not (why;
    // nothing left behind). A blank text answers at once, with no id and no error.
    using QuickNoteDone = std::function<void(std::optional<QUuid> id, const DataError &error)>;
    void addQuickNote(const QString &text, QuickNoteDone done);
    DataStatus updateTranscript(const QUuid &id, const QList<Segment> &segments);
    DataStatus applySummary(const QUuid &id, const QString &title, const QString &markdown, const QString &currentTitle);
    DataStatus setUserNotes(const QUuid &id, const QString &text);
    DataStatus updateSummaryMarkdown(const QUuid &id, const QString &markdown);
    DataStatus updateCalendarLink(const QUuid &id, const std::optional<QString> &eventId, const std::optional<QString> &eventTitle,
                                  const std::optional<QDateTime> &eventStart, const QDateTime &syncedAt);
    DataStatus syncCalendarEvents(const QList<CalendarLink::CalendarEvent> &events, const QDateTime &now);
    // A blank title is ignored (and is no failure).
    DataStatus renameNote(const QUuid &id, const QString &title);
    // The note's new starred value; false for an unknown note.
    bool toggleStar(const QUuid &id);
    // Removes the note from the database, then trashes its folder. When the
    // database refuses, the note stays everywhere and the error is returned.
    DataStatus deleteNote(const QUuid &id);

    // Labels and grouping.
    static QList<Sample::NoteGroup> groupedByDate(const QList<Sample::Note> &notes, const QDateTime &now,
                                                  const DateContext &dates = DateContext::current());
    static QString timeLabel(const QDateTime &date, const QDateTime &now, const DateContext &dates = DateContext::current());
    static std::optional<QString> durationLabel(double seconds);
    static qint64 ageInDays(const QDateTime &date, const QDateTime &now, const QTimeZone &zone);

    // Content JSON text of the database columns.
    static std::optional<QString> encodeTranscript(const std::optional<QList<Segment>> &segments);
    static std::optional<QString> encodeSections(const std::optional<QList<NoteSummary::Section>> &sections);
    static std::optional<QList<Segment>> decodeTranscript(const std::optional<QString> &text);
    static std::optional<QList<NoteSummary::Section>> decodeSections(const std::optional<QString> &text);
    static std::optional<QString> effectiveSummaryMarkdown(const std::optional<QString> &markdown,
                                                           const std::optional<QList<NoteSummary::Section>> &sections);

    // The note.json mirror.
    const NoteFileMirror &noteFiles() const { return m_files; }
    NoteFileMirror &noteFiles() { return m_files; }
    DataStatus trashSessionDirectory(const Sample::Note &note) const;

    struct DatabaseRows
    {
        NotesDatabase::NoteRow note;
        NotesDatabase::ContentRow content;
        QString body;
    };
    static DatabaseRows databaseRows(const Sample::Note &note);

signals:
    // After any change of the list.
    void notesChanged();
    // The row-level changes, each also followed by notesChanged(): a note
    // put in at `row`, the note at `row` changed in place, the note that was
    // at `row` gone, and the whole list loaded anew.
    void noteInserted(int row);
    void noteUpdated(int row);
    void noteRemoved(int row);
    void notesReset();

private:
    QDateTime now() const;
    int indexOf(const QUuid &id) const;
    void publish();
    void publishInserted(int row);
    void publishUpdated(int row);
    void publishRemoved(int row);
    std::optional<Sample::Note> liteNote(const NotesDatabase::NoteRow &row) const;
    DataResult<Sample::Note> mergedWithStoredContent(const Sample::Note &note, ContentFields fields) const;
    DataStatus upsertInDatabase(const Sample::Note &note) const;
    // A quick note's note, its session folder made; nothing for a blank text.
    std::optional<Sample::Note> newQuickNote(const QString &text);
    // After the database kept it: the list, then its note.json.
    void quickNoteKept(const Sample::Note &note);
    void quickNoteRefused(const Sample::Note &note);
    // A lite change: the database's own update, then the note.json patch.
    DataStatus updateLite(int index, const std::function<DataStatus(const NotesDatabase &, const QString &id)> &row,
                          const std::function<void(NoteOnDisk &)> &file);
    void refreshCardPreview(int index);
    bool hasStoredSummary(const QUuid &id) const;
    QHash<QUuid, QDateTime> loadLastOpenedAt() const;
    void saveLastOpenedAt();
    void applyDecodedTranscript(const QUuid &id, const std::optional<QList<Segment>> &transcript);
    DataResult<QList<NotesDatabase::NoteRow>> rebuildDamagedDatabase();
    // Writes again, from the database, every note.json a crash or a failed
    // write left behind its row, and those missing from their folders.
    void reconcileNoteFiles(const QList<NotesDatabase::NoteRow> &rows);
    // The note.json has what the database has: clears the row's mark.
    void noteFileCaughtUp(const QUuid &id);

    Locations m_locations;
    QString m_sessionsRoot;
    UserDefaults &m_defaults;
    Clock m_clock;
    DateContext m_dates;
    SessionTrash m_trash;
    NoteFileMirror m_files;
    std::optional<NotesDatabase> m_db;
    QList<Sample::Note> m_notes;
    QSet<QUuid> m_hydrated;
    // Notes whose note.json is behind their row: patched no more, written whole at their next change.
    QSet<QUuid> m_staleFiles;
    QHash<QUuid, QDateTime> m_lastOpenedAt;
    QList<QFuture<void>> m_background;
    // Quick notes' database writes, on a connection of their own that only
    // the worker touches; made at the first such note.
    std::unique_ptr<SerialWorker> m_quickNoteWorker;
    std::shared_ptr<std::optional<NotesDatabase>> m_quickNoteDb;
    NotesListModel *m_model = nullptr;
    bool m_rebuiltDatabase = false;
};
