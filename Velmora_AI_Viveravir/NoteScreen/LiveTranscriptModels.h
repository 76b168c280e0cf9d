#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One side that is talking right now, with the words heard so far.
struct SpeakingIndicator
{
    enum class Speaker { me, them };
    Speaker id = Speaker::them;
    QString name;
    bool isMe = false;
    QString text;
    friend bool operator==(const SpeakingIndicator &, const SpeakingIndicator &) = default;

    // Nothing while paused; the other side first when both speak.
    static QList<SpeakingIndicator> build(bool paused, bool themSpeaking, const QString &themText, bool meSpeaking,
                                          const QString &meText, const QString &myName);
};

// The speaking bubbles of the live transcript, one row per side.
class SpeakingIndicatorsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Speaking indicators belong to a note page")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // The texts of the rows joined: a change means the live text moved.
    Q_PROPERTY(QString textsKey READ textsKey NOTIFY textsKeyChanged)
public:
    enum Role { SpeakerRole = Qt::UserRole + 1, NameRole, IsMeRole, TextRole };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_rows.size()); }
    QString textsKey() const;
    const QList<SpeakingIndicator> &rows() const { return m_rows; }
    void setRows(const QList<SpeakingIndicator> &rows);

signals:
    void countChanged();
    void textsKeyChanged();

private:
    QList<SpeakingIndicator> m_rows;
};

// Whether the live transcript follows its newest line: it does while the
// reader stays within 160 of the end, keeps doing so while content grows
// below, and stops when the reader moves up without new content.
class LiveTranscriptFollower : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool pinnedToBottom READ pinnedToBottom NOTIFY pinnedToBottomChanged)
public:
    static constexpr double pinDistance = 160;
    using QObject::QObject;

    bool pinnedToBottom() const { return m_pinned; }
    // distance: from the bottom of the visible area to the end of the content.
    Q_INVOKABLE void reportMetrics(double distance, double contentHeight);

signals:
    void pinnedToBottomChanged();

private:
    bool m_pinned = true;
    bool m_hasMetrics = false;
    double m_distance = 0;
    double m_contentHeight = 0;
};
