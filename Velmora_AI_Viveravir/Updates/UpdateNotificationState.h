#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

class AppUpdater;

// Where the in-window update notice shows.
enum class UpdateNotificationStyle { off, toolbarChip, thinStrip, gentleCard, footerHint };

QString rawValue(UpdateNotificationStyle style);
std::optional<UpdateNotificationStyle> updateNotificationStyle(const QString &rawValue);
QList<UpdateNotificationStyle> allUpdateNotificationStyles();

// The in-window update notice. Nothing is kept between launches. `version`,
// `downloadSize` and `summary` are set before `style` and `isAvailable`,
// whose change redraws the views, so their change is announced with it.
class UpdateNotificationState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the application object")
    Q_PROPERTY(QString style READ styleName WRITE setStyleName NOTIFY styleChanged)
    Q_PROPERTY(bool isAvailable READ isAvailable WRITE setAvailable NOTIFY isAvailableChanged)
    Q_PROPERTY(bool isVisible READ isVisible NOTIFY visibilityChanged)
    Q_PROPERTY(QString version READ version NOTIFY contentChanged)
    Q_PROPERTY(QString downloadSize READ downloadSize NOTIFY contentChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY contentChanged)

public:
    explicit UpdateNotificationState(QObject *parent = nullptr);

    UpdateNotificationStyle style() const { return m_style; }
    void setStyle(UpdateNotificationStyle style);
    QString styleName() const { return rawValue(m_style); }
    void setStyleName(const QString &name);

    bool isAvailable() const { return m_isAvailable; }
    void setAvailable(bool available);
    bool isVisible() const { return m_style != UpdateNotificationStyle::off && m_isAvailable; }

    QString version() const { return m_version; }
    void setVersion(const QString &version) { m_version = version; }
    QString downloadSize() const { return m_downloadSize; }
    void setDownloadSize(const QString &size) { m_downloadSize = size; }
    QString summary() const { return m_summary; }

    // "%.0f MB" of bytes ÷ 1,048,576 when that is at least 1, else "%.0f KB".
    static QString formatDownloadSize(quint64 bytes);

    // What the application does when the updater reports an update: version,
    // size (unless the feed gave none), the strip, then shown.
    void applyUpdate(const QString &displayVersion, quint64 downloadLength);
    // Follows the updater's pending update from now on (not its current value).
    void follow(AppUpdater &updater);

    // Later and dismiss.
    Q_INVOKABLE void setAside() { setAvailable(false); }
    // The notice's Update action: starts a check when one can start and then
    // sets the notice aside; otherwise nothing happens. True when started.
    Q_INVOKABLE bool startUpdate(AppUpdater *updater);

signals:
    void styleChanged();
    void isAvailableChanged();
    void visibilityChanged();
    void contentChanged();

private:
    UpdateNotificationStyle m_style = UpdateNotificationStyle::toolbarChip;
    bool m_isAvailable = false;
    QString m_version = QStringLiteral("1.4.0");
    QString m_downloadSize = QStringLiteral("84 MB");
    QString m_summary = QStringLiteral("Faster transcription and folder colors");
};
