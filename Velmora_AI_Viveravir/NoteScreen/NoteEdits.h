#pragma once

#include "NoteData/DataResult.h"

#include <QObject>
#include <QPointer>
#include <QUuid>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class NoteRecordingSession;
class NotesStore;

// The note page's saves of the title, the notes and the summary: on a saved
// note straight to the store; on the live note to the recording too, and to
// the store once the recording has a note. A save that fails is logged,
// reported, and shown as a toast; the edit stays, and the next edit saves
// the whole field again.
class NoteEdits : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Edits belong to a note page")

public:
    // Where an edit goes, as the page stands at the moment of the save.
    struct Target
    {
        bool live = false;
        NoteRecordingSession *session = nullptr;
        NotesStore *store = nullptr;
        // Ready mode: the page's note.
        std::optional<QUuid> noteId;
    };
    struct Services
    {
        std::function<Target()> target;
        // icon, title, subtitle
        std::function<void(const QString &, const QString &, const std::optional<QString> &)> toast;
    };

    explicit NoteEdits(Services services, QObject *parent = nullptr);

    Q_INVOKABLE void saveTitle(const QString &text);
    Q_INVOKABLE void saveUserNotes(const QString &text);
    Q_INVOKABLE void saveSummaryMarkdown(const QString &text);

signals:
    // Before a title is saved: the page's draft takes it.
    void titleSaving(const QString &text);
    // A title, notes or summary edit did not reach the database or note.json.
    void saveFailed(const QString &reason);

private:
    void report(const DataStatus &status, const QUuid &id, const QString &what);

    Services m_services;
};
