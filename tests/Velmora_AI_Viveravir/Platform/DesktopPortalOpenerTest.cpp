/*
 * Checks that DesktopPortalOpener sends an address to the desktop portal when one owns the
 * portal's bus name, and to its fallback callback otherwise. One test runs both halves in order on
 * the session bus: first with no portal, then with a fake OpenURI object registered under the
 * portal's name. The opener calls over the shared session connection, and the fake records what it
 * receives for the test to compare.
 */
#include "Platform/DesktopPortalOpener.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QMutex>
#include <QThread>
#include <QVariantMap>
#include <gtest/gtest.h>

namespace {

// The portal's OpenURI on its own bus connection and thread, so that the
// opener's blocking call is answered.
class FakeOpenURI : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.OpenURI")
public:
    QStringList opened() const
    {
        QMutexLocker lock(&m_mutex);
        return m_opened;
    }

public slots:
    QDBusObjectPath OpenURI(const QString &, const QString &uri, const QVariantMap &)
    {
        QMutexLocker lock(&m_mutex);
        m_opened.append(uri);
        // The reply must carry a well-formed object path; no request object is exported behind it.
        return QDBusObjectPath(QStringLiteral("/org/freedesktop/portal/desktop/request/1_1/t"));
    }

private:
    // The slot appends on the worker thread while opened() copies on the test thread. It is
    // mutable so that the const getter can lock it.
    mutable QMutex m_mutex;
    QStringList m_opened;
};

} // namespace

TEST(DesktopPortalOpener, OpensThroughThePortalWhereItRunsElseThroughTheFallback)
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        GTEST_SKIP() << "no private session bus (scripts/test starts one)";
    {
        // A real portal would open a real browser.
        const QDBusMessage names = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
            QStringLiteral("ListActivatableNames")));
        // Being registered is not the only case to rule out: an activatable portal is not running
        // yet, but the first call to its name would start it.
        if (QDBusConnection::sessionBus().interface()->isServiceRegistered(QStringLiteral("org.freedesktop.portal.Desktop"))
            || names.arguments().value(0).toStringList().contains(QStringLiteral("org.freedesktop.portal.Desktop")))
            GTEST_SKIP() << "a desktop portal runs on this bus";
    }
    const QUrl address(QStringLiteral("https://accounts.example/auth?state=s-1&code_challenge=c"));
    QList<QUrl> fallback;
    const DesktopPortalOpener opener(QDBusConnection::sessionBus(), [&](const QUrl &u) {
        fallback.append(u);
        return true;
    });

    // No portal on the bus: the fallback opens it.
    EXPECT_TRUE(opener.open(address));
    ASSERT_EQ(fallback, QList<QUrl>{address});

    QThread thread;
    thread.start();
    FakeOpenURI portal;
    // Qt D-Bus runs an exported slot in the thread its object lives in, so the move comes before
    // registerObject(). Left on the test thread, the slot could not run while open() blocks there.
    portal.moveToThread(&thread);
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-openuri"));
    ASSERT_TRUE(bus.isConnected());
    if (!bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        // The skip returns from the test, and destroying a QThread that still runs aborts the
        // process, so the thread is stopped first.
        thread.quit();
        thread.wait();
        GTEST_SKIP() << "a desktop portal already runs on this bus";
    }
    ASSERT_TRUE(bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal, QDBusConnection::ExportAllSlots));
    // The first half left the address in here; cleared, the list speaks only for the next call.
    fallback.clear();
    EXPECT_TRUE(opener.open(address));
    EXPECT_EQ(portal.opened(), QStringList{address.toString(QUrl::FullyEncoded)});
    EXPECT_TRUE(fallback.isEmpty()) << "no helper process sees the address";

    bus.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
    bus.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-openuri"));
    // The fake is destroyed before the thread object, in reverse order of declaration, so the
    // thread has to end here first.
    thread.quit();
    thread.wait();
}

#include "DesktopPortalOpenerTest.moc"
