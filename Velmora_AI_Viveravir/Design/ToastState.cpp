#include "ToastState.h"

#include <cmath>

Toast Toast::make(const QString &icon, const QString &title, std::optional<QString> subtitle)
{
    return Toast{QUuid::createUuid(), icon, title, std::move(subtitle)};
}

ToastState::ToastState(QObject *parent) : ToastState(DesignTimerFactory::system(), parent)
{
}

ToastState::ToastState(DesignTimerFactory &timers, QObject *parent) : QObject(parent), m_timer(timers.makeTimer())
{
    connect(m_timer.get(), &DesignTimer::timeout, this, &ToastState::timeUp);
}

void ToastState::setToast(std::optional<Toast> toast)
{
    if (toast == m_toast)
        return;
    const bool restart = toast && (!m_toast || m_toast->id != toast->id);
    m_toast = std::move(toast);
    if (!m_toast) {
        m_timer->stop();
    } else if (restart) {
        const auto ms = std::chrono::milliseconds(std::llround(m_duration * 1000.0));
        m_timer->start(ms, false);
    }
    emit toastChanged();
}

void ToastState::setDuration(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0)
        seconds = 0;
    // Beyond this a timer cannot count; such a toast simply stays.
    seconds = std::min(seconds, 2'000'000.0);
    if (seconds == m_duration)
        return;
    m_duration = seconds;
    emit durationChanged();
}

void ToastState::show(const QString &icon, const QString &title)
{
    setToast(Toast::make(icon, title));
}

void ToastState::show(const QString &icon, const QString &title, const QString &subtitle)
{
    setToast(Toast::make(icon, title, subtitle));
}

void ToastState::timeUp()
{
    if (!m_toast)
        return;
    m_toast.reset();
    emit toastChanged();
}
