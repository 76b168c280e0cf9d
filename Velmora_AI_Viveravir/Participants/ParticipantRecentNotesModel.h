#pragma once

#include "NoteData/ParticipantsDirectory.h"
#include "Participants/ParticipantsNavigator.h"

#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("Participants/ParticipantsNavigator.h")

// The hover card's "Recent notes": the first three notes, in the notes'
// own order, where someone with the person's key takes part (the e-mail
// lower-cased when there is one, else the name; nothing trimmed). It reads
// each note's stored people and never starts a note's list.
class ParticipantRecentNotesModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ParticipantsNavigator *navigator READ navigator WRITE setNavigator NOTIFY navigatorChanged)
    Q_PROPERTY(ParticipantsDirectory *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY personChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY personChanged)
    // Each {id, title, time}; at most three.
    Q_PROPERTY(QVariantList notes READ notes NOTIFY notesChanged)
    Q_PROPERTY(bool hasNotes READ hasNotes NOTIFY notesChanged)

public:
    static constexpr int limit = 3;

    explicit ParticipantRecentNotesModel(QObject *parent = nullptr);

    ParticipantsNavigator *navigator() const { return m_navigator; }
    void setNavigator(ParticipantsNavigator *navigator);
    ParticipantsDirectory *store() const { return m_store; }
    void setStore(ParticipantsDirectory *store);
    QString name() const { return m_name; }
    void setName(const QString &name);
    QString email() const { return m_email; }
    void setEmail(const QString &email);

    QList<ParticipantsNavigator::NoteLink> recentNotes() const;
    QVariantList notes() const;
    bool hasNotes() const { return !recentNotes().isEmpty(); }

    // "View all ›": the person's page.
    Q_INVOKABLE void viewAll();
    Q_INVOKABLE void open(const QString &noteId);

signals:
    void navigatorChanged();
    void storeChanged();
    void personChanged();
    void notesChanged();

private:
    QPointer<ParticipantsNavigator> m_navigator;
    QPointer<ParticipantsDirectory> m_store;
    QString m_name;
    QString m_email;
};
