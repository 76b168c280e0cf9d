#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class MockParticipantsDirectory;
Q_MOC_INCLUDE("Mocks/MockParticipantsDirectory.h")

// The participant settings sheet: renames one person in every note, or
// takes them out of every note. A rename is committed on Return, on the
// close button and when the sheet goes away; after a removal nothing is
// committed any more, so the removed person is never renamed.
class ParticipantSettingsModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MockParticipantsDirectory *store READ store WRITE setStore NOTIFY storeChanged)
    // The name the sheet opens with; it seeds both names below.
    Q_PROPERTY(QString name READ appliedName WRITE setName NOTIFY appliedNameChanged)
    Q_PROPERTY(QString appliedName READ appliedName NOTIFY appliedNameChanged)
    Q_PROPERTY(QString draftName READ draftName WRITE setDraftName NOTIFY draftNameChanged)
    // The avatar follows the field, and the applied name while it is empty.
    Q_PROPERTY(QString previewName READ previewName NOTIFY draftNameChanged)
public:
    explicit ParticipantSettingsModel(QObject *parent = nullptr);

    MockParticipantsDirectory *store() const { return m_store; }
    void setStore(MockParticipantsDirectory *store);
    void setName(const QString &name);
    QString appliedName() const { return m_applied; }
    QString draftName() const { return m_draft; }
    void setDraftName(const QString &text);
    QString previewName() const { return m_draft.isEmpty() ? m_applied : m_draft; }

    Q_INVOKABLE void commitRename();
    // The confirmed removal: the store, then `deleted`, then `dismissRequested`.
    Q_INVOKABLE void removeFromAllNotes();
    // The close button: commit, then `dismissRequested`.
    Q_INVOKABLE void close();
    // The sheet went away, however it was closed.
    Q_INVOKABLE void disappeared() { commitRename(); }

signals:
    void storeChanged();
    void appliedNameChanged();
    void draftNameChanged();
    void renamed(const QString &name);
    void deleted();
    void dismissRequested();

private:
    QPointer<MockParticipantsDirectory> m_store;
    QString m_applied;
    QString m_draft;
    bool m_removed = false;
};
