#include "NoteData/Participant.h"

#include "NoteData/JsonDecoding.h"
#include "NoteData/Transcript.h"

using namespace JsonDecoding;

QString Participant::matchKey() const
{
    if (email && !email->isEmpty())
        return email->toLower();
    return name.toLower();
}

Participant Participant::me(const QString &name)
{
    return Participant{QStringLiteral("me"), name, true, std::nullopt, std::nullopt, false};
}

QJsonObject Participant::toJson() const
{
    QJsonObject o{{QStringLiteral("id"), id}, {QStringLiteral("name"), name}, {QStringLiteral("isMe"), isMe}};
    if (email)
        o.insert(QStringLiteral("email"), *email);
    if (photoURL)
        o.insert(QStringLiteral("photoURL"), photoURL->toString(QUrl::FullyEncoded));
    return o;
}

DataResult<Participant> Participant::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return typeMismatch(QStringLiteral("participant"), QStringLiteral("an object"));
    const QJsonObject o = value.toObject();
    const auto id = requiredString(o, QStringLiteral("id"));
    if (!id)
        return id.error();
    const auto name = requiredString(o, QStringLiteral("name"));
    if (!name)
        return name.error();
    const auto isMe = requiredBool(o, QStringLiteral("isMe"));
    if (!isMe)
        return isMe.error();
    const auto email = optionalString(o, QStringLiteral("email"));
    if (!email)
        return email.error();
    const auto photo = optionalString(o, QStringLiteral("photoURL"));
    if (!photo)
        return photo.error();
    std::optional<QUrl> photoURL;
    if (*photo) {
        const QUrl url(**photo, QUrl::StrictMode);
        if (!url.isValid() || (**photo).isEmpty())
            return invalidValue(QStringLiteral("photoURL"), QStringLiteral("not a URL"));
        photoURL = url;
    }
    return Participant{*id, *name, *isMe, *email, photoURL, false};
}

bool operator==(const Participant &a, const Participant &b)
{
    auto optEq = [](const std::optional<QString> &x, const std::optional<QString> &y) {
        return x.has_value() == y.has_value() && (!x || canonicallyEqual(*x, *y));
    };
    return a.isMe == b.isMe && a.isFromCalendar == b.isFromCalendar && a.photoURL == b.photoURL
        && canonicallyEqual(a.id, b.id) && canonicallyEqual(a.name, b.name) && optEq(a.email, b.email);
}
