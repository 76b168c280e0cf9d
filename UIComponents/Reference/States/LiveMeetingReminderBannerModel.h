#pragma once

#include "Foundation/DelayScheduler.h"
#include "MeetingDetection/MeetingDetectedBannerViewState.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// The five looks of the reference build's meeting-reminder card, side by
// side for comparison; each is known by its title.
class LiveReminderStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum class Value { outlinedMeet, currentFilled, singleLine, tightestJoin, providerLed };
    Q_ENUM(Value)

    Q_INVOKABLE QString title(LiveReminderStyle::Value style) const { return rawValue(style); }

    static QString rawValue(Value style);
    static std::optional<Value> fromRawValue(const QString &raw);
    static const QList<Value> &all();
};

// What one reminder card shows and when it closes: a 12 s countdown from
// its creation, "Starting…" for 1.4 s after the main button, and every other
// action closing at once. Closing is the host's, which must be idempotent:
// the countdown and the start can both ask for it.
class LiveMeetingReminderBannerModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LiveReminderStyle::Value style READ style WRITE setStyle NOTIFY styleChanged)
    Q_PROPERTY(MeetingDetectedBannerViewState::Provider provider READ provider WRITE setProvider NOTIFY providerChanged)
    Q_PROPERTY(QString styleTitle READ styleTitle NOTIFY styleChanged)
    Q_PROPERTY(bool isStarting READ isStarting NOTIFY isStartingChanged)
    Q_PROPERTY(double fraction READ fraction NOTIFY fractionChanged)
    Q_PROPERTY(bool outlined READ outlined NOTIFY styleChanged)
    Q_PROPERTY(bool showsProviderIcon READ showsProviderIcon NOTIFY styleChanged)
    // "meet", "video.fill" or "brand": what leads the main button's label.
    Q_PROPERTY(QString primaryMark READ primaryMark NOTIFY styleChanged)
    Q_PROPERTY(QString primaryLabel READ primaryLabel NOTIFY styleChanged)
    // The second line under "Join meeting" in the two-line style; empty otherwise.
    Q_PROPERTY(QString primarySubtitle READ primarySubtitle NOTIFY styleChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString timeRange READ timeRange CONSTANT)
    Q_PROPERTY(QStringList menuItems READ menuItems CONSTANT)
public:
    static constexpr std::chrono::milliseconds autoDismiss{12'000};
    static constexpr std::chrono::milliseconds startingDelay{1'400};
    // The underline is redrawn at most 30 times a second.
    static constexpr std::chrono::milliseconds frame{33};

    struct Dependencies
    {
        DelayScheduler *scheduler = nullptr;  // the main thread's timers when none
        std::function<QDateTime()> now;       // the system clock when empty
    };

    // The countdown starts here.
    explicit LiveMeetingReminderBannerModel(QObject *parent = nullptr);
    explicit LiveMeetingReminderBannerModel(Dependencies deps, QObject *parent = nullptr);
    ~LiveMeetingReminderBannerModel() override;

    LiveReminderStyle::Value style() const { return m_style; }
    void setStyle(LiveReminderStyle::Value style);
    MeetingDetectedBannerViewState::Provider provider() const { return m_provider; }
    void setProvider(MeetingDetectedBannerViewState::Provider provider);
    QString styleTitle() const { return LiveReminderStyle::rawValue(m_style); }
    bool isStarting() const { return m_starting; }
    double fraction() const { return m_fraction; }
    bool outlined() const { return m_style == LiveReminderStyle::Value::outlinedMeet; }
    bool showsProviderIcon() const { return m_style == LiveReminderStyle::Value::providerLed; }
    QString primaryMark() const;
    QString primaryLabel() const;
    QString primarySubtitle() const;
    QString title() const;
    QString timeRange() const;
    QStringList menuItems() const;

    // The main button: "Starting…", then closed 1.4 s later; a second press does nothing.
    Q_INVOKABLE void join();
    // The dismiss button and every menu item close at once and do nothing else.
    Q_INVOKABLE void dismiss() { emit closeRequested(); }
    Q_INVOKABLE void chooseMenuItem(int) { emit closeRequested(); }
    // The host took the card away: the countdown ends now and asks to close once more.
    Q_INVOKABLE void removed();

signals:
    void styleChanged();
    void providerChanged();
    void isStartingChanged();
    void fractionChanged();
    void closeRequested();

private:
    void tick();
    void stopFrames();

    DelayScheduler &m_scheduler;
    std::function<QDateTime()> m_now;
    QDateTime m_countdownStart;
    LiveReminderStyle::Value m_style = LiveReminderStyle::Value::currentFilled;
    MeetingDetectedBannerViewState::Provider m_provider = MeetingDetectedBannerViewState::Provider::googleMeet;
    bool m_starting = false;
    double m_fraction = 1.0;
    std::unique_ptr<ScheduledCall> m_dismissWait;
    std::unique_ptr<ScheduledCall> m_frame;
    std::unique_ptr<ScheduledCall> m_startWait;
};
