#include "NoteData/ParticipantsStore.h"
#include "Foundation/LogCategories.h"

#include "NoteData/FileUtil.h"
#include "NoteData/Note.h"
#include "NoteData/UserNameStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

void log(const QString &line)
{
    qCInfo(lcNotes).noquote() << line;
}

} // namespace

ParticipantsStore::ParticipantsStore(UserNameStore &userNameStore, ParticipantsIndex &index, QString filePath, Clock clock,
                                     QObject *parent)
    : ParticipantsDirectory(parent)
    , m_userNameStore(userNameStore)
    , m_index(index)
    , m_filePath(std::move(filePath))
    , m_clock(std::move(clock))
{
    m_liveSession = {meEntry()};
    load();
    connect(this, &ParticipantsStore::byNoteIdChanged, this, &ParticipantsDirectory::participantsChanged);
    connect(this, &ParticipantsStore::liveSessionChanged, this, &ParticipantsDirectory::participantsChanged);
    connect(&m_userNameStore, &UserNameStore::displayNameChanged, this, &ParticipantsDirectory::userNameChanged);
    connect(&m_userNameStore, &UserNameStore::hasShownPromptChanged, this,
            &ParticipantsDirectory::namePromptAnsweredChanged);
}

QString ParticipantsStore::userName() const
{
    return m_userNameStore.resolvedName();
}

bool ParticipantsStore::namePromptAnswered() const
{
    return m_userNameStore.hasShownPrompt();
}

void ParticipantsStore::saveUserName(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    m_userNameStore.setDisplayName(trimmed);
    renameMe(trimmed);
}

void ParticipantsStore::dismissNamePrompt()
{
    m_userNameStore.markPromptShown();
}

Participant ParticipantsStore::meEntry() const
{
    return Participant::me(m_userNameStore.resolvedName());
}

namespace {

// What a participants file holds, read entry by entry: one wrong entry or
// note costs only itself.
struct ReadParticipants
{
    bool readable = false; // a JSON object at all
    QMap<QUuid, QList<Participant>> byNoteId;
    int skipped = 0;
};

ReadParticipants readParticipants(const QByteArray &bytes, const QString &fileName)
{
    ReadParticipants out;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    if (!doc.isObject())
        return out;
    out.readable = true;
    const QJsonObject o = doc.object();
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QUuid id = parseUuid(it.key());
        if (id.isNull())
            continue;
        if (!it.value().isArray()) {
            ++out.skipped;
            log(QStringLiteral("[ParticipantsStore] %1: the participants of note %2 are not a list; skipped").arg(fileName, it.key()));
            continue;
        }
        QList<Participant> list;
        const QJsonArray entries = it.value().toArray();
        for (qsizetype i = 0; i < entries.size(); ++i) {
            auto p = Participant::fromJson(entries.at(i));
            if (!p) {
                ++out.skipped;
                log(QStringLiteral("[ParticipantsStore] %1: participant %2 of note %3 skipped: %4")
                        .arg(fileName).arg(i).arg(it.key(), p.error().description));
                continue;
            }
            list.append(*p);
        }
        out.byNoteId.insert(id, list);
    }
    return out;
}

QString stamp(const QDateTime &now) { return now.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")); }

} // namespace

void ParticipantsStore::load()
{
    const QDateTime now = m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
    if (QFileInfo::exists(m_filePath)) {
        const auto bytes = FileUtil::readAll(m_filePath);
        const ReadParticipants read = bytes ? readParticipants(*bytes, QFileInfo(m_filePath).fileName()) : ReadParticipants{};
        if (read.readable) {
            m_byNoteId = read.byNoteId;
            // The next save drops what was skipped: a copy keeps it.
            if (read.skipped > 0 && !QFile::copy(m_filePath, m_filePath + QStringLiteral(".skipped-") + stamp(now)))
                log(QStringLiteral("[ParticipantsStore] could not keep a copy of participants.json beside it"));
        } else {
            // Keep the people of an unreadable file: the next save would replace it.
            const QString aside = m_filePath + QStringLiteral(".corrupt-") + stamp(now);
            if (QFile::rename(m_filePath, aside))
                log(QStringLiteral("[ParticipantsStore] participants.json unreadable, moved aside to %1").arg(aside));
            else
                log(QStringLiteral("[ParticipantsStore] participants.json unreadable and could not be moved aside: %1").arg(m_filePath));
        }
    }
    mergeSetAsideFiles();
}

