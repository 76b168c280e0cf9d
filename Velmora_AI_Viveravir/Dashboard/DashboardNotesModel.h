#pragma once

#include "NoteData/DateFormatter.h"
#include "NoteData/Note.h"
#include "NoteData/NoteAgeGroups.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QUuid>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class NotesStore;
class ParticipantsDirectory;

// The dashboard's notes in display order: the store's day groups (after the
// All / Starred filter) flattened, one row per note, each carrying its
// group's label so the list can draw the group headings. Follows the store's
// row-level changes with one insertion, removal or move each (and the
// role-level changes they bring), so a change costs no walk of the groups.
class DashboardNotesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the dashboard page model")
    Q_PROPERTY(NoteFilter filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum class NoteFilter { all, starred };
    Q_ENUM(NoteFilter)

    enum Role {
        NoteIdRole = Qt::UserRole + 1,
        TitleRole,
        TimeRole,
        SummaryRole,
        StarredRole,
        GroupLabelRole,
        FirstInGroupRole,
        SummarizingRole,
        ProcessingLabelRole,
        SelectedRole,
        // The avatars a card shows (name, isMe, photoURL each), none while
        // the user is the note's only person; the count beyond them; and the
        // people as one line.
        PeopleRole,
        PeopleHiddenRole,
        PeopleSummaryRole,
    };

    using Clock = std::function<QDateTime()>;

    DashboardNotesModel(NotesStore &store, Clock clock = {}, DateContext dates = DateContext::current(),
                        QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    NoteFilter filter() const { return m_filter; }
    void setFilter(NoteFilter filter);
    int count() const { return int(m_rows.size()); }

    // The notes in display order with their group labels.
    QList<QUuid> noteIds() const;
    int rowOf(const QUuid &id) const;
    std::optional<Sample::Note> noteAt(int row) const;
    QString groupLabelAt(int row) const;

    // Which note the recording state is transcribing or summarizing.
    void setProcessing(const std::optional<QUuid> &currentNoteId, const std::optional<QUuid> &summarizingNoteId,
                       bool transcriptionRunning);
    // The keyboard selection's note, drawn highlighted.
    void setSelectedNote(const std::optional<QUuid> &id);
    // Where the cards read their notes' people; none: no card shows any.
    void setParticipants(ParticipantsDirectory *participants);

    // Recomputes the groups from the store and announces the differences.
    void refresh();

signals:
    void filterChanged();
    void countChanged();

private:
    // What a card shows of its note, and where the note sits: its group, its
    // sort time and its index in the store's list.
    struct Row
    {
        QUuid id;
        QString title;
        QString time;
        QString summary;
        bool starred = false;
        bool firstInGroup = false;
        int storeIndex = 0;
        qint64 ordinal = 0;
        qint64 sortTime = 0;
        QString groupLabel;
    };
    static bool before(const Row &a, const Row &b);
    Row makeRow(NoteAgeGroups &ages, const Sample::Note &note, int storeIndex) const;
    bool listed(const Sample::Note &note) const;
    QList<Row> buildRows();
    QVariant value(const Row &row, int role) const;
    void apply(QList<Row> next);
    QList<int> changedRoles(const Row &before, const Row &after) const;
    void emitRowChanged(const QUuid &id, const QList<int> &roles);
    int rowOfStoreIndex(int storeIndex) const;
    // The groups of a day that has ended are rebuilt whole.
    bool groupsCurrent();

    void noteInserted(int storeIndex);
    void noteUpdated(int storeIndex);
    void noteRemoved(int storeIndex);
    void insertRow(Row row);
    void removeRow(int row);
    void updateFirstInGroup(int row);

    NotesStore &m_store;
    Clock m_clock;
    DateContext m_dates;
    std::optional<NoteAgeGroups> m_ages;
    NoteFilter m_filter = NoteFilter::all;
    QList<Row> m_rows;
    std::optional<QUuid> m_currentNoteId;
    std::optional<QUuid> m_summarizingNoteId;
    bool m_transcriptionRunning = false;
    std::optional<QUuid> m_selectedNoteId;
    QPointer<ParticipantsDirectory> m_participants;
};
