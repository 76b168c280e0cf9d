/*
 * Decides which release notes, if any, are pending for the user interface, and remembers which
 * versions were seen. A JSON changelog is decoded into a catalog; the constructor checks it
 * against the seen map in the user defaults and arms the running version's release if it is still
 * unseen. scheduleAutoPresent() later makes the armed release pending, presentLatest() shows one
 * on request, and dismiss() records the pending version as seen and clears it. These paths meet in
 * setPending(), which signals QML. Links to two legal pages are built here too.
 */
#include "WhatsNewState.h"

#include <QVersionNumber>

#include "Foundation/AppInfo.h"
#include "Foundation/UserDefaults.h"
#include "Foundation/AppLog.h"
#include "Foundation/DelayScheduler.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace LegalLinks {

// The site's own path, query and fragment are dropped: one with path "/en" and query "x=1", given
// "/privacy-policy/", keeps only its host part and the new path. A site without HTTPS or a host is
// replaced by the fixed one.
QUrl onSite(const QString &site, const QString &path)
{
    QUrl url(site);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        url = QUrl(QStringLiteral("https://velmora.ai"));
    url.setPath(path);
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

namespace {
QString site() { return AppInfo::main().nonEmptyString(QStringLiteral("MakerWebsite")).value_or(QString()); }
} // namespace

QUrl privacyPolicy()
{
    static const QUrl url = onSite(site(), QStringLiteral("/privacy-policy/"));
    return url;
}

QUrl termsOfService()
{
    static const QUrl url = onSite(site(), QStringLiteral("/terms-of-service/"));
    return url;
}

} // namespace LegalLinks

WhatsNewState::WhatsNewState(UserDefaults &defaults, QString currentVersion, QString keyNamespace,
                             std::chrono::milliseconds autoPresentDelay, DelayScheduler &scheduler,
                             WhatsNewCatalog catalog, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_currentVersion(std::move(currentVersion))
    , m_namespace(std::move(keyNamespace))
    , m_autoPresentDelay(autoPresentDelay)
    , m_scheduler(scheduler)
    , m_catalog(std::move(catalog))
{
    evaluateLaunch();
}

// The scheduled call captures this object, so it must not fire after destruction.
WhatsNewState::~WhatsNewState() { cancelAutoPresent(); }

const WhatsNewCatalog &WhatsNewState::sharedCatalog()
{
    static const WhatsNewCatalog catalog = loadCatalog(QStringLiteral(":/Velmora/Resources/Changelog.json"));
    return catalog;
}

// All or nothing: the first malformed entry ends decoding with an empty catalog. On success
// `error` is left untouched, so a caller that tests it must pass in an empty string; null is
// accepted.
WhatsNewCatalog WhatsNewState::decodeCatalog(const QByteArray &json, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return WhatsNewCatalog();
    };
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return fail(parseError.errorString());
    if (!doc.isObject())
        return fail(QStringLiteral("the top level is not an object of versions"));
    WhatsNewCatalog catalog;
    const QJsonObject top = doc.object();
    for (auto it = top.constBegin(); it != top.constEnd(); ++it) {
        if (!it.value().isArray())
            return fail(QStringLiteral("the features of \"%1\" are not a list").arg(it.key()));
        WhatsNewRelease release{it.key(), {}};
        const QJsonArray list = it.value().toArray();
        for (qsizetype i = 0; i < list.size(); ++i) {
            // toObject() turns a non-object into an empty object, so the next test looks at the
            // array element itself; otherwise the message would blame a missing "icon".
            const QJsonObject f = list.at(i).toObject();
            if (!list.at(i).isObject())
                return fail(QStringLiteral("feature %1 of \"%2\" is not an object").arg(i).arg(it.key()));
            for (const char *required : {"icon", "title", "subtitle"})
                if (!f.value(QLatin1String(required)).isString())
                    return fail(QStringLiteral("feature %1 of \"%2\" has no text \"%3\"").arg(i).arg(it.key(), QLatin1String(required)));
            release.features << WhatsNewFeature{QUuid::createUuid(), f.value(QStringLiteral("icon")).toString(),
                                                f.value(QStringLiteral("title")).toString(),
                                                f.value(QStringLiteral("subtitle")).toString()};
        }
        catalog.insert(it.key(), release);
    }
    return catalog;
}

WhatsNewCatalog WhatsNewState::loadCatalog(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        AppLog::log(AppLog::Category::app,
                    QStringLiteral("Changelog.json not found in bundle — what's-new modal disabled"), AppLog::Level::Error);
        return {};
    }
    QString error;
    WhatsNewCatalog catalog = decodeCatalog(file.readAll(), &error);
    if (!error.isEmpty())
        AppLog::log(AppLog::Category::app, QStringLiteral("Changelog.json decode failed: ") + error, AppLog::Level::Error);
    return catalog;
}