void ParticipantsStore::mergeSetAsideFiles()
{
    // A file moved aside still holds people the current file lacks: they
    // come back before anything is saved over them. A merged file is kept,
    // renamed, so it is not merged twice.
    const QFileInfo main(m_filePath);
    const QStringList asides = QDir(main.absolutePath()).entryList({main.fileName() + QStringLiteral(".corrupt-*")}, QDir::Files, QDir::Name);
    QStringList merged;
    for (const QString &name : asides) {
        if (name.endsWith(QLatin1String(".merged")))
            continue;
        const QString path = QDir(main.absolutePath()).filePath(name);
        const auto bytes = FileUtil::readAll(path);
        const ReadParticipants read = bytes ? readParticipants(*bytes, name) : ReadParticipants{};
        if (!read.readable)
            continue;
        int notes = 0;
        for (auto it = read.byNoteId.cbegin(); it != read.byNoteId.cend(); ++it)
            if (!m_byNoteId.contains(it.key())) {
                m_byNoteId.insert(it.key(), it.value());
                ++notes;
            }
        log(QStringLiteral("[ParticipantsStore] merged the participants of %1 notes from %2").arg(notes).arg(name));
        merged.append(path);
    }
    if (merged.isEmpty() || !save())
        return;
    for (const QString &path : merged)
        QFile::rename(path, path + QStringLiteral(".merged"));
}

bool ParticipantsStore::save()
{
    QJsonObject o;
    for (auto it = m_byNoteId.begin(); it != m_byNoteId.end(); ++it) {
        QJsonArray list;
        for (const Participant &p : it.value())
            list.append(p.toJson());
        o.insert(uuidText(it.key()), list);
    }
    (void)FileUtil::makeOwnerOnlyPath(QFileInfo(m_filePath).absolutePath());
    const auto written = FileUtil::writeAtomically(m_filePath, QJsonDocument(o).toJson(QJsonDocument::Compact));
    if (!written) {
        log(QStringLiteral("[ParticipantsStore] failed to write participants.json: %1").arg(written.error().description));
        return false;
    }
    return true;
}

QList<Participant> ParticipantsStore::participants(const NoteId &note)
{
    if (!note)
        return m_liveSession;
    const auto it = m_byNoteId.constFind(*note);
    if (it != m_byNoteId.constEnd())
        return *it;
    const QList<Participant> fresh{meEntry()};
    m_byNoteId.insert(*note, fresh);
    emit byNoteIdChanged();
    return fresh;
}

void ParticipantsStore::edit(const NoteId &note, const std::function<void(QList<Participant> &)> &change)
{
    if (!note) {
        change(m_liveSession);
        emit liveSessionChanged();
        return;
    }
    QList<Participant> list = m_byNoteId.contains(*note) ? m_byNoteId.value(*note) : QList<Participant>{meEntry()};
    change(list);
    m_byNoteId.insert(*note, list);
    emit byNoteIdChanged();
    save();
}

QList<ParticipantsIndex::Entry> ParticipantsStore::suggestions(const QString &typed, const NoteId &note)
{
    QSet<QString> excluded;
    for (const Participant &p : participants(note))
        excluded.insert(p.name);
    excluded.insert(m_userNameStore.resolvedName());
    return m_index.suggestions(typed, 5, excluded);
}

bool ParticipantsStore::hasParticipant(const QString &name, const NoteId &note)
{
    const QString key = name.trimmed().toLower();
    if (key.isEmpty())
        return false;
    for (const Participant &p : participants(note))
        if (p.name.toLower() == key)
            return true;
    return false;
}

