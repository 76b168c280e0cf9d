/*
 * Builds participants and user-name stores on files in one temporary folder and lets QML fill and
 * query them. A single note identifier, made at construction, ties the calls together: people are
 * added to that note, and names and identifiers are looked up in it. The index is shared between
 * the participants store and remember(), which saves entries to it directly.
 */
#include "Mocks/ParticipantsViewFixture.h"

#include "Foundation/UserDefaults.h"
#include "NoteData/ParticipantsIndex.h"

#include <QDateTime>
#include <QDir>

ParticipantsViewFixture::ParticipantsViewFixture(QObject *parent)
    : QObject(parent)
    , m_note(QUuid::createUuid())
{
    // Built from the bottom up: the names store refers to the defaults, and the participants store
    // to both the names and the index. Destruction runs the other way.
    m_defaults = std::make_unique<UserDefaults>(QDir(m_dir.path()).filePath(QStringLiteral("defaults.ini")));
    m_names = std::make_unique<UserNameStore>(*m_defaults);
    m_index = std::make_unique<ParticipantsIndex>(QDir(m_dir.path()).filePath(QStringLiteral("participants_index.json")), false);
    m_store = std::make_unique<ParticipantsStore>(*m_names, *m_index,
                                                  QDir(m_dir.path()).filePath(QStringLiteral("participants.json")));
}

ParticipantsViewFixture::~ParticipantsViewFixture() = default;

QString ParticipantsViewFixture::noteId() const
{
    return m_note.toString(QUuid::WithoutBraces);
}

void ParticipantsViewFixture::addPeople(const QStringList &names)
{
    for (const QString &n : names)
        m_store->addParticipant(n, m_note);
}

void ParticipantsViewFixture::addCalendarPerson(const QString &name, const QString &email)
{
    // The e-mail address fills both the first and the fourth field.
    m_store->addParticipants({Participant{email, name, false, email, std::nullopt, true}}, m_note);
}

QStringList ParticipantsViewFixture::names() const
{
    QStringList out;
    for (const Participant &p : m_store->participants(m_note))
        out << p.name;
    return out;
}

// The match is exact, the first of several equal names wins, and an unknown name gives an empty
// string.
QString ParticipantsViewFixture::idOf(const QString &name) const
{
    for (const Participant &p : m_store->participants(m_note))
        if (p.name == name)
            return p.id;
    return QString();
}

bool ParticipantsViewFixture::remember(const QStringList &names, const QList<int> &counts)
{
    QList<ParticipantsIndex::Entry> entries;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // A missing count becomes 1, so two names with counts [3] get 3 and 1. Each entry is dated one
    // second before the previous one, which makes the first name the most recent and avoids equal
    // times.
    for (int i = 0; i < names.size(); ++i)
        entries.append({names.at(i), counts.value(i, 1), now.addSecs(-i)});
    return m_index->save(entries);
}

bool ParticipantsViewFixture::promptStored() const
{
    // If no value can be read, the answer is false.
    return m_defaults->boolValue(QStringLiteral("hasShownMeNamePrompt")).valueOr(false);
}
