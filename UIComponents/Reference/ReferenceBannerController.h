#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The reference build's meeting-detected banner: which application's banner
// is up and how often its automatic dismissal was started. A detection for
// the application on screen restarts the dismissal; another replaces it.
class ReferenceBannerController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The mock environment makes it")
    Q_PROPERTY(bool showing READ showing NOTIFY bannerChanged)
    Q_PROPERTY(QString bundleID READ bundleID NOTIFY bannerChanged)
    Q_PROPERTY(QString appName READ appName NOTIFY bannerChanged)
    Q_PROPERTY(int dismissalStarts READ dismissalStarts NOTIFY dismissalStarted)
    Q_PROPERTY(bool isStarting READ isStarting NOTIFY bannerChanged)
public:
    using QObject::QObject;
    bool showing() const { return !m_bundleID.isEmpty(); }
    QString bundleID() const { return m_bundleID; }
    QString appName() const { return m_appName; }
    int dismissalStarts() const { return m_dismissalStarts; }
    bool isStarting() const { return m_isStarting; }

    void show(const QString &bundleID, const QString &appName);
    // Harmless when no banner is up.
    void dismiss();

signals:
    void bannerChanged();
    void dismissalStarted();

private:
    QString m_bundleID;
    QString m_appName;
    int m_dismissalStarts = 0;
    bool m_isStarting = false;
};
