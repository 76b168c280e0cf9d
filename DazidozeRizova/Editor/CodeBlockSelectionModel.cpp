/*
 * Serves the code blocks to QML as a flat list model. setBlocks compares the ids of the new list
 * with the stored ones in order: equal ids lead to a dataChanged signal for each row that differs,
 * anything else to removing and inserting all rows. data and copy read that same stored list by
 * row.
 */
#include "CodeBlockSelectionModel.h"

#include <QClipboard>
#include <QGuiApplication>

namespace DazidozeRizova {

QVariant CodeBlockSelectionModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= blocks.size())
        return {};
    const CodeBlockSelection &b = blocks[index.row()];
    switch (role) {
    case IdRole:
        return b.id;
    case RectRole:
        return b.rect;
    case LanguageRole:
        return b.language.value_or(QString());
    case LanguageLabelRole:
        return b.language ? b.language->toUpper() : QString();
    case CodeRole:
        return b.code;
    default:
        return {};
    }
}

QHash<int, QByteArray> CodeBlockSelectionModel::roleNames() const
{
    return {{IdRole, "blockId"}, {RectRole, "rect"}, {LanguageRole, "language"}, {LanguageLabelRole, "languageLabel"},
            {CodeRole, "code"}};
}

void CodeBlockSelectionModel::setBlocks(const QList<CodeBlockSelection> &next)
{
    // Same blocks by identity: update in place; otherwise the rows change.
    bool sameIds = next.size() == blocks.size();
    for (qsizetype i = 0; sameIds && i < next.size(); ++i)
        sameIds = next[i].id == blocks[i].id;
    if (sameIds) {
        for (qsizetype i = 0; i < next.size(); ++i) {
            if (next[i] == blocks[i])
                continue;
            blocks[i] = next[i];
            // IdRole is left out because this branch runs only when the ids match row by row.
            emit dataChanged(index(int(i)), index(int(i)), {RectRole, LanguageRole, LanguageLabelRole, CodeRole});
        }
        return;
    }
    // Each half is skipped for an empty list, since its row range would run from 0 to -1.
    if (!blocks.isEmpty()) {
        beginRemoveRows({}, 0, int(blocks.size()) - 1);
        blocks.clear();
        endRemoveRows();
    }
    if (!next.isEmpty()) {
        beginInsertRows({}, 0, int(next.size()) - 1);
        blocks = next;
        endInsertRows();
    }
}

void CodeBlockSelectionModel::copy(int row) const
{
    // A row outside the current list leaves the clipboard as it was.
    if (row >= 0 && row < blocks.size())
        QGuiApplication::clipboard()->setText(blocks[row].code);
}

} // namespace DazidozeRizova
