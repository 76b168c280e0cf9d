#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <vector>

// One earlier Ask-AI chat as the history lists it. Everything is sample text;
// the age is shown as stored and never computed from a date.
struct ChatHistoryItem
{
    QUuid id;
    QString title;
    QString icon;
    QString age;
};

// The chats of one period, most recent first.
struct ChatHistorySection
{
    QUuid id;
    QString title;
    std::vector<ChatHistoryItem> items;
};

namespace ChatHistory {
// The sample sections, made once per process (identifiers included) and never
// changed; safe to read first from several threads.
const std::vector<ChatHistorySection> &samples();

// A row of the home's recent chats: the item, headed by its section's title
// when it opens a section other than the first.
struct Recent
{
    std::optional<QString> group;
    ChatHistoryItem item;
};
std::vector<Recent> buildRecents(const std::vector<ChatHistorySection> &sections);
} // namespace ChatHistory

// The history popover's rows: each section's header, then its chats.
class ChatHistoryModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
public:
    enum Role { IsHeaderRole = Qt::UserRole + 1, TitleRole, ItemIdRole };
    explicit ChatHistoryModel(QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Row
    {
        bool header;
        QString title;
        QUuid id;
    };
    std::vector<Row> m_rows;
};

// The home's recent chats, from the same samples in the same order.
class RecentChatsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
public:
    enum Role { GroupRole = Qt::UserRole + 1, TitleRole, IconRole, AgeRole };
    explicit RecentChatsModel(QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<ChatHistory::Recent> m_rows;
};
