#pragma once

#include "DesignTimer.h"

#include <QObject>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

// A short notice shown over the window: a symbol, a title and an optional
// second line. Every toast made gets its own identifier, so two with the same
// texts are still two toasts.
struct Toast
{
    QUuid id;
    QString icon;
    QString title;
    std::optional<QString> subtitle; // an empty text still makes a second line

    static Toast make(const QString &icon, const QString &title, std::optional<QString> subtitle = std::nullopt);
    bool operator==(const Toast &) const = default;
};

// The window's one toast slot. Showing a toast starts its time; when the time
// is up the slot empties itself. A toast with another identifier replaces the
// shown one and its time counts from the replacement.
class ToastState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasToast READ hasToast NOTIFY toastChanged)
    Q_PROPERTY(QString toastId READ toastId NOTIFY toastChanged)
    Q_PROPERTY(QString icon READ icon NOTIFY toastChanged)
    Q_PROPERTY(QString title READ title NOTIFY toastChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY toastChanged)
    Q_PROPERTY(bool hasSubtitle READ hasSubtitle NOTIFY toastChanged)
    Q_PROPERTY(double duration READ duration WRITE setDuration NOTIFY durationChanged)
public:
    static constexpr double defaultDuration = 3.5;

    explicit ToastState(QObject *parent = nullptr);
    explicit ToastState(DesignTimerFactory &timers, QObject *parent = nullptr);

    const std::optional<Toast> &toast() const { return m_toast; }
    void setToast(std::optional<Toast> toast);

    bool hasToast() const { return m_toast.has_value(); }
    QString toastId() const { return m_toast ? m_toast->id.toString(QUuid::WithoutBraces) : QString(); }
    QString icon() const { return m_toast ? m_toast->icon : QString(); }
    QString title() const { return m_toast ? m_toast->title : QString(); }
    QString subtitle() const { return m_toast && m_toast->subtitle ? *m_toast->subtitle : QString(); }
    bool hasSubtitle() const { return m_toast && m_toast->subtitle.has_value(); }

    double duration() const { return m_duration; }
    // Seconds; a value that is not a finite, non-negative number counts as 0.
    void setDuration(double seconds);

    // A fresh toast; pass no subtitle (undefined in QML) for a single line.
    Q_INVOKABLE void show(const QString &icon, const QString &title);
    Q_INVOKABLE void show(const QString &icon, const QString &title, const QString &subtitle);
    Q_INVOKABLE void clear() { setToast(std::nullopt); }

signals:
    void toastChanged();
    void durationChanged();

private:
    void timeUp();

    std::unique_ptr<DesignTimer> m_timer;
    std::optional<Toast> m_toast;
    double m_duration = defaultDuration;
};
