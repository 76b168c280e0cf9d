#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

// What the meeting-detected card shows and what its controls do. The
// controller sets the content and the two changing values (starting, and
// when the countdown began); the view binds to them and forwards its five
// actions here.
class MeetingDetectedBannerViewState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the banner controller")
    Q_PROPERTY(QString title READ title NOTIFY contentChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY contentChanged)
    Q_PROPERTY(bool hasMeetingURL READ hasMeetingURL NOTIFY contentChanged)
    Q_PROPERTY(Provider provider READ provider NOTIFY contentChanged)
    Q_PROPERTY(bool showsProviderIcon READ showsProviderIcon NOTIFY contentChanged)
    Q_PROPERTY(QString takeNoteText READ takeNoteText NOTIFY takeNoteTextChanged)
    Q_PROPERTY(QString takeNoteAccessibleName READ takeNoteAccessibleName NOTIFY contentChanged)
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY contentChanged)
    Q_PROPERTY(bool isStarting READ isStarting NOTIFY isStartingChanged)
    Q_PROPERTY(QDateTime countdownStartedAt READ countdownStartedAt NOTIFY countdownStartedAtChanged)
    Q_PROPERTY(double autoDismissSeconds READ autoDismissSeconds NOTIFY contentChanged)
    Q_PROPERTY(double dismissThreshold READ dismissThreshold CONSTANT)
    // The card's width in its panel (the panel adds 40 on each side).
    Q_PROPERTY(double cardWidth READ cardWidth NOTIFY contentChanged)

public:
    enum class Provider { none, googleMeet, zoom, teams };
    Q_ENUM(Provider)

    struct Actions
    {
        std::function<void()> onTakeNote;
        std::function<void()> onJoinMeetingOnly;
        std::function<void()> onTakeNoteOnly;
        std::function<void()> onNotificationSettings;
        std::function<void()> onSnooze;
    };

    explicit MeetingDetectedBannerViewState(QDateTime createdAt, QObject *parent = nullptr);

    void setContent(const QString &title, const QString &subtitle, const QUrl &meetingURL, double autoDismissSeconds);
    void setActions(Actions actions) { m_actions = std::move(actions); }
    void setStarting(bool starting);
    void setCountdownStartedAt(const QDateTime &at);
    void setCardWidth(double width);
    double cardWidth() const { return m_cardWidth; }

    QString title() const { return m_title; }
    QString subtitle() const { return m_subtitle; }
    QUrl meetingURL() const { return m_meetingURL; }
    bool hasMeetingURL() const { return !m_meetingURL.isEmpty(); }
    Provider provider() const { return m_provider; }
    bool showsProviderIcon() const { return m_provider != Provider::none; }
    QString takeNoteText() const;
    QString takeNoteAccessibleName() const;
    QString accessibleName() const;
    bool isStarting() const { return m_isStarting; }
    QDateTime countdownStartedAt() const { return m_countdownStartedAt; }
    double autoDismissSeconds() const { return m_autoDismissSeconds; }
    double dismissThreshold() const { return 110.0; }

    // The countdown bar's share of the card at `nowMs` (milliseconds since
    // the epoch): 1 at the start (and before it), 0 once the time is up.
    Q_INVOKABLE double countdownFraction(double nowMs) const;
    // The card follows a drag to the right only.
    Q_INVOKABLE double dragOffsetFor(double translation) const { return translation > 0 ? translation : 0; }
    // Fades with the drag, never below 0.35.
    Q_INVOKABLE double opacityFor(double dragOffset) const;
    // A release beyond the threshold dismisses (and snoozes).
    Q_INVOKABLE bool dismissesOnRelease(double translation) const { return translation > dismissThreshold(); }

    // The main button: ignored while starting.
    Q_INVOKABLE void takeNote();
    Q_INVOKABLE void joinMeetingOnly();
    Q_INVOKABLE void takeNoteOnly();
    Q_INVOKABLE void notificationSettings();
    Q_INVOKABLE void snooze();
    Q_INVOKABLE void releaseDrag(double translation);

signals:
    void contentChanged();
    void takeNoteTextChanged();
    void isStartingChanged();
    void countdownStartedAtChanged();

private:
    static void run(const std::function<void()> &action)
    {
        if (action)
            action();
    }

    QString m_title;
    QString m_subtitle;
    QUrl m_meetingURL;
    Provider m_provider = Provider::none;
    bool m_isStarting = false;
    QDateTime m_countdownStartedAt;
    double m_autoDismissSeconds = 0;
    double m_cardWidth = 400;
    Actions m_actions;
};
