#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

// The in-process requests between parts of the application: a name and its
// user info. Receivers read only the keys they know; the sender is not told
// who listened.
class MessageBus : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *openNote = "velmora.openNote";                   // "id": the note's QUuid
    static constexpr const char *openCalendarEvent = "velmora.openCalendarEvent"; // "id": the event's identifier (text)
    static constexpr const char *openCalendarSettings = "velmora.openCalendarSettings";
    static constexpr const char *openMeetingDetectionSettings = "velmora.openMeetingDetectionSettings";
    static constexpr const char *navigateToPerson = "velmora.navigateToPerson";     // "name": the person's name (text)
    static constexpr const char *dictationStatsChanged = "DictationStatsChanged";

    using QObject::QObject;

    // Delivered to every receiver before it returns.
    void post(const QString &name, const QVariantMap &userInfo = {}) { emit posted(name, userInfo); }
    // Delivered on a later turn of the event loop.
    void postLater(const QString &name, const QVariantMap &userInfo = {});

signals:
    void posted(const QString &name, const QVariantMap &userInfo);
};
