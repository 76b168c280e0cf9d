#pragma once

#include "CalendarCore/CalendarModel.h"
#include "NoteData/Participant.h"
#include "States/DayGroupsModel.h"
#include "States/NavSelection.h"
#include "States/SampleNotes.h"

#include <QAbstractListModel>
#include <QColor>
#include <QHash>
#include <QVariantList>
#include <algorithm>
#include <QtQml/qqmlregistration.h>
#include <optional>

class FolderStore;
class ReferenceNotesStore;
class MockParticipantsDirectory;
class MockRecordingSurface;
struct Folder;

// The reference dashboard's list: the notes of the sidebar's selection that
// match the search, one row each, grouped by day label in the order the
// labels first appear (the rows of a group stay together so the list can
// section them). Beside the rows it publishes what the page derives from the
// same inputs: title, a folder's people, the empty and no-match messages.
// The rules are pure functions, so they are tested without a page.
class DashboardModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The mock environment makes it")
    Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY summaryChanged)
    Q_PROPERTY(int noteCount READ rowCount NOTIFY summaryChanged)
    Q_PROPERTY(bool isFolderPage READ isFolderPage NOTIFY summaryChanged)
    Q_PROPERTY(bool folderKnown READ folderKnown NOTIFY summaryChanged)
    // The known folder of a folder page (id, name, colorHex, symbol, emoji,
    // details, showsDetails); empty otherwise.
    Q_PROPERTY(QVariantMap selectedFolder READ selectedFolder NOTIFY summaryChanged)
    Q_PROPERTY(QString emptySymbol READ emptySymbol NOTIFY summaryChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY summaryChanged)
    Q_PROPERTY(QString searchEmptyText READ searchEmptyText NOTIFY summaryChanged)
    Q_PROPERTY(bool searching READ searching NOTIFY summaryChanged)
    // People of the folder's notes: {id, name, isMe, email, noteCount, lastNote}.
    Q_PROPERTY(QVariantList people READ peopleList NOTIFY summaryChanged)
    Q_PROPERTY(FolderTab folderTab READ folderTab WRITE setFolderTab NOTIFY summaryChanged)
    // The sort menu's choice; a fresh page lists the newest first.
    Q_PROPERTY(SortOrder sortOrder READ sortOrder WRITE setSortOrder NOTIFY summaryChanged)
    Q_PROPERTY(bool showsFolderPeople READ showsFolderPeople NOTIFY summaryChanged)
    // The row of the recording in progress, while it runs detached.
    Q_PROPERTY(bool showsLiveRow READ showsLiveRow NOTIFY liveRowChanged)
    Q_PROPERTY(QString liveRowTitle READ liveRowTitle NOTIFY liveRowChanged)
    Q_PROPERTY(bool liveRowPaused READ liveRowPaused NOTIFY liveRowChanged)
    // The listed days, each a row of its own that outlives its notes.
    Q_PROPERTY(DayGroupsModel *dayGroups READ dayGroups CONSTANT)
