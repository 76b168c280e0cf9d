#pragma once

#include "Recording/RecordingSurface.h"
#include "States/SampleNotes.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

// The reference build's notes, in memory only: it starts with the canned
// notes, files quick notes at the front and changes notes by identifier
// (the first match). Nothing is read from or written to disk.
class ReferenceNotesStore : public QAbstractListModel, public QuickNoteSink
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The mock environment makes it")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // Set while a change its views should animate is applied (notes filed
    // by a drop), so a row's Behavior can read it as the row changes.
    Q_PROPERTY(bool animatingChange READ animatingChange NOTIFY animatingChangeChanged)
public:
    enum Role { IdRole = Qt::UserRole + 1, TitleRole, TimeRole, DurationRole, SummaryRole, TagsRole, StarredRole,
                FolderIdRole, DateGroupRole, UserNotesRole };

    // A quick note's title: its first line, at most 60 characters ("…" after a cut).
    static constexpr int titleLimit = 60;
    static QString quickNoteTitle(const QString &trimmedText);

    // `now` gives the clock time a quick note is stamped with.
    explicit ReferenceNotesStore(std::function<QDateTime()> now = {}, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_notes.size()); }

    const QList<ReferenceSample::Note> &notes() const { return m_notes; }
    std::optional<QUuid> addQuickNote(const QString &text);
    // At `row` (clamped to the list).
    void insertNote(const ReferenceSample::Note &note, int row);
    void deleteNote(const QUuid &id);
    void renameNote(const QUuid &id, const QString &title);
    void setUserNotes(const QUuid &id, const QString &text);
    void setStarred(const QUuid &id, bool starred);
    void moveNote(const QUuid &id, const std::optional<QUuid> &folderId);
    // The folder picker's choice for QML: an empty folder id takes the note out of its folder.
    Q_INVOKABLE void fileNote(const QString &noteId, const QString &folderId);
    void detachFolder(const QUuid &folderId);
    void applySampleNotes(bool show);
    // Runs `change` with `animatingChange` set.
    void animated(const std::function<void()> &change);
    bool animatingChange() const { return m_animating > 0; }

    // QuickNoteSink: the quick-access card's typing. With no recording of
    // its own to write into, live typing is kept for the next quick note.
    void setLiveNotes(const QString &) override {}
    void saveQuickNote(const QString &text) override { addQuickNote(text); }

signals:
    void countChanged();
    void animatingChangeChanged();

private:
    int indexOf(const QUuid &id) const;
    void changed(int row, const QList<int> &roles);

    std::function<QDateTime()> m_now;
    QList<ReferenceSample::Note> m_notes;
    int m_animating = 0;
};
