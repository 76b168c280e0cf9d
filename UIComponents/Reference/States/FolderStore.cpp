/*
 * Keeps an ordered list of folders as a flat Qt list model and mirrors it to one JSON file. The
 * constructor loads and sorts the file; afterwards each edit changes the list in memory, tells the
 * views, then saves the whole list. Row order is the folder order, and moves and deletes renumber
 * sortIndex to match it. A file that cannot be decoded is renamed aside, and saving is refused
 * while that rename keeps failing.
 */
#include "States/FolderStore.h"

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

namespace {

// The file holds ids in upper case while data() hands them out in lower case, so compare ids as
// QUuid, not as text.
QString uuidText(const QUuid &id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

} // namespace

const QStringList &FolderStore::palette()
{
    // createFolder() picks one of these at random, so the list must not become empty.
    static const QStringList colors{
        QStringLiteral("9AA0A6"), QStringLiteral("3C4043"), QStringLiteral("A78BFA"), QStringLiteral("3B82F6"),
        QStringLiteral("6E8B3D"), QStringLiteral("B59A5B"), QStringLiteral("E8833A"), QStringLiteral("E5484D"),
    };
    return colors;
}

FolderStore::FolderStore(QString filePath, QObject *parent) : FolderStore(std::move(filePath), Dependencies{}, parent) {}

FolderStore::FolderStore(QString filePath, Dependencies deps, QObject *parent)
    : QAbstractListModel(parent), m_path(std::move(filePath)),
      m_now(deps.now ? std::move(deps.now) : [] { return QDateTime::currentDateTimeUtc(); }),
      m_random(deps.random ? deps.random : QRandomGenerator::system())
{
    // Loading may set a damaged file aside, which needs the path and the clock, so both are
    // initialised first. No view can be attached yet, so the list is filled without model signals.
    load();
}

QJsonObject FolderStore::toJson(const Folder &f)
{
    QJsonObject o{
        {QStringLiteral("id"), uuidText(f.id)},
        {QStringLiteral("name"), f.name},
        {QStringLiteral("sortIndex"), f.sortIndex},
        {QStringLiteral("createdAt"), isoDateText(f.createdAt)},
        {QStringLiteral("colorHex"), f.colorHex},
    };
    // Unset optional fields leave their key out. A folder saved without a symbol does not come
    // back that way, because fromJson() fills in the default one.
    if (f.symbol)
        o.insert(QStringLiteral("symbol"), *f.symbol);
    if (f.emoji)
        o.insert(QStringLiteral("emoji"), *f.emoji);
    if (f.details)
        o.insert(QStringLiteral("details"), *f.details);
    return o;
}

std::optional<Folder> FolderStore::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    const auto id = requiredString(o, QStringLiteral("id"));
    const auto name = requiredString(o, QStringLiteral("name"));
    const auto sortIndex = requiredInteger(o, QStringLiteral("sortIndex"));
    const auto createdAt = optionalDate(o, QStringLiteral("createdAt"));
    const auto color = optionalString(o, QStringLiteral("colorHex"));
    const auto symbol = optionalString(o, QStringLiteral("symbol"));
    const auto emoji = optionalString(o, QStringLiteral("emoji"));
    const auto details = optionalString(o, QStringLiteral("details"));
    // The optional fields are nested: an empty outer value rejects the folder, while an empty
    // inner one takes a default below or, for emoji and details, stays empty.
    if (!id || !name || !sortIndex || !createdAt || !color || !symbol || !emoji || !details)
        return std::nullopt;
    const QUuid uuid = QUuid::fromString(*id);
    // Text that is no UUID parses to the null id, which is refused too.
    if (uuid.isNull())
        return std::nullopt;
    Folder f;
    f.id = uuid;
    f.name = *name;
    f.sortIndex = *sortIndex;
    f.createdAt = createdAt->value_or(QDateTime::fromSecsSinceEpoch(0, Qt::UTC));
    f.colorHex = color->value_or(QString::fromLatin1(defaultColorHex));
    f.symbol = symbol->value_or(QString::fromLatin1(defaultSymbol));
    f.emoji = *emoji;
    f.details = *details;
    return f;
}