void ParticipantsStore::addParticipant(const QString &name, const NoteId &note)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || hasParticipant(trimmed, note))
        return;
    const Participant added{uuidText(QUuid::createUuid()), trimmed, false, std::nullopt, std::nullopt, false};
    edit(note, [&](QList<Participant> &list) { list.append(added); });
    m_index.record(trimmed);
}

void ParticipantsStore::renameParticipant(const QString &id, const QString &name, const NoteId &note)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    if (id == QLatin1String("me")) {
        m_userNameStore.setDisplayName(trimmed);
        renameMe(trimmed);
        return;
    }
    std::optional<QString> former;
    edit(note, [&](QList<Participant> &list) {
        for (Participant &p : list) {
            if (p.id == id) {
                former = p.name;
                p.name = trimmed;
                break;
            }
        }
    });
    if (former && former->toLower() != trimmed.toLower())
        m_index.rename(*former, trimmed);
}

void ParticipantsStore::renameMe(const QString &name)
{
    auto renameIn = [&](QList<Participant> &list) {
        for (Participant &p : list) {
            if (p.isMe) {
                p.name = name;
                return;
            }
        }
    };
    renameIn(m_liveSession);
    for (auto it = m_byNoteId.begin(); it != m_byNoteId.end(); ++it)
        renameIn(it.value());
    emit liveSessionChanged();
    emit byNoteIdChanged();
    save();
}

void ParticipantsStore::removeParticipant(const QString &id, const NoteId &note)
{
    edit(note, [&](QList<Participant> &list) { list.removeIf([&](const Participant &p) { return p.id == id; }); });
}

QList<Participant> ParticipantsStore::participants(const CalendarLink::CalendarEvent &event)
{
    QList<Participant> list;
    for (const auto &a : event.attendees) {
        if (a.isSelf)
            continue;
        list.append(Participant{a.email, a.resolvedName(), false, a.email, a.photoURL, true});
    }
    return list;
}

void ParticipantsStore::addParticipants(const QList<Participant> &incoming, const NoteId &note)
{
    edit(note, [&](QList<Participant> &list) {
        for (const Participant &in : incoming) {
            const QString key = in.matchKey();
            auto it = std::find_if(list.begin(), list.end(), [&](const Participant &p) { return !p.isMe && p.matchKey() == key; });
            if (it == list.end()) {
                list.append(in);
                continue;
            }
            it->name = in.name;
            if (in.email)
                it->email = in.email;
            if (in.photoURL)
                it->photoURL = in.photoURL;
            it->isFromCalendar = true;
        }
    });
}

void ParticipantsStore::beginLiveSession(const CalendarLink::CalendarEvent &event)
{
    QString name = m_userNameStore.displayName().trimmed();
    if (name.isEmpty()) {
        for (const auto &a : event.attendees) {
            if (a.isSelf) {
                if (a.displayName && !a.displayName->trimmed().isEmpty())
                    name = *a.displayName;
                break;
            }
        }
    }
    if (name.isEmpty())
        name = m_userNameStore.resolvedName();
    m_liveSession = QList<Participant>{Participant::me(name)} + participants(event);
    emit liveSessionChanged();
}

void ParticipantsStore::commitLiveSession(const QUuid &note)
{
    m_byNoteId.insert(note, m_liveSession);
    m_liveSession = {meEntry()};
    emit byNoteIdChanged();
    emit liveSessionChanged();
    save();
}

QString ParticipantsStore::promptBlock(const NoteId &note)
{
    QStringList lines;
    for (const Participant &p : participants(note))
        lines.append(QStringLiteral("- ") + p.name + (p.isMe ? QStringLiteral(" (the user)") : QString()));
    if (lines.isEmpty())
        return QString();
    return QStringLiteral("Participants in this meeting:\n") + lines.join(QLatin1Char('\n'));
}
