#include "FeedbackAttachmentsModel.h"

#include <QFileInfo>
#include <algorithm>

QVariant FeedbackAttachmentsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Attachment &a = m_items.at(index.row());
    switch (role) {
    case AttachmentIdRole: return a.id.toString(QUuid::WithoutBraces);
    case NameRole: return QFileInfo(a.url.path()).fileName();
    case IsVideoRole: return a.isVideo;
    default: return {};
    }
}

QHash<int, QByteArray> FeedbackAttachmentsModel::roleNames() const
{
    return {{AttachmentIdRole, "attachmentId"}, {NameRole, "name"}, {IsVideoRole, "isVideo"}};
}

bool FeedbackAttachmentsModel::contains(const QUrl &url) const
{
    return std::any_of(m_items.cbegin(), m_items.cend(), [&](const Attachment &a) { return a.url == url; });
}

void FeedbackAttachmentsModel::append(Attachment attachment)
{
    const int row = int(m_items.size());
    beginInsertRows({}, row, row);
    m_items.append(std::move(attachment));
    endInsertRows();
    emit countChanged();
}

void FeedbackAttachmentsModel::remove(const QUuid &id)
{
    bool removed = false;
    for (int row = int(m_items.size()) - 1; row >= 0; --row) {
        if (m_items.at(row).id != id)
            continue;
        beginRemoveRows({}, row, row);
        m_items.removeAt(row);
        endRemoveRows();
        removed = true;
    }
    if (removed)
        emit countChanged();
}

void FeedbackAttachmentsModel::clear()
{
    if (m_items.isEmpty())
        return;
    beginRemoveRows({}, 0, int(m_items.size()) - 1);
    m_items.clear();
    endRemoveRows();
    emit countChanged();
}
