#pragma once

#include <QHash>
#include <QString>
#include <QUuid>

// Where the reference window's navigation stands: a fixed place, one folder
// or one person (by display name, letter case kept). The main view owns it;
// the sidebar writes it and the dashboard filters by it.
struct NavSelection
{
    // In declaration order; the order feeds the hash.
    enum class Kind { allNotes, starred, askAI, trash, settings, folder, person };

    Kind kind = Kind::allNotes;
    QUuid folderId;     // for `folder`
    QString personName; // for `person`

    static NavSelection of(Kind kind) { return {kind, {}, {}}; }
    static NavSelection folder(const QUuid &id) { return {Kind::folder, id, {}}; }
    static NavSelection person(const QString &name) { return {Kind::person, {}, name}; }

    friend bool operator==(const NavSelection &a, const NavSelection &b)
    {
        if (a.kind != b.kind)
            return false;
        if (a.kind == Kind::folder)
            return a.folderId == b.folderId;
        if (a.kind == Kind::person)
            return a.personName == b.personName;
        return true;
    }
};

inline size_t qHash(const NavSelection &s, size_t seed = 0)
{
    seed = qHashMulti(seed, int(s.kind));
    if (s.kind == NavSelection::Kind::folder)
        return qHashMulti(seed, s.folderId);
    if (s.kind == NavSelection::Kind::person)
        return qHashMulti(seed, s.personName);
    return seed;
}
