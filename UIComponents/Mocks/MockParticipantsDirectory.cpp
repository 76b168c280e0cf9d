#include "Mocks/MockParticipantsDirectory.h"

MockParticipantsDirectory::MockParticipantsDirectory(QObject *parent) : ParticipantsDirectory(parent) {}

QList<Participant> &MockParticipantsDirectory::listOf(const NoteId &note)
{
    auto it = m_lists.find(keyOf(note));
    if (it == m_lists.end())
        it = m_lists.insert(keyOf(note), {Participant::me(userName())});
    return *it;
}

QList<Participant> MockParticipantsDirectory::participants(const NoteId &note)
{
    return listOf(note);
}

QList<ParticipantsIndex::Entry> MockParticipantsDirectory::suggestions(const QString &typed, const NoteId &note)
{
    QList<ParticipantsIndex::Entry> out;
    const QString t = typed.trimmed();
    for (const ParticipantsIndex::Entry &e : m_remembered) {
        if ((t.isEmpty() || e.name.contains(t, Qt::CaseInsensitive)) && !hasParticipant(e.name, note))
            out << e;
    }
    return out;
}

bool MockParticipantsDirectory::hasParticipant(const QString &name, const NoteId &note)
{
    for (const Participant &p : listOf(note)) {
        if (p.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void MockParticipantsDirectory::addParticipant(const QString &name, const NoteId &note)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    Participant p;
    p.id = QStringLiteral("mock-%1").arg(m_nextId++);
    p.name = trimmed;
    listOf(note).append(p);
    emit participantsChanged();
}

void MockParticipantsDirectory::renameParticipant(const QString &id, const QString &name, const NoteId &note)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    if (id == QLatin1String("me")) {
        saveUserName(trimmed);
        return;
    }
    for (Participant &p : listOf(note)) {
        if (p.id == id)
            p.name = trimmed;
    }
    emit participantsChanged();
}

void MockParticipantsDirectory::removeParticipant(const QString &id, const NoteId &note)
{
    QList<Participant> &list = listOf(note);
    list.removeIf([&](const Participant &p) { return p.id == id && !p.isMe; });
    emit participantsChanged();
}

QString MockParticipantsDirectory::userName() const
{
    return m_userName.trimmed().isEmpty() ? QStringLiteral("Me") : m_userName.trimmed();
}

void MockParticipantsDirectory::saveUserName(const QString &name)
{
    if (name.trimmed().isEmpty())
        return;
    m_userName = name.trimmed();
    for (QList<Participant> &list : m_lists) {
        for (Participant &p : list) {
            if (p.isMe)
                p.name = m_userName;
        }
    }
    emit userNameChanged();
    emit participantsChanged();
    // As in the application: a saved name answers the card.
    dismissNamePrompt();
}

void MockParticipantsDirectory::dismissNamePrompt()
{
    if (m_promptAnswered)
        return;
    m_promptAnswered = true;
    emit namePromptAnsweredChanged();
}

void MockParticipantsDirectory::addPeople(const QString &noteId, const QStringList &names)
{
    const NoteId note = noteId.isEmpty() ? NoteId{} : NoteId{QUuid::fromString(noteId)};
    for (const QString &n : names)
        addParticipant(n, note);
}

QStringList MockParticipantsDirectory::names(const QString &noteId) const
{
    QStringList out;
    for (const Participant &p : m_lists.value(noteId.isEmpty() ? QString() : QUuid::fromString(noteId).toString(QUuid::WithoutBraces)))
        out << p.name;
    return out;
}

void MockParticipantsDirectory::remember(const QStringList &names, const QList<int> &meetingCounts)
{
    for (qsizetype i = 0; i < names.size(); ++i)
        m_remembered.append({names[i], meetingCounts.value(i, 1), {}});
}
