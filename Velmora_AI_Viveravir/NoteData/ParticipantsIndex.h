#pragma once

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

// The application-wide index of names the user has put on notes, with how
// often and how recently each was used; it answers name suggestions. The file
// is the whole state: each call reads it afresh and each change rewrites it.
class ParticipantsIndex
{
public:
    using Clock = std::function<QDateTime()>;

    struct Entry
    {
        QString name;
        qint64 meetingCount = 0;
        QDateTime lastUsedAt;

        friend bool operator==(const Entry &a, const Entry &b)
        {
            return a.name == b.name && a.meetingCount == b.meetingCount && a.lastUsedAt == b.lastUsedAt;
        }
    };

    ParticipantsIndex(QString fileURL, bool seedOnMiss, Clock clock = {});

    QList<Entry> suggestions(const QString &query, int limit, const QSet<QString> &excluding) const;
    void record(const QString &name) const;
    void rename(const QString &from, const QString &to) const;

    QList<Entry> load() const;
    [[nodiscard]] bool save(const QList<Entry> &entries, QString *error = nullptr) const;
    QList<Entry> seedEntries() const;

    // "<Application Support>/VelmoraViveravir/participants_index.json".
    static QString defaultFileURL(const QString &applicationSupportFolder);
    QString fileURL() const { return m_fileURL; }

    // Lower case without the user's locale, composed, for comparing names.
    static QString comparable(const QString &name);

private:
    QDateTime now() const;
    // The file's entries; none when it could not be read (a change must not
    // replace it then). An undecodable file is moved aside and reads as empty.
    std::optional<QList<Entry>> read() const;
    void setAside() const;
    // The index only serves suggestions: a failed write is logged and the caller goes on.
    void saveOrLog(const QList<Entry> &entries) const;

    QString m_fileURL;
    bool m_seedOnMiss;
    Clock m_clock;
};
