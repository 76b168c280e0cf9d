#include "Platform/RealtimeKit.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QMutex>
#include <QThread>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <thread>

namespace {

// The real-time service's one call the program makes, on a bus connection
// and thread of its own, so that the blocking call is answered.
class FakeRealtimeKit : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.RealtimeKit1")
public:
    struct Call
    {
        qulonglong thread;
        int priority;
    };
    QList<Call> calls() const
    {
        QMutexLocker lock(&m_mutex);
        return m_calls;
    }

public slots:
    void MakeThreadHighPriority(qulonglong thread, int priority)
    {
        QMutexLocker lock(&m_mutex);
        m_calls.append({thread, priority});
    }

private:
    mutable QMutex m_mutex;
    QList<Call> m_calls;
};

// A live-audio thread asks the service for its own kernel thread, at the
// nice value that puts it ahead of ordinary programs; with no service it
// stays as it is and says so.
TEST(RealtimeKit, AsksTheServiceToRaiseTheCallingThreadWhereItRuns)
{
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no private session bus (scripts/test starts one)";
    if (QDBusConnection::sessionBus().interface()->isServiceRegistered(QStringLiteral("org.freedesktop.RealtimeKit1")))
        GTEST_SKIP() << "a real-time service runs on this bus";
    const RealtimeKit kit(QDBusConnection::sessionBus(), 5000);
    EXPECT_FALSE(kit.raiseCurrentThread()) << "no service: nothing raised";

    FakeRealtimeKit service;
    QThread thread;
    thread.start();
    service.moveToThread(&thread);
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-rtkit"));
    ASSERT_TRUE(bus.isConnected());
    ASSERT_TRUE(bus.registerService(QStringLiteral("org.freedesktop.RealtimeKit1")));
    ASSERT_TRUE(bus.registerObject(QStringLiteral("/org/freedesktop/RealtimeKit1"), &service, QDBusConnection::ExportAllSlots));

    qulonglong asker = 0;
    bool raised = false;
    // From a thread of its own, as a worker asks: its id, not the process's.
    std::thread worker([&] {
        asker = qulonglong(syscall(SYS_gettid));
        raised = kit.raiseCurrentThread();
    });
    worker.join();
    EXPECT_TRUE(raised);
    ASSERT_EQ(service.calls().size(), 1);
    EXPECT_EQ(service.calls().front().thread, asker);
    EXPECT_NE(asker, qulonglong(getpid()));
    EXPECT_EQ(service.calls().front().priority, RealtimeKit::liveAudioNice);
    EXPECT_LT(RealtimeKit::liveAudioNice, 0);

    bus.unregisterObject(QStringLiteral("/org/freedesktop/RealtimeKit1"));
    bus.unregisterService(QStringLiteral("org.freedesktop.RealtimeKit1"));
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-rtkit"));
    thread.quit();
    thread.wait();
}

int threadNice(qulonglong thread)
{
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, id_t(thread));
    EXPECT_EQ(errno, 0);
    return nice;
}

// A thread raises itself where the system lets it, and then only itself: a
// thread already further ahead stays there, and where the system refuses,
// the thread is left as it was. Each case starts the thread at a nice value
// of its own (a value ahead of ordinary programs only where the system
// allows it; the case is left out where it does not).
TEST(RealtimeKit, AThreadRaisesItselfAloneWhereTheSystemLetsIt)
{
    const qulonglong mainThread = qulonglong(syscall(SYS_gettid));
    const int mainBefore = threadNice(mainThread);
    for (const int start : {0, 5, RealtimeKit::liveAudioNice - 3}) {
        SCOPED_TRACE(start);
        bool started = false, raised = false;
        int after = 0;
        std::thread worker([&] {
            const qulonglong self = qulonglong(syscall(SYS_gettid));
            started = setpriority(PRIO_PROCESS, id_t(self), start) == 0;
            if (!started)
                return;
            raised = RealtimeKit::raiseCurrentThreadItself();
            after = threadNice(self);
        });
        worker.join();
        if (!started)
            continue;
        if (start <= RealtimeKit::liveAudioNice) {
            EXPECT_TRUE(raised) << "already ahead";
            EXPECT_EQ(after, start) << "never moved back";
        } else {
            EXPECT_EQ(after, raised ? RealtimeKit::liveAudioNice : start);
        }
        EXPECT_EQ(threadNice(mainThread), mainBefore) << "only the calling thread changes";
    }
}

} // namespace

#include "RealtimeKitTest.moc"
