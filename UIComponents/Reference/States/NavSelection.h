#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

// The cases of a navigation value, in their order (which the hash uses).
namespace NavSelectionKind {
Q_NAMESPACE
QML_ELEMENT
enum class Kind { allNotes, starred, askAI, trash, settings, folder, person };
Q_ENUM_NS(Kind)
} // namespace NavSelectionKind

// Where the reference build's main view points: a fixed destination, one
// folder or one person. Equal when the case and its payload are equal (a
// person's name with its letter case); the case's position leads the hash.
struct NavSelection
{
    Q_GADGET
    QML_VALUE_TYPE(navSelection)
    Q_PROPERTY(NavSelectionKind::Kind kind MEMBER kind)
    Q_PROPERTY(QString folderId READ folderIdText)
    Q_PROPERTY(QString person MEMBER person)
public:
    using Kind = NavSelectionKind::Kind;

    Kind kind = Kind::allNotes;
    QUuid folderId; // for `folder` only
    QString person; // for `person` only: the display name

    static NavSelection of(Kind kind) { return NavSelection{kind, {}, {}}; }
    static NavSelection ofFolder(const QUuid &id) { return NavSelection{Kind::folder, id, {}}; }
    static NavSelection ofPerson(const QString &name) { return NavSelection{Kind::person, {}, name}; }

    QString folderIdText() const { return kind == Kind::folder ? folderId.toString(QUuid::WithoutBraces) : QString(); }

    friend bool operator==(const NavSelection &a, const NavSelection &b)
    {
        if (a.kind != b.kind)
            return false;
        if (a.kind == Kind::folder)
            return a.folderId == b.folderId;
        if (a.kind == Kind::person)
            return a.person == b.person;
        return true;
    }
    friend bool operator!=(const NavSelection &a, const NavSelection &b) { return !(a == b); }
    friend size_t qHash(const NavSelection &s, size_t seed = 0)
    {
        size_t h = qHash(int(s.kind), seed);
        if (s.kind == Kind::folder)
            h = qHash(s.folderId, h);
        else if (s.kind == Kind::person)
            h = qHash(s.person, h);
        return h;
    }
};

