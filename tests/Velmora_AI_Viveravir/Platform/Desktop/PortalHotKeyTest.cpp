#include "Platform/Desktop/PortalHotKeyManager.h"

#include "support/Waiting.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QMutex>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using Waiting::pumpUntil;

const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

// The portal's global shortcuts on a bus connection of its own: it answers
// each call with a request object and then sends that request's Response,
// as the real portal does.
class FakeShortcutsPortal : public QDBusVirtualObject
{
public:
    explicit FakeShortcutsPortal(QDBusConnection bus) : m_bus(std::move(bus)) {}

    // Read when BindShortcuts arrives, so a test sets it before registerHotKey. CreateSession is
    // answered with 0 whatever it says.
    uint bindAnswer = 0; // 1: the user declined in the portal's dialog

    QString introspect(const QString &) const override { return {}; }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &) override
    {
        QMutexLocker lock(&m_mutex);
        // The caller's unique bus name becomes part of the object paths, in the form the portal
        // uses: :1.42 turns into 1_42. Together with the caller's own token this lets it work out
        // the request path before the reply comes.
        QString sender = message.service();
        sender.remove(QLatin1Char(':'));
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        const auto argMap = [&](int i) { return qdbus_cast<QVariantMap>(message.arguments().value(i)); };
        // Tested before the interface filter below, since Close belongs to the Session interface.
        // The call is addressed to the session's own path, so the path says which session ended.
        if (message.interface() == QLatin1String("org.freedesktop.portal.Session") && message.member() == QLatin1String("Close")) {
            m_closed.append(message.path());
            m_bus.send(message.createReply());
            return true;
        }
        if (message.interface() != shortcutsInterface)
            return false;
        if (message.member() == QLatin1String("CreateSession")) {
            const QVariantMap options = argMap(0);
            const QString request = portalPath + QStringLiteral("/request/") + sender + QStringLiteral("/") + options.value(QStringLiteral("handle_token")).toString();
            m_session = portalPath + QStringLiteral("/session/") + sender + QStringLiteral("/") + options.value(QStringLiteral("session_handle_token")).toString();
            answer(message, request, 0, {{QStringLiteral("session_handle"), m_session}});
            return true;
        }
        if (message.member() == QLatin1String("BindShortcuts")) {
            m_boundSession = message.arguments().value(0).value<QDBusObjectPath>().path();
            // The list arrives without a registered C++ type, so it is unpacked by hand. It must
            // be const: beginStructure and endStructure also have writing overloads, which a
            // non-const argument would pick.
            const QDBusArgument list = message.arguments().value(1).value<QDBusArgument>();
            list.beginArray();
            while (!list.atEnd()) {
                QString id;
                QVariantMap properties;
                list.beginStructure();
                list >> id >> properties;
                list.endStructure();
                // Added to and never cleared, so a second bind would show up as a second entry.
                m_shortcuts.append({id, properties});
            }
            list.endArray();
            const QString request = portalPath + QStringLiteral("/request/") + sender + QStringLiteral("/") + argMap(3).value(QStringLiteral("handle_token")).toString();
            answer(message, request, bindAnswer, {});
            return true;
        }
        return false;
    }

    void press(const QString &session, const QString &shortcut)
    {
        QDBusMessage signal = QDBusMessage::createSignal(portalPath, shortcutsInterface, QStringLiteral("Activated"));
        // The order is that of the portal's Activated signal: session, shortcut id, timestamp,
        // options. The signal names no receiver, so the manager has to tell its own presses by
        // session and id.
        signal << QVariant::fromValue(QDBusObjectPath(session)) << shortcut << qulonglong(1) << QVariantMap();
        m_bus.send(signal);
    }

    QString session() const { QMutexLocker lock(&m_mutex); return m_session; }
    QString boundSession() const { QMutexLocker lock(&m_mutex); return m_boundSession; }
    QList<QPair<QString, QVariantMap>> shortcuts() const { QMutexLocker lock(&m_mutex); return m_shortcuts; }
    QStringList closed() const { QMutexLocker lock(&m_mutex); return m_closed; }

