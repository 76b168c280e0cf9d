#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class UserDefaults;

// The user's four notification preferences. Read once from the user defaults
// at creation (a missing or mistyped value gives the default, and nothing is
// written); every set publishes first and then stores the value.
class NotificationSettingsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the application object")
    Q_PROPERTY(bool summaryReadyEnabled READ summaryReadyEnabled WRITE setSummaryReadyEnabled NOTIFY summaryReadyEnabledChanged)
    Q_PROPERTY(bool meetingStartEnabled READ meetingStartEnabled WRITE setMeetingStartEnabled NOTIFY meetingStartEnabledChanged)
    Q_PROPERTY(int meetingStartLeadMinutes READ meetingStartLeadMinutes WRITE setMeetingStartLeadMinutes NOTIFY meetingStartLeadMinutesChanged)
    Q_PROPERTY(bool meetingStartRequiresLink READ meetingStartRequiresLink WRITE setMeetingStartRequiresLink NOTIFY meetingStartRequiresLinkChanged)

public:
    static constexpr const char *summaryReadyKey = "notifications.summaryReady";
    static constexpr const char *meetingStartKey = "notifications.meetingStart";
    static constexpr const char *meetingStartLeadKey = "notifications.meetingStartLead";
    static constexpr const char *meetingStartRequiresLinkKey = "notifications.meetingStartRequiresLink";

    // The reminder lead times offered, in minutes, in order.
    static QList<int> leadTimeOptions();
    // "1 minute before the event"; every other number takes "minutes".
    Q_INVOKABLE static QString leadTimeLabel(int minutes);

    // Over the application's preferences, or a test's own.
    explicit NotificationSettingsState(UserDefaults &defaults, QObject *parent = nullptr);

    bool summaryReadyEnabled() const { return m_summaryReadyEnabled; }
    bool meetingStartEnabled() const { return m_meetingStartEnabled; }
    int meetingStartLeadMinutes() const { return m_meetingStartLeadMinutes; }
    bool meetingStartRequiresLink() const { return m_meetingStartRequiresLink; }

    void setSummaryReadyEnabled(bool value);
    void setMeetingStartEnabled(bool value);
    void setMeetingStartLeadMinutes(int value);
    void setMeetingStartRequiresLink(bool value);

signals:
    void summaryReadyEnabledChanged();
    void meetingStartEnabledChanged();
    void meetingStartLeadMinutesChanged();
    void meetingStartRequiresLinkChanged();

private:
    UserDefaults &m_defaults;
    bool m_summaryReadyEnabled = true;
    bool m_meetingStartEnabled = true;
    int m_meetingStartLeadMinutes = 1;
    bool m_meetingStartRequiresLink = true;
};