QByteArray FolderStore::encode(const QList<Folder> &folders)
{
    QJsonArray array;
    for (const Folder &f : folders)
        array.append(toJson(f));
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

std::optional<QList<Folder>> FolderStore::decode(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return std::nullopt;
    QList<Folder> folders;
    for (const QJsonValue &v : doc.array()) {
        auto f = fromJson(v);
        // One bad entry fails the whole file. Skipping it instead would lose that folder for good
        // at the next save.
        if (!f)
            return std::nullopt;
        folders.append(std::move(*f));
    }
    return folders;
}

void FolderStore::load()
{
    // With no file yet the store starts empty, and nothing is written until the first edit.
    if (!QFileInfo::exists(m_path))
        return;
    const auto bytes = FileUtil::readAll(m_path);
    if (!bytes)
        return;
    auto decoded = decode(*bytes);
    if (!decoded) {
        qInfo().noquote() << QStringLiteral("[FolderStore] failed to decode folders.json");
        setAside();
        return;
    }
    // The stored indexes stay as they are until a move or a delete renumbers them.
    std::stable_sort(decoded->begin(), decoded->end(),
                     [](const Folder &a, const Folder &b) { return a.sortIndex < b.sortIndex; });
    // The sort is stable, so folders with equal indexes keep their order from the file.
    m_folders = std::move(*decoded);
}

void FolderStore::setAside()
{
    // The next save writes a new list; the damaged one stays beside it.
    const QString aside = m_path + QStringLiteral(".corrupt-") + m_now().toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    // QFile::rename does not replace an existing file, so an earlier copy of the same name
    // survives and the move counts as failed. The flag then makes save() try again.
    m_damagedInPlace = !QFile::rename(m_path, aside);
    if (!m_damagedInPlace) {
        m_setAside = aside;
        qInfo().noquote() << QStringLiteral("[FolderStore] moved the undecodable folders.json aside to %1").arg(aside);
    } else {
        qInfo().noquote() << QStringLiteral("[FolderStore] could not move the undecodable folders.json aside: %1").arg(m_path);
    }
}

// Callers have already changed the list, so a failed write leaves the edit in memory and reports
// through saveFailed. The next successful save writes it along with everything else.
void FolderStore::save()
{
    const auto fail = [this](const QString &description) {
        qInfo().noquote() << QStringLiteral("[FolderStore] failed to write folders.json at %1: %2").arg(m_path, description);
        emit saveFailed(description);
    };
    // A damaged file that could not be moved aside is never written over.
    if (m_damagedInPlace) {
        // Retries the move, since what blocked it at load may be gone; success clears the flag and
        // the save goes on.
        setAside();
        if (m_damagedInPlace)
            return fail(QStringLiteral("the undecodable file could not be moved aside"));
    }
    const auto folder = FileUtil::makeOwnerOnlyPath(QFileInfo(m_path).absolutePath());
    if (!folder)
        return fail(folder.error().description);
    const auto written = FileUtil::writeAtomically(m_path, encode(m_folders));
    if (!written)
        fail(written.error().description);
}

std::optional<Folder> FolderStore::folder(const QUuid &id) const
{
    for (const Folder &f : m_folders)
        if (f.id == id)
            return f;
    return std::nullopt;
}

std::optional<Folder> FolderStore::createFolder(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    qint64 next = 0;
    // Uses the highest index plus one, not the count, because loaded indexes may have gaps: 0, 2
    // and 7 give 8, where the count of 3 would sort the new folder before 7 on the next load.
    if (!m_folders.isEmpty())
        next = std::max_element(m_folders.cbegin(), m_folders.cend(), [](const Folder &a, const Folder &b) {
                   return a.sortIndex < b.sortIndex;
               })->sortIndex + 1;
    Folder f;
    f.id = QUuid::createUuid();
    f.name = trimmed;
    f.sortIndex = next;
    f.createdAt = m_now().toUTC();
    // The upper bound is exclusive, so eight colours give positions 0 to 7.
    f.colorHex = palette().at(int(m_random->bounded(quint32(palette().size()))));
    f.symbol = QString::fromLatin1(defaultSymbol);
    const int row = count();
    beginInsertRows({}, row, row);
    m_folders.append(f);
    endInsertRows();
    emit countChanged();
    save();
    return f;
}

void FolderStore::changedRow(int row)
{
    const QModelIndex i = index(row);
    emit dataChanged(i, i);
}

// Replaces the first folder with this id, sortIndex included, but does not move its row; a changed
// index affects the order only at the next load. An unknown id changes and saves nothing.
void FolderStore::updateFolder(const Folder &folder)
{
    for (int i = 0; i < count(); ++i)
        if (m_folders[i].id == folder.id) {
            m_folders[i] = folder;
            changedRow(i);
            save();
            return;
        }
}

void FolderStore::renameFolder(const QUuid &id, const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    for (int i = 0; i < count(); ++i)
        if (m_folders[i].id == id) {
            m_folders[i].name = trimmed;
            changedRow(i);
            save();
            return;
        }
}

// Makes each sortIndex equal its row and signals just the rows that differ. After deleting row 1
// of four, 0, 2, 3 becomes 0, 1, 2 and two rows are reported.
void FolderStore::renumberFolders()
{
    for (int i = 0; i < count(); ++i)
        if (m_folders[i].sortIndex != i) {
            m_folders[i].sortIndex = i;
            changedRow(i);
        }
}

// The destination is a row in the list as it stood before the move. With A B C D E, offsets 1 and
// 3 and destination 4, two moved rows lie before it, so B and D go in at 4 - 2 = 2, giving A C B D
// E.
void FolderStore::moveFolders(QList<int> offsets, int destination)
{
    // Sorting comes first because std::unique drops only neighbouring duplicates, and the removal
    // below relies on ascending offsets.
    std::sort(offsets.begin(), offsets.end());
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    offsets.erase(std::remove_if(offsets.begin(), offsets.end(), [this](int o) { return o < 0 || o >= count(); }),
                  offsets.end());
    QList<Folder> moved;
    for (int o : offsets)
        moved.append(m_folders.at(o));
    const int before = int(std::count_if(offsets.cbegin(), offsets.cend(), [&](int o) { return o < destination; }));
    // Removes from the highest row down, so the offsets still to come keep pointing at the right
    // folders. Each row gets its own signal pair, as the rows need not be adjacent.
    for (auto it = offsets.crbegin(); it != offsets.crend(); ++it) {
        beginRemoveRows({}, *it, *it);
        m_folders.removeAt(*it);
        endRemoveRows();
    }
    // The clamp turns a destination past the end into an append and a negative one into row 0.
    const int at = std::clamp(destination - before, 0, count());
    if (!moved.isEmpty()) {
        beginInsertRows({}, at, at + int(moved.size()) - 1);
        for (int i = 0; i < moved.size(); ++i)
            m_folders.insert(at + i, moved.at(i));
        endInsertRows();
    }
    renumberFolders();
    save();
}

void FolderStore::deleteFolder(const QUuid &id)
{
    // Goes backwards so a removal does not shift rows still to be checked; it does not stop at the
    // first match, as decoding accepts repeated ids.
    for (int i = count() - 1; i >= 0; --i)
        if (m_folders[i].id == id) {
            beginRemoveRows({}, i, i);
            m_folders.removeAt(i);
            endRemoveRows();
        }
    emit countChanged();
    renumberFolders();
    save();
}

// A flat list has no children, so any valid parent reports zero rows.
int FolderStore::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }

QVariant FolderStore::data(const QModelIndex &index, int role) const
{
    // Rejects invalid, out-of-range and foreign indexes before the row is used.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Folder &f = m_folders.at(index.row());
    switch (role) {
    case IdRole: return f.id.toString(QUuid::WithoutBraces);
    case Qt::DisplayRole:
    case NameRole: return f.name;
    case SortIndexRole: return f.sortIndex;
    case ColorHexRole: return f.colorHex;
    case SymbolRole: return f.symbol.value_or(QString());
    case EmojiRole: return f.emoji.value_or(QString());
    case DetailsRole: return f.details.value_or(QString());
    }
    return {};
}

QHash<int, QByteArray> FolderStore::roleNames() const
{
    return {{IdRole, "folderId"},       {NameRole, "name"},   {SortIndexRole, "sortIndex"}, {ColorHexRole, "colorHex"},
            {SymbolRole, "symbol"},     {EmojiRole, "emoji"}, {DetailsRole, "details"}};
}