private:
    // The reply goes out first, with the Response right behind it. A caller that subscribed to the
    // request only after reading the reply could miss the Response.
    void answer(const QDBusMessage &call, const QString &request, uint response, const QVariantMap &results)
    {
        m_bus.send(call.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        QDBusMessage signal = QDBusMessage::createSignal(request, QStringLiteral("org.freedesktop.portal.Request"),
                                                         QStringLiteral("Response"));
        signal << response << results;
        m_bus.send(signal);
    }

    QDBusConnection m_bus;
    mutable QMutex m_mutex;
    QString m_session;
    QString m_boundSession;
    QList<QPair<QString, QVariantMap>> m_shortcuts;
    QStringList m_closed;
};

// Stands in for the X11 grab.
class FakeHotKey final : public HotKeyManager
{
public:
    // Counts calls and doesn't go down on unregistering, so 0 proves the grab was never tried.
    int registrations = 0;
    bool held = false;
    void registerHotKey() override { ++registrations; held = true; emit registrationChanged(); }
    void unregisterHotKey() override { held = false; emit registrationChanged(); }
    void setHandler(std::function<void()>) override {}
    bool isRegistered() const override { return held; }
};

class PortalHotKeyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            GTEST_SKIP() << "no private session bus (scripts/test starts one)";
    }

    // A portal name of this test process's own: tests run side by side on
    // one bus, and a real portal may run there too.
    const QString m_service = QStringLiteral("org.velmora.test.Portal%1").arg(QCoreApplication::applicationPid());


    // Puts the fake portal on the bus, served from a thread of its own.
    FakeShortcutsPortal *startPortal()
    {
        m_thread.start();
        // A named connection apart from sessionBus(), which the manager uses, so the two are
        // separate peers on the bus.
        m_portalBus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-shortcuts-portal")));
        m_portal = std::make_unique<FakeShortcutsPortal>(*m_portalBus);
        // SubPath also brings in calls to paths below portalPath, which Close on a session needs.
        if (!m_portalBus->registerService(m_service)
            || !m_portalBus->registerVirtualObject(portalPath, m_portal.get(), QDBusConnection::SubPath))
            return nullptr;
        return m_portal.get();
    }

    void TearDown() override
    {
        // Null when the test was skipped or started no portal. In that case quit and wait below
        // return at once, as the thread never ran.
        if (m_portalBus) {
            m_portalBus->unregisterObject(portalPath, QDBusConnection::UnregisterTree);
            // Given back by hand: the connection stays open while m_portalBus and the portal's
            // copy refer to it, and the next test in this process uses the same name.
            m_portalBus->unregisterService(m_service);
            QDBusConnection::disconnectFromBus(QStringLiteral("fake-shortcuts-portal"));
        }
        m_thread.quit();
        m_thread.wait();
    }

    QThread m_thread;
    std::unique_ptr<QDBusConnection> m_portalBus;
    std::unique_ptr<FakeShortcutsPortal> m_portal;
};

} // namespace

