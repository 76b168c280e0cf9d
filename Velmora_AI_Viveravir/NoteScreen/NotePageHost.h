#pragma once

#include "NoteScreen/NotePageServices.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

class NotePageModel;
class NotesStore;
class ParticipantsDirectory;
class RecordingState;
class ToastState;
class UserNameStore;

Q_MOC_INCLUDE("NoteScreen/NotePageModel.h")

// Where the main view gets its note pages from: a page model for the
// recording in progress or for a saved note, each wired once to the
// application's recording, notes, user name, toasts and modal state, and to
// what leaving or deleting the page does.
class NotePageHost : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the application")

public:
    struct Services
    {
        RecordingState &recording;
        NotesStore &notes;
        UserNameStore &userName;
        ParticipantsDirectory *participants = nullptr;
        ToastState *toast = nullptr;
        std::function<bool()> modalPresented;
        // The saved note the main view has open.
        std::function<QString()> openedNoteId;
        std::function<void()> liveBack;
        std::function<void()> liveDelete;
        std::function<void()> openedBack;
        std::function<void()> openedDelete;
        NotePageServices page = NotePageServices::standard();
    };

    explicit NotePageHost(Services services, QObject *parent = nullptr);
    ~NotePageHost() override;

    // Owned by `owner`, so each lives as long as the view that asked for it.
    Q_INVOKABLE NotePageModel *makeLivePage(QObject *owner);
    Q_INVOKABLE NotePageModel *makeOpenedPage(QObject *owner);

public slots:
    // A sheet or dialog opened or closed over the window.
    void modalPresentedChanged();
    void openedNoteChanged();

signals:
    void modalChanged(bool presented);
    void openedNoteIdChanged(const QString &noteId);

private:
    NotePageModel *make(QObject *owner);

    Services m_s;
};
