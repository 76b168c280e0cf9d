#pragma once

#include "NoteData/Participant.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class ParticipantsBinding;

// People as list rows: the whole list, the people whose name holds a search
// text, or the first few. Changes arrive as row insertions, removals and
// data changes, never as a reset.
class ParticipantRowsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the participants view models")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        IsMeRole,
        EmailRole,
        PhotoUrlRole,
        IsFromCalendarRole,
    };

    explicit ParticipantRowsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return static_cast<int>(m_rows.size()); }
    const QList<Participant> &rows() const { return m_rows; }

    // Brings the rows to `people` with the fewest row signals.
    void sync(const QList<Participant> &people);

signals:
    void countChanged();

private:
    QList<Participant> m_rows;
};