TEST_F(PortalHotKeyTest, BindsThroughThePortalAndRunsOnlyItsOwnPresses)
{
    FakeShortcutsPortal *portal = startPortal();
    ASSERT_NE(portal, nullptr);
    auto fallback = std::make_unique<FakeHotKey>();
    // The manager takes ownership below, so this pointer holds only while the manager lives.
    FakeHotKey *grab = fallback.get();
    PortalHotKeyManager manager(QDBusConnection::sessionBus(), std::move(fallback), m_service);
    int presses = 0;
    manager.setHandler([&] { ++presses; });

    manager.registerHotKey();
    manager.registerHotKey(); // a second call while the first is on its way
    ASSERT_TRUE(pumpUntil([&] { return manager.isRegistered(); }, std::chrono::seconds(20)));
    EXPECT_FALSE(manager.usesFallback());
    EXPECT_EQ(grab->registrations, 0);
    ASSERT_EQ(portal->shortcuts().size(), 1);
    EXPECT_EQ(portal->shortcuts().first().first, QStringLiteral("quick-capture"));
    EXPECT_EQ(portal->shortcuts().first().second.value(QStringLiteral("preferred_trigger")).toString(), QStringLiteral("ALT+space"));
    EXPECT_EQ(portal->shortcuts().first().second.value(QStringLiteral("description")).toString(), QStringLiteral("Quick Capture"));
    EXPECT_EQ(portal->boundSession(), portal->session());

    // Another session's press and another shortcut are not ours.
    portal->press(portal->session() + QStringLiteral("_other"), QStringLiteral("quick-capture"));
    portal->press(portal->session(), QStringLiteral("something-else"));
    portal->press(portal->session(), QStringLiteral("quick-capture"));
    // One connection's signals arrive in the order sent, so the two foreign presses have been
    // handled by the time ours runs.
    ASSERT_TRUE(pumpUntil([&] { return presses > 0; }, std::chrono::seconds(20)));
    // The press after ours was sent last; once it is in, nothing else came.
    portal->press(portal->session(), QStringLiteral("quick-capture"));
    ASSERT_TRUE(pumpUntil([&] { return presses == 2; }, std::chrono::seconds(20)));

    manager.unregisterHotKey();
    EXPECT_FALSE(manager.isRegistered());
    ASSERT_TRUE(pumpUntil([&] { return !portal->closed().isEmpty(); }, std::chrono::seconds(20)));
    EXPECT_EQ(portal->closed(), QStringList{portal->session()});
}

TEST_F(PortalHotKeyTest, ADeclinedShortcutStaysUnheldAndIsNotGrabbed)
{
    FakeShortcutsPortal *portal = startPortal();
    ASSERT_NE(portal, nullptr);
    portal->bindAnswer = 1;
    auto fallback = std::make_unique<FakeHotKey>();
    FakeHotKey *grab = fallback.get();
    PortalHotKeyManager manager(QDBusConnection::sessionBus(), std::move(fallback), m_service);
    manager.registerHotKey();
    // Waits for the error, as isRegistered() is false from the start and would prove nothing.
    ASSERT_TRUE(pumpUntil([&] { return !manager.registrationError().isEmpty(); }, std::chrono::seconds(20)));
    EXPECT_FALSE(manager.isRegistered());
    EXPECT_EQ(grab->registrations, 0);
    // The session was created before the bind was declined, so it still has to be closed.
    ASSERT_TRUE(pumpUntil([&] { return !portal->closed().isEmpty(); }, std::chrono::seconds(20)));
}

TEST_F(PortalHotKeyTest, WithoutAPortalTheKeyIsGrabbed)
{
    auto fallback = std::make_unique<FakeHotKey>();
    FakeHotKey *grab = fallback.get();
    // No portal was started, so nobody owns m_service and the manager's call to it fails.
    PortalHotKeyManager manager(QDBusConnection::sessionBus(), std::move(fallback), m_service);
    manager.registerHotKey();
    ASSERT_TRUE(pumpUntil([&] { return manager.isRegistered(); }, std::chrono::seconds(30)));
    EXPECT_TRUE(manager.usesFallback());
    EXPECT_EQ(grab->registrations, 1);
    manager.unregisterHotKey();
    EXPECT_FALSE(grab->held);
}

TEST(PortalHotKeyChoice, WaylandSessionsUseThePortal)
{
    const struct { const char *type; const char *wayland; bool portal; } cases[] = {
        {"wayland", "", true}, {"x11", "", false}, {"", "wayland-0", true}, {"tty", "", false}, {"", "", false}};
    for (const auto &c : cases) {
        // Starts empty, not as a copy of the real environment, so the session the tests run in has
        // no say. An empty string in the table leaves its variable unset.
        QProcessEnvironment env;
        if (*c.type)
            env.insert(QStringLiteral("XDG_SESSION_TYPE"), QString::fromLatin1(c.type));
        if (*c.wayland)
            env.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromLatin1(c.wayland));
        EXPECT_EQ(PortalHotKeyManager::prefersPortal(env), c.portal) << c.type << " / " << c.wayland;
    }
}