public:
    enum Role {
        IdRole = Qt::UserRole + 1, DragIdRole, TitleRole, TimeRole, TimeLabelRole, DateGroupRole, StarredRole,
        FolderIdRole, FolderKnownRole, FolderNameRole, FolderColorHexRole, FolderSymbolRole, FolderEmojiRole,
        FolderTintRole, SubtitleRole, AvatarNameRole, TileColorRole, LetterColorRole
    };

    enum class FolderTab { notes, people };
    Q_ENUM(FolderTab)
    // As the store lists them, the reverse, longest first, by title.
    enum class SortOrder { newest, oldest, longest, alpha };
    Q_ENUM(SortOrder)
    // The menu's titles: "Newest", "Oldest", "Longest", "A–Z".
    Q_INVOKABLE static QString sortTitle(DashboardModel::SortOrder order);
    // Stable: notes that tie keep the store's order.
    static QList<ReferenceSample::Note> sorted(QList<ReferenceSample::Note> notes, SortOrder order);
    // "47 min" as 47; "1 h 5 min" as 65; no duration, or none read, as 0.
    static int durationMinutes(const std::optional<QString> &duration);

    struct FolderPerson
    {
        QString id;
        QString name;
        bool isMe = false;
        QString email;
        int noteCount = 0;
        QString lastNote;
        bool operator==(const FolderPerson &) const = default;
    };

    using ParticipantLists = QHash<QUuid, QList<Participant>>;
    static constexpr const char *mailDomain = "velmora.example";

    // ---- The rules ----
    static QList<ReferenceSample::Note> scopedNotes(const QList<ReferenceSample::Note> &notes,
                                                    const NavSelection &selection, const ParticipantLists &people);
    // Case-insensitive containment in the title or the summary; blanks and
    // line breaks around the query are ignored, and a blank query keeps all.
    static bool matches(const ReferenceSample::Note &note, const QString &query);
    static QList<ReferenceSample::NoteGroup> groupByDay(const QList<ReferenceSample::Note> &notes);
    static QList<FolderPerson> folderPeople(const QList<ReferenceSample::Note> &scoped, const ParticipantLists &people);
    static QString personEmail(const QString &name);
    static QString pageTitle(const NavSelection &selection, const std::optional<QString> &folderName);
    static QString emptySymbol(const NavSelection &selection);
    static QString emptyText(const NavSelection &selection);
    static QString searchEmptyText(const QString &query);
    // "Tue 4:30 PM" gives "4:30 PM"; a time without such a clock stays whole.
    static QString noteTimeLabel(const QString &time);
    // The sum of the name's code points, modulo 8: a stable colour per name.
    static int tileIndex(const QString &name);
    // The initial tile's fill (at 22 %) and letter colour for that index.
    static QColor tileColor(int index);
    static QColor letterColor(int index);
    // A folder shown by its colour tints its notes; one shown by an emoji, none.
    static std::optional<QColor> folderTint(const std::optional<Folder> &folder);
    // The people line under a title, and the first other person's name.
    static QString subtitle(const QList<Participant> &people);
    static QString avatarName(const QList<Participant> &people);
    static bool showsLiveRow(bool detached, bool recordingOrPaused, bool showsFolderPeople);
    // An event's attendees as a note's people, the user's own entry left
    // out: named by their display name, else their address before its "@".
    static QList<Participant> attendeeParticipants(const UIComponents::CalendarEvent &event);
    static QString liveRowTitle(const QString &titleDraft, const std::optional<QString> &scheduledTitle);
    // The first rows shown cascade in, each 50 ms after the one before it,
    // across the day groups and without a cap.
    Q_INVOKABLE static int revealDelay(int place) { return 50 * std::max(0, place); }
    Q_INVOKABLE static bool showsDownloadBanner(bool backgroundMode, bool complete, bool hidden)
    {
        return backgroundMode && !complete && !hidden;
    }
    // A folder's description shows unless it is blank.
    static bool showsFolderDetails(const std::optional<QString> &details)
    {
        return details && !details->trimmed().isEmpty();
    }
    Q_INVOKABLE static bool showsDetectionPromo(bool allNotes, bool everEnabled, bool dismissed)
    {
        return allNotes && !everEnabled && !dismissed;
    }
    Q_INVOKABLE static bool showsConnectBanner(bool allNotes, bool hidden, bool hasAccounts)
    {
        return allNotes && !hidden && !hasAccounts;
    }

    DashboardModel(ReferenceNotesStore &notes, MockParticipantsDirectory &participants, FolderStore &folders,
                   MockRecordingSurface &recording, QObject *parent = nullptr);

    void setSelection(const NavSelection &selection);
    const NavSelection &selection() const { return m_selection; }
    Q_INVOKABLE void setSearchQuery(const QString &query);
    QString searchQuery() const { return m_query; }

    // The rows' and the selection bar's actions, on the notes store; ids in
    // any case, and ids of notes that have gone are skipped.
    Q_INVOKABLE void setStarred(const QString &noteId, bool starred);
    // An empty folder id takes the note out of its folder.
    Q_INVOKABLE void moveNote(const QString &noteId, const QString &folderId);
    Q_INVOKABLE void deleteNote(const QString &noteId);
    Q_INVOKABLE void moveNotes(const QStringList &noteIds, const QString &folderId);
    // Prepares the live note for a calendar event: the user and the event's
    // people, the event's title, and the folder the event's notes go to.
    // While a recording is under way it is left alone.
    void startNote(const UIComponents::CalendarEvent &event, const QString &userName,
                   const std::optional<QUuid> &folderId);
    Q_INVOKABLE void deleteNotes(const QStringList &noteIds);

    // The day label of a row, for the list's day headings; empty off the list.
    Q_INVOKABLE QString dayOf(int row) const { return row >= 0 && row < m_rows.size() ? m_rows.at(row).dateGroup : QString(); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString pageTitle() const;
    bool isFolderPage() const { return m_selection.kind == NavSelection::Kind::folder; }
    bool folderKnown() const;
    QVariantMap selectedFolder() const;
    QString emptySymbol() const { return emptySymbol(m_selection); }
    QString emptyText() const { return emptyText(m_selection); }
    QString searchEmptyText() const { return searchEmptyText(m_query); }
    bool searching() const { return !m_query.trimmed().isEmpty(); }
    QList<FolderPerson> people() const;
    QVariantList peopleList() const;
    const QList<ReferenceSample::Note> &rows() const { return m_rows; }
    DayGroupsModel *dayGroups() const { return m_dayGroups; }
    FolderTab folderTab() const { return m_tab; }
    SortOrder sortOrder() const { return m_sort; }
    void setSortOrder(SortOrder order);
    void setFolderTab(FolderTab tab);
    bool showsFolderPeople() const { return folderKnown() && m_tab == FolderTab::people; }
    bool showsLiveRow() const;
    QString liveRowTitle() const;
    bool liveRowPaused() const;

signals:
    void summaryChanged();
    void liveRowChanged();

private:
    void refresh();
    void sync(const QList<ReferenceSample::Note> &next);

    ReferenceNotesStore &m_notes;
    MockParticipantsDirectory &m_participants;
    FolderStore &m_folders;
    MockRecordingSurface &m_recording;
    FolderTab m_tab = FolderTab::notes;
    NavSelection m_selection;
    QString m_query;
    QList<ReferenceSample::Note> m_rows;
    DayGroupsModel *m_dayGroups = new DayGroupsModel(this);
    SortOrder m_sort = SortOrder::newest;
};
