#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <memory>
#include <optional>

class DelayScheduler;
class ScheduledCall;
class UserDefaults;

// One feature line of a release; `id` is new at every decode.
struct WhatsNewFeature
{
    QUuid id;
    QString icon;
    QString title;
    QString subtitle;
};

struct WhatsNewRelease
{
    QString version;
    QList<WhatsNewFeature> features;
};

// Version text -> release, from "Changelog.json".
using WhatsNewCatalog = QMap<QString, WhatsNewRelease>;

// The maker's privacy-policy and terms pages, on the web site named by the
// information list's "MakerWebsite" (HTTPS only).
namespace LegalLinks {
QUrl privacyPolicy();
QUrl termsOfService();
QUrl onSite(const QString &site, const QString &path);
} // namespace LegalLinks

// Shows the running version's "what's new" once, a moment after the
// dashboard first comes on screen, and again whenever the user asks.
// Remembers in the user defaults which versions were seen.
class WhatsNewState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the application object")
    Q_PROPERTY(bool hasPending READ hasPending NOTIFY pendingChanged)
    Q_PROPERTY(QString pendingVersion READ pendingVersion NOTIFY pendingChanged)
    Q_PROPERTY(QVariantList pendingFeatures READ pendingFeatures NOTIFY pendingChanged)

public:
    static constexpr const char *initializedKey = "whatsNew.initialized.v1";
    static constexpr const char *seenVersionsKey = "whatsNew.seenVersions.v1";

    // The application gives its preferences, the running version, no
    // namespace, 1 second and the shipped changelog.
    WhatsNewState(UserDefaults &defaults, QString currentVersion, QString keyNamespace,
                  std::chrono::milliseconds autoPresentDelay, DelayScheduler &scheduler, WhatsNewCatalog catalog,
                  QObject *parent = nullptr);
    ~WhatsNewState() override;

    // The shipped "Changelog.json", read once per process.
    static const WhatsNewCatalog &sharedCatalog();
    // Reads a changelog; logs and gives an empty catalog when it is missing,
    // unreadable or undecodable (there is no partial load).
    static WhatsNewCatalog loadCatalog(const QString &path);
    static WhatsNewCatalog decodeCatalog(const QByteArray &json, QString *error);
    // The release with the highest version number; none for an empty catalog.
    static std::optional<WhatsNewRelease> newestRelease(const WhatsNewCatalog &catalog);

    const std::optional<WhatsNewRelease> &pending() const { return m_pending; }
    const std::optional<WhatsNewRelease> &armedRelease() const { return m_armedRelease; }
    bool hasPending() const { return m_pending.has_value(); }
    QString pendingVersion() const { return m_pending ? m_pending->version : QString(); }
    QVariantList pendingFeatures() const;
    QString currentVersion() const { return m_currentVersion; }

    Q_INVOKABLE void scheduleAutoPresent();
    Q_INVOKABLE void dismiss();
    Q_INVOKABLE void presentLatest();

signals:
    void pendingChanged();

private:
    void evaluateLaunch();
    QMap<QString, bool> readSeen() const;
    void storeSeen(const QMap<QString, bool> &seen);
    void cancelAutoPresent();
    void setPending(std::optional<WhatsNewRelease> release);
    QString key(const char *name) const { return m_namespace + QLatin1String(name); }

    UserDefaults &m_defaults;
    QString m_currentVersion;
    QString m_namespace;
    std::chrono::milliseconds m_autoPresentDelay;
    DelayScheduler &m_scheduler;
    WhatsNewCatalog m_catalog;

    std::optional<WhatsNewRelease> m_pending;
    std::optional<WhatsNewRelease> m_armedRelease;
    bool m_didAutoPresent = false;
    std::unique_ptr<ScheduledCall> m_autoPresentTask;
};
