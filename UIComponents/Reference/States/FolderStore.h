#pragma once

#include <QAbstractListModel>
#include <QJsonObject>
#include <QJsonValue>
#include <QDateTime>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

// A folder of the reference build; notes refer to it by `id` alone.
struct Folder
{
    QUuid id;
    QString name;
    qint64 sortIndex = 0;
    QDateTime createdAt;
    QString colorHex;              // RRGGBB, no number sign
    std::optional<QString> symbol; // a symbol name drawn on the tile
    std::optional<QString> emoji;  // shown instead of the symbol when not empty
    std::optional<QString> details;
    bool operator==(const Folder &) const = default;
};

// The reference build's one ordered list of folders, kept in "folders.json"
// (an array of folder objects, keys sorted, dates in whole UTC seconds).
// Every saving change rewrites the whole file atomically; a file that does
// not decode is moved aside, so the first save cannot lose its folders.
class FolderStore : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The mock environment makes it")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { IdRole = Qt::UserRole + 1, NameRole, SortIndexRole, ColorHexRole, SymbolRole, EmojiRole, DetailsRole };

    // What a new folder can be coloured, in the icon picker's order.
    static const QStringList &palette();
    static constexpr const char *defaultColorHex = "B59A5B";
    static constexpr const char *defaultSymbol = "folder.fill";

    struct Dependencies
    {
        std::function<QDateTime()> now;      // the system clock when empty
        QRandomGenerator *random = nullptr;  // the system's source when none
    };

    // Loads `filePath` ("folders.json" in the reference build's data folder).
    explicit FolderStore(QString filePath, QObject *parent = nullptr);
    FolderStore(QString filePath, Dependencies deps, QObject *parent = nullptr);

    const QList<Folder> &folders() const { return m_folders; }
    int count() const { return int(m_folders.size()); }
    QString filePath() const { return m_path; }
    // Where an undecodable file was moved at load.
    std::optional<QString> setAsidePath() const { return m_setAside; }

    std::optional<Folder> folder(const QUuid &id) const;
    // None when the trimmed name is empty.
    std::optional<Folder> createFolder(const QString &name);
    void updateFolder(const Folder &folder);
    Q_INVOKABLE void renameFolder(const QUuid &id, const QString &name);
    void renumberFolders();
    // Offsets are positions in the list; the destination is counted before the move and clamped.
    void moveFolders(QList<int> offsets, int destination);
    // Every folder with this id goes, the rest are renumbered, and the list is saved.
    // (The notes that named it are the caller's to clear first.)
    Q_INVOKABLE void deleteFolder(const QUuid &id);
    Q_INVOKABLE void save();

    // For the gallery's buttons.
    Q_INVOKABLE bool createFolderNamed(const QString &name) { return createFolder(name).has_value(); }
    Q_INVOKABLE void moveUp(int position) { moveFolders({position}, position - 1); }
    Q_INVOKABLE void moveDown(int position) { moveFolders({position}, position + 2); }

    static QJsonObject toJson(const Folder &folder);
    // None when a required key is missing, a type is wrong or a date is not in whole seconds.
    static std::optional<Folder> fromJson(const QJsonValue &value);
    static QByteArray encode(const QList<Folder> &folders);
    static std::optional<QList<Folder>> decode(const QByteArray &json);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();
    // A save failed; the folders stay in memory and the next save tries again.
    void saveFailed(const QString &description);

private:
    void load();
    void setAside();
    void changedRow(int row);

    QString m_path;
    std::function<QDateTime()> m_now;
    QRandomGenerator *m_random;
    QList<Folder> m_folders;
    std::optional<QString> m_setAside;
    bool m_damagedInPlace = false;
};
