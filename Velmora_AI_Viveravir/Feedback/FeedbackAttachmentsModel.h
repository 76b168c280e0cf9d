#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QUrl>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

// The files attached to a report, in the order added.
class FeedbackAttachmentsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each feedback form has its own")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    struct Attachment
    {
        QUuid id;
        QUrl url;
        bool isVideo = false;
        qint64 sizeBytes = 0;
        bool operator==(const Attachment &) const = default;
    };
    enum Role { AttachmentIdRole = Qt::UserRole + 1, NameRole, IsVideoRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_items.size()); }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Attachment> &items() const { return m_items; }
    bool contains(const QUrl &url) const;
    void append(Attachment attachment);
    // Removes every attachment with that identifier.
    void remove(const QUuid &id);
    void clear();

signals:
    void countChanged();

private:
    QList<Attachment> m_items;
};
