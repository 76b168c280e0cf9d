#include "NoteData/ParticipantsIndex.h"

#include "Foundation/LogCategories.h"
#include "NoteData/FileUtil.h"
#include "NoteData/JsonDecoding.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

using namespace JsonDecoding;

ParticipantsIndex::ParticipantsIndex(QString fileURL, bool seedOnMiss, Clock clock)
    : m_fileURL(std::move(fileURL))
    , m_seedOnMiss(seedOnMiss)
    , m_clock(std::move(clock))
{
}

QDateTime ParticipantsIndex::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
}

QString ParticipantsIndex::defaultFileURL(const QString &applicationSupportFolder)
{
    const QString base = applicationSupportFolder.isEmpty() ? QDir::tempPath() : applicationSupportFolder;
    return QDir(base).filePath(QStringLiteral("VelmoraViveravir/participants_index.json"));
}

QString ParticipantsIndex::comparable(const QString &name)
{
    return name.toLower().normalized(QString::NormalizationForm_C);
}

QList<ParticipantsIndex::Entry> ParticipantsIndex::seedEntries() const
{
    const QDateTime t = now();
    return {{QStringLiteral("Maren Tollis"), 4, t.addSecs(-3600)},   {QStringLiteral("Idris Falkenrath"), 3, t.addSecs(-86400)},
            {QStringLiteral("Noa Beskeld"), 3, t.addSecs(-172800)},  {QStringLiteral("Teodor Vasquill"), 2, t.addSecs(-259200)},
            {QStringLiteral("Ysolde Marrin"), 1, t.addSecs(-345600)}, {QStringLiteral("Caspian Oduya"), 1, t.addSecs(-432000)}};
}

QList<ParticipantsIndex::Entry> ParticipantsIndex::load() const
{
    return read().value_or(QList<Entry>());
}

std::optional<QList<ParticipantsIndex::Entry>> ParticipantsIndex::read() const
{
    if (!QFileInfo::exists(m_fileURL)) {
        if (!m_seedOnMiss)
            return QList<Entry>();
        const auto seeds = seedEntries();
        saveOrLog(seeds);
        return seeds;
    }
    const auto bytes = FileUtil::readAll(m_fileURL);
    if (!bytes)
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(*bytes);
    const auto undecodable = [this] {
        setAside();
        return QList<Entry>();
    };
    if (!doc.isObject() || !doc.object().value(QStringLiteral("participants")).isArray())
        return undecodable();
    QList<Entry> entries;
    for (const QJsonValue &v : doc.object().value(QStringLiteral("participants")).toArray()) {
        if (!v.isObject())
            return undecodable();
        const QJsonObject o = v.toObject();
        const auto name = requiredString(o, QStringLiteral("name"));
        const auto count = requiredInteger(o, QStringLiteral("meetingCount"));
        const auto used = requiredDate(o, QStringLiteral("lastUsedAt"));
        if (!name || !count || !used)
            return undecodable();
        entries.append({*name, *count, *used});
    }
    return entries;
}

void ParticipantsIndex::setAside() const
{
    // The names of a damaged file stay on disk; the next change starts a new one.
    const QString aside = m_fileURL + QStringLiteral(".corrupt-") + now().toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    if (QFile::rename(m_fileURL, aside)) {
        qCInfo(lcNotes).noquote() << QStringLiteral("[ParticipantsIndex] participants_index.json undecodable, moved aside to %1").arg(aside);
        // An empty index takes its place: the file existed, so a later
        // call must not take the gap for a first run and seed sample people.
        saveOrLog({});
    } else
        qCInfo(lcNotes).noquote() << QStringLiteral("[ParticipantsIndex] participants_index.json undecodable and could not be moved aside: %1").arg(m_fileURL);
}

bool ParticipantsIndex::save(const QList<Entry> &entries, QString *error) const
{
    const auto folder = FileUtil::makeOwnerOnlyPath(QFileInfo(m_fileURL).absolutePath());
    if (!folder) {
        if (error)
            *error = folder.error().description;
        return false;
    }
    QJsonArray array;
    for (const Entry &e : entries)
        array.append(QJsonObject{{QStringLiteral("lastUsedAt"), isoDateText(e.lastUsedAt)},
                                 {QStringLiteral("meetingCount"), e.meetingCount},
                                 {QStringLiteral("name"), e.name}});
    const auto written = FileUtil::writeAtomically(m_fileURL, QJsonDocument(QJsonObject{{QStringLiteral("participants"), array}}).toJson());
    if (!written && error)
        *error = written.error().description;
    return written.ok();
}

void ParticipantsIndex::saveOrLog(const QList<Entry> &entries) const
{
    QString error;
    if (!save(entries, &error))
        qCWarning(lcNotes).noquote() << QStringLiteral("[ParticipantsIndex] failed to write participants_index.json: ") + error;
}

QList<ParticipantsIndex::Entry> ParticipantsIndex::suggestions(const QString &query, int limit, const QSet<QString> &excluding) const
{
    const QString q = comparable(query.trimmed());
    if (q.isEmpty())
        return {};
    QSet<QString> excluded;
    for (const QString &name : excluding)
        excluded.insert(comparable(name));
    QList<Entry> kept;
    for (const Entry &e : load()) {
        const QString name = comparable(e.name);
        // A prefix of whole characters: "e" does not match the start of "e" + combining accent.
        const bool prefix = name.startsWith(q) && (name.size() == q.size() || name.at(q.size()).category() != QChar::Mark_NonSpacing);
        if (prefix && !excluded.contains(name))
            kept.append(e);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const Entry &a, const Entry &b) {
        if (a.meetingCount != b.meetingCount)
            return a.meetingCount > b.meetingCount;
        return a.lastUsedAt > b.lastUsedAt;
    });
    return kept.mid(0, std::max(0, limit));
}

void ParticipantsIndex::record(const QString &name) const
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    const auto read = this->read();
    if (!read)
        return;
    QList<Entry> entries = *read;
    const QString key = comparable(trimmed);
    for (Entry &e : entries) {
        if (comparable(e.name) == key) {
            if (e.meetingCount < std::numeric_limits<qint64>::max())
                ++e.meetingCount;
            e.lastUsedAt = now();
            saveOrLog(entries);
            return;
        }
    }
    entries.append({trimmed, 1, now()});
    saveOrLog(entries);
}

void ParticipantsIndex::rename(const QString &from, const QString &to) const
{
    const QString oldName = from.trimmed();
    const QString newName = to.trimmed();
    if (oldName.isEmpty() || newName.isEmpty() || comparable(oldName) == comparable(newName))
        return;
    const auto read = this->read();
    if (!read)
        return;
    QList<Entry> entries = *read;
    const QString key = comparable(oldName);
    for (Entry &e : entries) {
        if (comparable(e.name) == key) {
            e.name = newName;
            e.lastUsedAt = now();
            saveOrLog(entries);
            return;
        }
    }
}
