#include "Platform/Desktop/PortalHotKeyManager.h"

#include "Foundation/AppLog.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>

namespace {

const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString sessionInterface = QStringLiteral("org.freedesktop.portal.Session");
const QString sessionToken = QStringLiteral("velmora_quick_capture");

// One shortcut as BindShortcuts takes it: (id, {description, preferred_trigger}).
struct PortalShortcut
{
    QString id;
    QVariantMap properties;
};

QDBusArgument &operator<<(QDBusArgument &argument, const PortalShortcut &shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, PortalShortcut &shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

// The portal documents the session handle as a string; some portals send it
// as an object path.
QString pathText(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    return value.toString();
}

} // namespace

Q_DECLARE_METATYPE(PortalShortcut)

PortalHotKeyManager::PortalHotKeyManager(QDBusConnection bus, std::unique_ptr<HotKeyManager> fallback, QString service,
                                         QObject *parent)
    : HotKeyManager(parent), m_bus(std::move(bus)), m_service(std::move(service)), m_fallback(std::move(fallback))
{
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
    if (m_fallback)
        connect(m_fallback.get(), &HotKeyManager::registrationChanged, this, [this] {
            if (m_usingFallback)
                emit registrationChanged();
        });
    m_bus.connect(m_service, portalPath, shortcutsInterface, QStringLiteral("Activated"), this,
                  SLOT(onActivated(QDBusMessage)));
}

PortalHotKeyManager::~PortalHotKeyManager()
{
    dropResponse();
    m_bus.disconnect(m_service, portalPath, shortcutsInterface, QStringLiteral("Activated"), this,
                     SLOT(onActivated(QDBusMessage)));
}

bool PortalHotKeyManager::prefersPortal(const QProcessEnvironment &environment)
{
    return environment.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1String("wayland")
           || !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
}

void PortalHotKeyManager::setHandler(std::function<void()> onHotKey)
{
    m_onHotKey = onHotKey;
    if (m_fallback)
        m_fallback->setHandler(std::move(onHotKey));
}

bool PortalHotKeyManager::isRegistered() const
{
    if (m_usingFallback)
        return m_fallback && m_fallback->isRegistered();
    return m_step == Step::bound;
}

QString PortalHotKeyManager::registrationError() const
{
    if (m_usingFallback)
        return m_fallback ? m_fallback->registrationError() : m_error;
    return m_error;
}

void PortalHotKeyManager::registerHotKey()
{
    m_wanted = true;
    if (m_usingFallback) {
        if (m_fallback)
            m_fallback->registerHotKey();
        return;
    }
    if (m_step != Step::idle)
        return; // held, or on its way
    m_error.clear();
    m_step = Step::creatingSession;
    const QString token = nextToken();
    expectResponse(token, SLOT(onSessionCreated(uint, QVariantMap)));
    const QVariantMap options{{QStringLiteral("handle_token"), token},
                              {QStringLiteral("session_handle_token"), sessionToken}};
    callPortal(QStringLiteral("CreateSession"), {options});
}

void PortalHotKeyManager::unregisterHotKey()
{
    m_wanted = false;
    if (m_usingFallback) {
        if (m_fallback)
            m_fallback->unregisterHotKey();
        return;
    }
    // A session still being made is closed once it answers.
    if (m_step != Step::bound)
        return;
    closeSession();
    m_step = Step::idle;
    emit registrationChanged();
}

void PortalHotKeyManager::onSessionCreated(uint response, const QVariantMap &results)
{
    dropResponse();
    if (m_step != Step::creatingSession)
        return;
    if (response != 0) {
        fail(QStringLiteral("the desktop portal did not open a shortcuts session (answer %1)").arg(response));
        return;
    }
    m_session = pathText(results.value(QStringLiteral("session_handle")));
    if (m_session.isEmpty()) {
        fail(QStringLiteral("the desktop portal answered without a shortcuts session"));
        return;
    }
    if (!m_wanted) {
        closeSession();
        m_step = Step::idle;
        return;
    }
    m_step = Step::binding;
    const QString token = nextToken();
    expectResponse(token, SLOT(onShortcutsBound(uint, QVariantMap)));
    const QList<PortalShortcut> shortcuts{
        {QString::fromLatin1(shortcutId),
         {{QStringLiteral("description"), QStringLiteral("Quick Capture")},
          {QStringLiteral("preferred_trigger"), QString::fromLatin1(preferredTrigger)}}}};
    callPortal(QStringLiteral("BindShortcuts"),
               {QVariant::fromValue(QDBusObjectPath(m_session)), QVariant::fromValue(shortcuts), QString(),
                QVariantMap{{QStringLiteral("handle_token"), token}}});
}

void PortalHotKeyManager::onShortcutsBound(uint response, const QVariantMap &)
{
    dropResponse();
    if (m_step != Step::binding)
        return;
    if (response != 0) {
        // 1: the user declined the keys in the portal's dialog. That choice
        // stands; the key is not grabbed another way behind their back.
        closeSession();
        fail(response == 1 ? QStringLiteral("the shortcut was declined in the desktop's dialog")
                           : QStringLiteral("the desktop portal could not bind the shortcut (answer %1)").arg(response));
        return;
    }
    m_step = Step::bound;
    if (!m_wanted) {
        unregisterHotKey();
        return;
    }
    emit registrationChanged();
}

void PortalHotKeyManager::onActivated(const QDBusMessage &signal)
{
    // (session handle, shortcut id, timestamp, options)
    const QList<QVariant> args = signal.arguments();
    if (args.size() < 2)
        return;
    const QString session = pathText(args.at(0));
    const QString shortcut = args.at(1).toString();
    if (m_step != Step::bound || session != m_session || shortcut != QLatin1String(shortcutId))
        return;
    // As with the X11 grab: the handler runs in a later turn of the loop.
    QTimer::singleShot(0, this, [this] {
        if (m_onHotKey && !m_usingFallback && m_step == Step::bound)
            m_onHotKey();
    });
}

QString PortalHotKeyManager::requestPath(const QString &token) const
{
    // The portal names a request after the caller's unique bus name, without
    // its colon and with dots as underscores.
    QString sender = m_bus.baseService();
    sender.remove(QLatin1Char(':'));
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return portalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

QString PortalHotKeyManager::nextToken()
{
    return QStringLiteral("velmora_hotkey_%1").arg(++m_tokens);
}

void PortalHotKeyManager::expectResponse(const QString &token, const char *slot)
{
    dropResponse();
    m_pendingRequest = requestPath(token);
    m_pendingSlot = QString::fromLatin1(slot);
    m_bus.connect(m_service, m_pendingRequest, requestInterface, QStringLiteral("Response"), this, slot);
}

void PortalHotKeyManager::dropResponse()
{
    if (m_pendingRequest.isEmpty())
        return;
    const QByteArray slot = m_pendingSlot.toLatin1();
    m_bus.disconnect(m_service, m_pendingRequest, requestInterface, QStringLiteral("Response"), this, slot.constData());
    m_pendingRequest.clear();
    m_pendingSlot.clear();
}

bool PortalHotKeyManager::callPortal(const QString &method, const QList<QVariant> &arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(m_service, portalPath, shortcutsInterface, method);
    call.setArguments(arguments);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, method] {
        watcher->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
        if (reply.isError()) {
            dropResponse();
            m_step = Step::idle;
            useFallback(QStringLiteral("%1 failed: %2").arg(method, reply.error().message()));
            return;
        }
        // An older portal may name the request otherwise: follow its name.
        const QString handle = reply.value().path();
        if (!m_pendingRequest.isEmpty() && handle != m_pendingRequest) {
            const QByteArray slot = m_pendingSlot.toLatin1();
            m_bus.disconnect(m_service, m_pendingRequest, requestInterface, QStringLiteral("Response"), this,
                             slot.constData());
            m_pendingRequest = handle;
            m_bus.connect(m_service, handle, requestInterface, QStringLiteral("Response"), this, slot.constData());
        }
    });
    return true;
}

void PortalHotKeyManager::useFallback(const QString &why)
{
    AppLog::log(AppLog::Category::app, QStringLiteral("global shortcuts portal unavailable (%1); grabbing the key instead").arg(why));
    m_usingFallback = true;
    if (!m_fallback) {
        m_error = QStringLiteral("the desktop offers no global shortcuts");
        emit registrationChanged();
        return;
    }
    if (m_wanted)
        m_fallback->registerHotKey();
    emit registrationChanged();
}

void PortalHotKeyManager::fail(const QString &why)
{
    m_step = Step::idle;
    m_error = why;
    AppLog::log(AppLog::Category::app, QStringLiteral("quick-capture hot key not registered: ") + why, AppLog::Level::Error);
    emit registrationChanged();
}

void PortalHotKeyManager::closeSession()
{
    if (m_session.isEmpty())
        return;
    m_bus.asyncCall(QDBusMessage::createMethodCall(m_service, m_session, sessionInterface, QStringLiteral("Close")));
    m_session.clear();
}
