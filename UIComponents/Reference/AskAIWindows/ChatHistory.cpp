/*
 * Holds the sample chat history and flattens it into two list models. The popover's model gives
 * each section title a row of its own, while the home's model attaches the title to a section's
 * first chat through buildRecents(). Both fill their rows in the constructor from the same static
 * samples and do not change them afterwards, so they send no row signals.
 */
#include "AskAIWindows/ChatHistory.h"

namespace ChatHistory {

const std::vector<ChatHistorySection> &samples()
{
    // A function-local static: built once, even when first read on two threads.
    static const std::vector<ChatHistorySection> sections = [] {
        // Each call creates a new id, but the surrounding initializer runs once, so ids stay the
        // same for the whole process.
        auto item = [](const char *title, const char *icon, const char *age) {
            return ChatHistoryItem{QUuid::createUuid(), QString::fromUtf8(title), QString::fromLatin1(icon),
                                   QString::fromUtf8(age)};
        };
        return std::vector<ChatHistorySection>{
            {QUuid::createUuid(), QStringLiteral("Today"),
             {item("Recent action items from meeting notes", "message", "20m"),
              item("Recent meeting action items list", "message", "45m"),
              item("Clarify meeting goals", "doc", "2h"),
              item("Unify Velmora Audit and Recap Design", "doc", "4h"),
              item("Recent Action Items from Meetings", "message", "7h"),
              item("Weekly Design Recap June 1 to 4 2026", "message", "11h"),
              item("New chat", "message", "18h")}},
            {QUuid::createUuid(), QStringLiteral("Last 3 weeks"),
             {item("Developer Feedback on AI Design Workflow", "doc", "5d"),
              item("Extracted recent meeting action items", "message", "2w")}},
            {QUuid::createUuid(), QStringLiteral("February"),
             {item("Sales Tax Report Insights from Maya and Tomas", "message", "Feb 12")}},
        };
    }();
    return sections;
}

// The samples hold 7, 2 and 1 chats, giving ten rows; row 7 carries "Last 3 weeks", row 9 carries
// "February", and the others have no group. A section without chats adds no row, so its title does
// not appear.
std::vector<Recent> buildRecents(const std::vector<ChatHistorySection> &sections)
{
    std::vector<Recent> recents;
    for (std::size_t index = 0; index < sections.size(); ++index) {
        const auto &section = sections[index];
        bool first = true;
        for (const auto &item : section.items) {
            // The first section's title is the list's own header; the test is on
            // the position alone, so an empty first section changes nothing.
            std::optional<QString> group;
            if (first && index != 0)
                group = section.title;
            recents.push_back({group, item});
            // Cleared after the first chat, so the later chats of the section get no group.
            first = false;
        }
    }
    return recents;
}

} // namespace ChatHistory

// Three headers and ten chats make 13 rows, with the headers at rows 0, 8 and 11.
ChatHistoryModel::ChatHistoryModel(QObject *parent) : QAbstractListModel(parent)
{
    for (const auto &section : ChatHistory::samples()) {
        // A header row carries its section's id, so ItemIdRole returns an id for headers too;
        // IsHeaderRole is what tells the two kinds apart.
        m_rows.push_back({true, section.title, section.id});
        for (const auto &item : section.items)
            m_rows.push_back({false, item.title, item.id});
    }
}

int ChatHistoryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ChatHistoryModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // checkIndex() has already rejected rows outside rowCount(), so this access stays within the
    // vector.
    const Row &row = m_rows[std::size_t(index.row())];
    switch (role) {
    case IsHeaderRole: return row.header;
    case Qt::DisplayRole:
    case TitleRole: return row.title;
    case ItemIdRole: return row.id.toString(QUuid::WithoutBraces);
    default: return {};
    }
}

QHash<int, QByteArray> ChatHistoryModel::roleNames() const
{
    return {{IsHeaderRole, "isHeader"}, {TitleRole, "title"}, {ItemIdRole, "itemId"}};
}

RecentChatsModel::RecentChatsModel(QObject *parent)
    : QAbstractListModel(parent), m_rows(ChatHistory::buildRecents(ChatHistory::samples()))
{
}

int RecentChatsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant RecentChatsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto &row = m_rows[std::size_t(index.row())];
    switch (role) {
    // A row without a group yields an empty string, so views test for empty text rather than for
    // an undefined value.
    case GroupRole: return row.group.value_or(QString());
    case Qt::DisplayRole:
    case TitleRole: return row.item.title;
    case IconRole: return row.item.icon;
    case AgeRole: return row.item.age;
    default: return {};
    }
}

QHash<int, QByteArray> RecentChatsModel::roleNames() const
{
    // IconRole is published as "symbol", so delegates must bind to that name and not to "icon".
    return {{GroupRole, "group"}, {TitleRole, "title"}, {IconRole, "symbol"}, {AgeRole, "age"}};
}
