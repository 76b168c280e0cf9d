#include "Platform/Desktop/X11HotKeyManager.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A private X server for the grab, and xdotool to press keys on it.
class XServer
{
public:
    XServer()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        m_xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        if (xvfb.isEmpty() || m_xdotool.isEmpty())
            return;
        // The server picks a free display itself and writes its number to
        // standard output once it accepts connections. It must not reset when
        // its last client leaves: a test that connects again right after
        // would find the server mid-reset and no display to reach.
        m_server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"), QStringLiteral("-nolisten"),
                              QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                              QStringLiteral("640x480x24")});
        if (!m_server.waitForStarted(10'000))
            return;
        QByteArray out;
        const QDeadlineTimer deadline(20'000);
        while (!out.contains('\n') && !deadline.hasExpired() && m_server.state() == QProcess::Running)
            if (m_server.waitForReadyRead(200))
                out += m_server.readAllStandardOutput();
        bool ok = false;
        const int number = out.trimmed().toInt(&ok);
        if (!ok)
            return;
        m_display = ":" + QByteArray::number(number);
        m_ready = true;
    }
    ~XServer()
    {
        m_server.terminate();
        m_server.waitForFinished(5000);
    }

    bool ready() const { return m_ready; }
    QByteArray display() const { return m_display; }

    bool press(const QString &chord)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_display));
        p.setProcessEnvironment(env);
        p.start(m_xdotool, {QStringLiteral("key"), chord});
        return p.waitForFinished(10'000) && p.exitCode() == 0;
    }

private:
    QProcess m_server;
    QString m_xdotool;
    QByteArray m_display;
    bool m_ready = false;
};

template <typename Predicate>
bool spinUntil(Predicate done)
{
    const QDeadlineTimer deadline(20'000);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return done();
}

TEST(X11HotKey, AltSpaceReachesTheHandlerOnlyWhileRegistered)
{
    XServer x;
    if (!x.ready())
        GTEST_SKIP() << "Xvfb and xdotool are needed for a real key grab";

    X11HotKeyManager manager(x.display());
    ASSERT_TRUE(manager.hasDisplay());
    int presses = 0;
    manager.setHandler([&] { ++presses; });
    manager.registerHotKey();
    manager.registerHotKey(); // a second registration changes nothing
    ASSERT_TRUE(manager.isRegistered()) << manager.registrationError().toStdString();
    EXPECT_TRUE(manager.registrationError().isEmpty());

    ASSERT_TRUE(x.press(QStringLiteral("alt+space")));
    ASSERT_TRUE(spinUntil([&] { return presses == 1; })) << presses;

    // Space alone and Ctrl+Alt+Space are not the chord; they reach no one.
    ASSERT_TRUE(x.press(QStringLiteral("space")));
    ASSERT_TRUE(x.press(QStringLiteral("ctrl+alt+space")));
    manager.unregisterHotKey();
    EXPECT_FALSE(manager.isRegistered());
    ASSERT_TRUE(x.press(QStringLiteral("alt+space")));

    // Registered again, one more press: the count moves by exactly one, so
    // nothing in between was taken for the chord (the server keeps order).
    manager.registerHotKey();
    ASSERT_TRUE(manager.isRegistered());
    ASSERT_TRUE(x.press(QStringLiteral("alt+space")));
    ASSERT_TRUE(spinUntil([&] { return presses >= 2; }));
    EXPECT_EQ(presses, 2);
}

TEST(X11HotKey, AKeyHeldElsewhereIsReportedAndTheAppRunsOn)
{
    XServer x;
    if (!x.ready())
        GTEST_SKIP() << "Xvfb and xdotool are needed for a real key grab";

    X11HotKeyManager other(x.display()); // stands for another program
    other.registerHotKey();
    ASSERT_TRUE(other.isRegistered()) << other.registrationError().toStdString();

    X11HotKeyManager manager(x.display());
    int changes = 0;
    QList<int> logged;
    manager.setFailureLog([&](int code) { logged << code; });
    QObject::connect(&manager, &HotKeyManager::registrationChanged, [&] { ++changes; });
    manager.registerHotKey();
    EXPECT_FALSE(manager.isRegistered());
    EXPECT_EQ(manager.registrationError().toStdString(), "Another program already uses Alt+Space.");
    EXPECT_EQ(changes, 1);
    // One line, with the server's refusal (BadAccess).
    EXPECT_EQ(logged, QList<int>{10});

    // Once the other lets go, registering works.
    other.unregisterHotKey();
    manager.registerHotKey();
    EXPECT_TRUE(manager.isRegistered());
    EXPECT_TRUE(manager.registrationError().isEmpty());
}

// A manager that goes away lets go of the key without being asked to.
TEST(X11HotKey, AReleasedManagerFreesAltSpace)
{
    XServer x;
    if (!x.ready())
        GTEST_SKIP() << "Xvfb and xdotool are needed for a real key grab";

    auto first = std::make_unique<X11HotKeyManager>(x.display());
    first->registerHotKey();
    ASSERT_TRUE(first->isRegistered()) << first->registrationError().toStdString();
    first.reset();

    X11HotKeyManager second(x.display());
    int presses = 0;
    second.setHandler([&] { ++presses; });
    second.registerHotKey();
    ASSERT_TRUE(second.isRegistered()) << second.registrationError().toStdString();
    ASSERT_TRUE(x.press(QStringLiteral("alt+space")));
    EXPECT_TRUE(spinUntil([&] { return presses == 1; }));
}

TEST(X11HotKey, NoDisplayMeansAClearErrorAndNoCrash)
{
    X11HotKeyManager manager(QByteArrayLiteral(":1999"));
    EXPECT_FALSE(manager.hasDisplay());
    manager.setHandler([] {});
    manager.registerHotKey();
    EXPECT_FALSE(manager.isRegistered());
    EXPECT_FALSE(manager.registrationError().isEmpty());
    manager.unregisterHotKey();
}

} // namespace
