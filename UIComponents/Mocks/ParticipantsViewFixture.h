#pragma once

#include "NoteData/ParticipantsStore.h"
#include "NoteData/UserNameStore.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class ParticipantsIndex;
class UserDefaults;

// Real participants and user-name stores in a temporary folder, for the
// participants views' QML tests.
class ParticipantsViewFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ParticipantsStore *store READ store CONSTANT)
    Q_PROPERTY(UserNameStore *userNames READ userNames CONSTANT)
    Q_PROPERTY(QString noteId READ noteId CONSTANT)

public:
    explicit ParticipantsViewFixture(QObject *parent = nullptr);
    ~ParticipantsViewFixture() override;

    ParticipantsStore *store() const { return m_store.get(); }
    UserNameStore *userNames() const { return m_names.get(); }
    QString noteId() const;

    Q_INVOKABLE void addPeople(const QStringList &names);
    // A person from the calendar, with an e-mail address.
    Q_INVOKABLE void addCalendarPerson(const QString &name, const QString &email);
    Q_INVOKABLE QStringList names() const;
    Q_INVOKABLE QString idOf(const QString &name) const;
    // Index entries "name" with a meeting count each.
    // False when the index could not be written.
    Q_INVOKABLE bool remember(const QStringList &names, const QList<int> &counts);
    Q_INVOKABLE bool promptStored() const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<UserNameStore> m_names;
    std::unique_ptr<ParticipantsIndex> m_index;
    std::unique_ptr<ParticipantsStore> m_store;
    QUuid m_note;
};
