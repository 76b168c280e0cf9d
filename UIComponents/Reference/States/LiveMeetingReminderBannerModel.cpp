/*
 * Drives one card from two independent timers: a single dismiss wait started in the constructor,
 * and a chain of short frames in which each tick() books the next. The fraction is worked out
 * afresh from the clock on every frame, so late or dropped frames do not stretch the countdown.
 * join() adds a third wait beside them, and removed() cuts the first two short. All of these end
 * in closeRequested, which can be emitted more than once and closes nothing by itself.
 */
#include "States/LiveMeetingReminderBannerModel.h"

#include "MeetingDetection/CountdownFraction.h"

// These strings are both the title shown and the key that fromRawValue() matches, so rewording one
// also changes which text is accepted.
QString LiveReminderStyle::rawValue(Value style)
{
    switch (style) {
    case Value::outlinedMeet: return QStringLiteral("Outlined — Google Meet");
    case Value::currentFilled: return QStringLiteral("Current — filled");
    case Value::singleLine: return QStringLiteral("Single-line — filled");
    case Value::tightestJoin: return QStringLiteral("Tightest — Join");
    case Value::providerLed: return QStringLiteral("Provider mark + Velmora CTA");
    }
    return QString();
}

// Searches all() for an exact, case-sensitive match; a style missing from that list could not be
// found here.
std::optional<LiveReminderStyle::Value> LiveReminderStyle::fromRawValue(const QString &raw)
{
    for (Value v : all())
        if (rawValue(v) == raw)
            return v;
    return std::nullopt;
}

const QList<LiveReminderStyle::Value> &LiveReminderStyle::all()
{
    static const QList<Value> styles{Value::outlinedMeet, Value::currentFilled, Value::singleLine, Value::tightestJoin,
                                     Value::providerLed};
    return styles;
}

LiveMeetingReminderBannerModel::LiveMeetingReminderBannerModel(QObject *parent)
    : LiveMeetingReminderBannerModel(Dependencies{}, parent)
{
}

LiveMeetingReminderBannerModel::LiveMeetingReminderBannerModel(Dependencies deps, QObject *parent)
    : QObject(parent), m_scheduler(deps.scheduler ? *deps.scheduler : DelayScheduler::qtTimers()),
      m_now(deps.now ? std::move(deps.now) : [] { return QDateTime::currentDateTimeUtc(); })
{
    m_countdownStart = m_now();
    // The handle is dropped before the signal, so a host that answers by calling removed() finds
    // no wait and causes no second request. The fraction is forced to 0 because the last frame may
    // have run a little before the end.
    m_dismissWait = m_scheduler.schedule(autoDismiss, [this] {
        m_dismissWait.reset();
        stopFrames();
        if (m_fraction != 0) {
            m_fraction = 0;
            emit fractionChanged();
        }
        emit closeRequested();
    });
    m_frame = m_scheduler.schedule(frame, [this] { tick(); });
}

// The pending calls capture this, so each one still waiting must be cancelled before the members
// go.
LiveMeetingReminderBannerModel::~LiveMeetingReminderBannerModel()
{
    for (auto *call : {&m_dismissWait, &m_frame, &m_startWait})
        if (*call)
            (*call)->cancel();
}

void LiveMeetingReminderBannerModel::tick()
{
    const double f = countdownFraction(m_countdownStart, double(m_now().toMSecsSinceEpoch()),
                                       std::chrono::duration<double>(autoDismiss).count());
    if (f != m_fraction) {
        m_fraction = f;
        emit fractionChanged();
    }
    // The underline is still once it is empty.
    m_frame = f > 0 ? m_scheduler.schedule(frame, [this] { tick(); }) : nullptr;
}

void LiveMeetingReminderBannerModel::stopFrames()
{
    if (m_frame) {
        m_frame->cancel();
        m_frame.reset();
    }
}

void LiveMeetingReminderBannerModel::setStyle(LiveReminderStyle::Value style)
{
    if (style == m_style)
        return;
    m_style = style;
    emit styleChanged();
}

void LiveMeetingReminderBannerModel::setProvider(MeetingDetectedBannerViewState::Provider provider)
{
    if (provider == m_provider)
        return;
    m_provider = provider;
    emit providerChanged();
}

QString LiveMeetingReminderBannerModel::primaryMark() const
{
    switch (m_style) {
    case LiveReminderStyle::Value::outlinedMeet: return QStringLiteral("meet");
    case LiveReminderStyle::Value::providerLed: return QStringLiteral("brand");
    default: return QStringLiteral("video.fill");
    }
}

QString LiveMeetingReminderBannerModel::primaryLabel() const
{
    switch (m_style) {
    case LiveReminderStyle::Value::currentFilled: return tr("Join meeting");
    case LiveReminderStyle::Value::tightestJoin: return tr("Join");
    default: return tr("Join & take notes");
    }
}

QString LiveMeetingReminderBannerModel::primarySubtitle() const
{
    return m_style == LiveReminderStyle::Value::currentFilled ? tr("& take note") : QString();
}

QString LiveMeetingReminderBannerModel::title() const { return tr("Product Standup"); }

QString LiveMeetingReminderBannerModel::timeRange() const { return tr("10:00 AM – 10:30 AM"); }

QStringList LiveMeetingReminderBannerModel::menuItems() const
{
    // An empty entry is the menu's separator.
    return {tr("Join meeting"), tr("Take note"), QString(), tr("Notification settings")};
}

// m_starting is not set back, so one model serves one start. The countdown keeps running beside
// it: a press at 11 s asks to close at 12 s and again at 12.4 s.
void LiveMeetingReminderBannerModel::join()
{
    if (m_starting)
        return;
    m_starting = true;
    emit isStartingChanged();
    m_startWait = m_scheduler.schedule(startingDelay, [this] {
        m_startWait.reset();
        emit closeRequested();
    });
}

// m_dismissWait doubles as the sign that the countdown is still on, which makes a second call, or
// one after the time ran out, do nothing. A start in progress keeps its own wait.
void LiveMeetingReminderBannerModel::removed()
{
    if (!m_dismissWait)
        return;
    m_dismissWait->cancel();
    m_dismissWait.reset();
    stopFrames();
    emit closeRequested();
}
