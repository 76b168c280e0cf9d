#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QUrl>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

// The image files attached to a report, in the order added.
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
        qint64 sizeBytes = 0; // 0 when the size could not be read
        bool operator==(const Attachment &) const = default;
    };
    enum Role { AttachmentIdRole = Qt::UserRole + 1, NameRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_items.size()); }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Attachment> &items() const { return m_items; }
    bool contains(const QUrl &url) const;
    void append(Attachment attachment);
    // Removes every attachment with that identifier.
    void remove(const QUuid &id);

signals:
    void countChanged();

private:
    QList<Attachment> m_items;
};
