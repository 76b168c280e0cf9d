/*
 * Keeps the desktop's dark and reduced-motion preferences current and tells listeners when one
 * changes. The portal backend subscribes to change signals on the session bus, then asks for the
 * current values; answers and signals both pass through unwrap() into apply(), which merges them
 * into one value and emits changed() if it differs. DesktopSettings holds a copy of its backend's
 * value, and refresh() turns that single signal into one per property. shared() chooses the
 * backend once, on first use, from two environment variables.
 */
#include "DesktopSettings.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace {
const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kGnome = QStringLiteral("org.gnome.desktop.interface");

// Read() wraps the value in one variant more than ReadOne(); peel them all.
QVariant unwrap(QVariant v)
{
    // Each round removes one layer, so a variant holding a variant holding the number 1 ends as
    // the plain 1 that apply() can test.
    while (v.canConvert<QDBusVariant>() && v.userType() == qMetaTypeId<QDBusVariant>())
        v = v.value<QDBusVariant>().variant();
    // A nested value can still be marshalled as a QDBusArgument; a variant inside it is extracted
    // and peeled again, other content is returned as it is.
    if (v.userType() == qMetaTypeId<QDBusArgument>()) {
        const QDBusArgument arg = v.value<QDBusArgument>();
        if (arg.currentType() == QDBusArgument::VariantType) {
            QDBusVariant inner;
            arg >> inner;
            return unwrap(inner.variant());
        }
    }
    return v;
}
} // namespace

PortalDesktopSettingsBackend::PortalDesktopSettingsBackend(QObject *parent) : DesktopSettingsBackend(parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // The slot's QDBusVariant parameter is matched by its registered type.
    qRegisterMetaType<QDBusVariant>();
    // Subscribe before reading, so that a change made between the two steps is not missed.
    bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    readAll();
}

void PortalDesktopSettingsBackend::readAll()
{
    // Each pair needs a matching branch in apply(), which drops pairs it does not know.
    const std::pair<QString, QString> keys[] = {
        {kAppearance, QStringLiteral("color-scheme")},
        {kAppearance, QStringLiteral("reduced-motion")},
        {kGnome, QStringLiteral("enable-animations")},
    };
    for (const auto &[ns, key] : keys) {
        QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
        call << ns << key;
        auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, 2000), this);
        // ns and key are copied because the array is gone when the reply comes. With this backend
        // as context and parent, no callback runs after it is destroyed.
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, ns = ns, key = key](QDBusPendingCallWatcher *w) {
            w->deleteLater();
            const QDBusMessage reply = w->reply();
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
                apply(ns, key, unwrap(reply.arguments().constFirst()));
        });
    }
}

void PortalDesktopSettingsBackend::onSettingChanged(const QString &ns, const QString &key, const QDBusVariant &value)
{
    apply(ns, key, unwrap(value.variant()));
}

void PortalDesktopSettingsBackend::apply(const QString &ns, const QString &key, const QVariant &value)
{
    DesktopAppearance next = m_value;
    if (ns == kAppearance && key == QLatin1String("color-scheme")) {
        bool ok = false;
        const uint scheme = value.toUInt(&ok);
        next.dark = ok && scheme == 1;
    } else if (ns == kAppearance && key == QLatin1String("reduced-motion")) {
        bool ok = false;
        const uint v = value.toUInt(&ok);
        m_portalReducedMotion = ok ? std::optional<bool>(v == 1) : std::nullopt;
    } else if (ns == kGnome && key == QLatin1String("enable-animations")) {
        m_gnomeAnimations = value.typeId() == QMetaType::Bool ? std::optional<bool>(value.toBool()) : std::nullopt;
    } else {
        // The subscription has no filter, so changes to unrelated settings arrive here too.
        return;
    }
    // The portal's own key wins over GNOME's, whichever arrived last: a portal 0 with GNOME
    // animations off gives full motion. GNOME's value has the opposite sense, hence the negation.
    if (m_portalReducedMotion)
        next.reduceMotion = *m_portalReducedMotion;
    else if (m_gnomeAnimations)
        next.reduceMotion = !*m_gnomeAnimations;
    if (next == m_value)
        return;
    m_value = next;
    emit changed();
}

DesktopSettings::DesktopSettings(std::unique_ptr<DesktopSettingsBackend> backend, QObject *parent)
    : QObject(parent), m_backend(std::move(backend))
{
    if (!m_backend)
        m_backend = std::make_unique<FixedDesktopSettingsBackend>();
    m_value = m_backend->current();
    connect(m_backend.get(), &DesktopSettingsBackend::changed, this, &DesktopSettings::refresh);
}

void DesktopSettings::refresh()
{
    // m_value is replaced before either signal goes out, so a handler of one sees both new values.
    // The local copies keep the comparisons valid if a handler causes another refresh.
    const DesktopAppearance next = m_backend->current();
    const DesktopAppearance before = m_value;
    m_value = next;
    if (before.dark != next.dark)
        emit darkModeChanged();
    if (before.reduceMotion != next.reduceMotion)
        emit reduceMotionChanged();
}

DesktopSettings &DesktopSettings::shared()
{
    static DesktopSettings *instance = [] {
        const QByteArray scheme = qgetenv("VELMORA_COLOR_SCHEME").trimmed().toLower();
        const QByteArray motion = qgetenv("VELMORA_REDUCE_MOTION").trimmed();
        std::unique_ptr<DesktopSettingsBackend> backend;
        // Setting either variable pins both values: VELMORA_COLOR_SCHEME=dark alone gives dark
        // with full motion, and the portal is not asked.
        if (!scheme.isEmpty() || !motion.isEmpty())
            backend = std::make_unique<FixedDesktopSettingsBackend>(
                DesktopAppearance{scheme == "dark", motion == "1" || motion == "true"});
        else
            backend = std::make_unique<PortalDesktopSettingsBackend>();
        // Lives as long as the application object; views may read it until then.
        auto *settings = new DesktopSettings(std::move(backend), QCoreApplication::instance());
        return settings;
    }();
    return *instance;
}