// Unreadable data counts as nothing seen, and one value that isn't a boolean discards the entire
// map.
QMap<QString, bool> WhatsNewState::readSeen() const
{
    const auto stored = m_defaults.dataValue(key(seenVersionsKey));
    if (!stored.ok())
        return {};
    const QJsonDocument doc = QJsonDocument::fromJson(stored.value);
    if (!doc.isObject())
        return {};
    QMap<QString, bool> seen;
    const QJsonObject object = doc.object();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (!it.value().isBool())
            return {};
        seen.insert(it.key(), it.value().toBool());
    }
    return seen;
}

// Replaces the whole stored map, so callers read it, add to it and write it back; storing a single
// entry would forget the others.
void WhatsNewState::storeSeen(const QMap<QString, bool> &seen)
{
    QJsonObject object;
    for (auto it = seen.constBegin(); it != seen.constEnd(); ++it)
        object.insert(it.key(), it.value());
    m_defaults.setData(key(seenVersionsKey), QJsonDocument(object).toJson(QJsonDocument::Compact));
}

void WhatsNewState::evaluateLaunch()
{
    // The first launch marks the whole catalog as seen and arms nothing. With "1.0" and "1.1"
    // listed, both become true; once an update adds "1.2", a launch running 1.2 finds no entry for
    // it and arms it.
    if (!m_defaults.boolValue(key(initializedKey)).valueOr(false)) {
        m_defaults.setBool(key(initializedKey), true);
        QMap<QString, bool> seen = readSeen();
        for (const QString &version : m_catalog.keys())
            seen.insert(version, true);
        storeSeen(seen);
        return;
    }
    const auto it = m_catalog.constFind(m_currentVersion);
    if (it == m_catalog.constEnd())
        return;
    if (readSeen().value(m_currentVersion, false))
        return;
    m_armedRelease = *it;
}

void WhatsNewState::scheduleAutoPresent()
{
    if (m_didAutoPresent || !m_armedRelease)
        return;
    // Never cleared again, so a cancelled call isn't scheduled a second time by this object.
    m_didAutoPresent = true;
    m_autoPresentTask = m_scheduler.schedule(m_autoPresentDelay, [this] {
        // The call has fired, so its handle goes before the signal; a handler that calls dismiss()
        // then finds nothing to cancel.
        m_autoPresentTask.reset();
        setPending(m_armedRelease);
    });
}

void WhatsNewState::cancelAutoPresent()
{
    if (m_autoPresentTask)
        m_autoPresentTask->cancel();
    m_autoPresentTask.reset();
}

void WhatsNewState::dismiss()
{
    // Cancelled first, so the notes can't appear after a dismissal. If the delay was still running
    // with nothing pending, no version is marked as seen and the next launch arms it again.
    cancelAutoPresent();
    if (m_pending) {
        QMap<QString, bool> seen = readSeen();
        seen.insert(m_pending->version, true);
        storeSeen(seen);
    }
    setPending(std::nullopt);
}

void WhatsNewState::presentLatest()
{
    cancelAutoPresent();
    const auto it = m_catalog.constFind(m_currentVersion);
    // The running version wins even if the catalog holds a newer one; the newest is the fallback
    // when the running version has no entry.
    if (it != m_catalog.constEnd())
        setPending(*it);
    else if (const auto newest = newestRelease(m_catalog))
        setPending(*newest);
    else
        setPending(std::nullopt);
}

// Equal numbers are settled by text: "1.2" and "1.2-beta" both parse as 1.2, and "1.2-beta" wins
// as the greater string.
std::optional<WhatsNewRelease> WhatsNewState::newestRelease(const WhatsNewCatalog &catalog)
{
    std::optional<WhatsNewRelease> best;
    QVersionNumber bestNumber;
    for (const WhatsNewRelease &release : catalog) {
        const QVersionNumber number = QVersionNumber::fromString(release.version);
        // "1.10" is newer than "1.9"; the map's text order would say otherwise.
        if (!best || QVersionNumber::compare(number, bestNumber) > 0
            || (number == bestNumber && release.version > best->version)) {
            best = release;
            bestNumber = number;
        }
    }
    return best;
}

void WhatsNewState::setPending(std::optional<WhatsNewRelease> release)
{
    // Set before the signal, so handlers read the new release. The signal goes out even if nothing
    // changed.
    m_pending = std::move(release);
    emit pendingChanged();
}

QVariantList WhatsNewState::pendingFeatures() const
{
    QVariantList out;
    if (!m_pending)
        return out;
    for (const WhatsNewFeature &f : m_pending->features)
        out << QVariantMap{{QStringLiteral("id"), f.id.toString(QUuid::WithoutBraces)},
                           {QStringLiteral("icon"), f.icon},
                           {QStringLiteral("title"), f.title},
                           {QStringLiteral("subtitle"), f.subtitle},
                           // Only this exact name is the drawn star; anything else is a symbol.
                           {QStringLiteral("sparkle"), f.icon == QLatin1String("sparkle")}};
    return out;
}
