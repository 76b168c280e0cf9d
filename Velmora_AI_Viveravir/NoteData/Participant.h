#pragma once

#include "NoteData/DataResult.h"

#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <optional>

// A person attached to a note.
struct Participant
{
    QString id;
    QString name;
    bool isMe = false;
    std::optional<QString> email;
    std::optional<QUrl> photoURL;
    // Never written or read: only true while a calendar attendee is in memory.
    bool isFromCalendar = false;

    // The e-mail lower-cased when it is not empty, else the name lower-cased.
    QString matchKey() const;

    static Participant me(const QString &name);

    QJsonObject toJson() const;
    static DataResult<Participant> fromJson(const QJsonValue &value);

    friend bool operator==(const Participant &a, const Participant &b);
};
