#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

// Where a participants view may send the user: a person's page or a note,
// and the notes it may list for a person. A host that gives one to the
// views makes their rows open people and their hover cards list notes;
// without one the views only show and edit.
class ParticipantsNavigator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A navigator comes from C++")

public:
    struct NoteLink
    {
        QUuid id;
        QString title;
        // The short time label shown under the title.
        QString time;
    };

    using QObject::QObject;

    // Every note, in the notes store's own order.
    virtual QList<NoteLink> notes() const = 0;
    Q_INVOKABLE virtual void openPerson(const QString &name) = 0;
    Q_INVOKABLE virtual void openNote(const QString &noteId) = 0;

signals:
    void notesChanged();
};
