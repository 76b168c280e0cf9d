#pragma once

#include "Mocks/FakeNoteSession.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QTemporaryDir>
#include <memory>

class NotePageModel;
class NotesStore;
class UserDefaults;

Q_MOC_INCLUDE("NoteScreen/NotePageModel.h")

// A note page over a scripted recording session and a real notes store in
// a temporary folder, for the phase bodies' QML tests.
class NotePageFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NotePageModel *page READ page CONSTANT)
    Q_PROPERTY(QStringList events READ events NOTIFY eventsChanged)
public:
    explicit NotePageFixture(QObject *parent = nullptr);
    ~NotePageFixture() override;

    NotePageModel *page() const { return m_page.get(); }
    QStringList events() const { return m_events; }

    // status: a RecordingState::Status value.
    Q_INVOKABLE void setStatus(int status);
    Q_INVOKABLE void addLines(int count);
    Q_INVOKABLE void addLine(bool isMe, const QString &text, int startMs);
    Q_INVOKABLE void setSpeaking(bool isMe, bool speaking, const QString &partial);
    Q_INVOKABLE void setTranscriptionDone(bool done);
    Q_INVOKABLE void setEvent(int startsInSeconds, const QString &link);
    Q_INVOKABLE void setUserNotes(const QString &notes);
    Q_INVOKABLE void setRecordingError(const QString &error);
    // A stored note shown in the ready mode; its identifier.
    Q_INVOKABLE QString openStoredNote(const QString &title, int lines, const QString &summary);

signals:
    void eventsChanged();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<NotesStore> m_notes;
    FakeNoteSession m_session;
    std::unique_ptr<NotePageModel> m_page;
    QStringList m_events;
};
