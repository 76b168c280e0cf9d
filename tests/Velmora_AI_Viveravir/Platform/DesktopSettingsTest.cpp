/*
 * Checks that DesktopSettings takes dark mode and reduced motion from a settings portal on the
 * session bus, both at the start and when the portal signals a change. The fixture exports a
 * FakePortal on a second, named connection; a test fills its values, builds the settings object
 * and then waits on signal spies. Those waits run the event loop that also serves the fake's
 * slots, as both sides live in the test thread.
 */
#include "FakePortal.h"
#include "Platform/DesktopSettings.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class PortalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            GTEST_SKIP() << "no private session bus (scripts/test starts one)";
        m_bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-portal"));
        if (!m_bus.isConnected())
            GTEST_SKIP() << "the session bus cannot be reached";
        if (!m_bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")))
            GTEST_SKIP() << "a desktop portal already runs on this bus";
        m_bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &m_portal,
                             QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
    }
    void TearDown() override
    {
        // TearDown runs even when SetUp skipped, and the connection may then still be the
        // unconnected placeholder.
        if (m_bus.isConnected()) {
            m_bus.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
            m_bus.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
            QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
        }
    }

    // Stores the value before signalling, so a Read() made in answer to the signal finds the new
    // one. The map key is the same "namespace/key" string that Read() builds.
    void change(const QString &ns, const QString &key, const QVariant &value)
    {
        m_portal.values[ns + QLatin1Char('/') + key] = value;
        emit m_portal.SettingChanged(ns, key, QDBusVariant(value));
    }

    FakePortal m_portal;
    // QDBusConnection has no default constructor; a name nobody connected gives an object whose
    // isConnected() is false.
    QDBusConnection m_bus{QStringLiteral("unset")};
};

} // namespace

TEST_F(PortalTest, ReadsTheSchemeAtStartAndFollowsChanges)
{
    // The values are in place before the settings object exists, so its first read finds them.
    // Here 1 must give dark mode, and 2 further down light; uint keeps the D-Bus type unsigned.
    m_portal.values[QStringLiteral("org.freedesktop.appearance/color-scheme")] = QVariant::fromValue(uint(1));
    m_portal.values[QStringLiteral("org.gnome.desktop.interface/enable-animations")] = false;

    DesktopSettings settings(std::make_unique<PortalDesktopSettingsBackend>());
    QSignalSpy dark(&settings, &DesktopSettings::darkModeChanged);
    QSignalSpy motion(&settings, &DesktopSettings::reduceMotionChanged);
    ASSERT_TRUE(dark.wait(5000));
    EXPECT_TRUE(settings.darkMode());
    // wait() counts only new emissions. The motion change may have arrived during the wait for
    // dark mode, and waiting again would then time out.
    if (!settings.reduceMotion()) {
        ASSERT_TRUE(motion.wait(5000));
    }
    EXPECT_TRUE(settings.reduceMotion());

    change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), QVariant::fromValue(uint(2)));
    ASSERT_TRUE(dark.wait(5000));
    EXPECT_FALSE(settings.darkMode());

    // The portal's own reduced-motion key wins over the GNOME one.
    change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("reduced-motion"), QVariant::fromValue(uint(0)));
    // enable-animations is still false in the portal, which alone gave reduced motion above; the 0
    // must turn that back to full motion.
    ASSERT_TRUE(motion.wait(5000));
    EXPECT_FALSE(settings.reduceMotion());
}

TEST(DesktopSettings, WithoutABackendItIsLightWithFullMotion)
{
    DesktopSettings settings(nullptr);
    EXPECT_FALSE(settings.darkMode());
    EXPECT_FALSE(settings.reduceMotion());
}

