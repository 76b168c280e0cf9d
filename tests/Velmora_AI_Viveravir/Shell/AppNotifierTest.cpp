/*
 * Tests AppNotifier through the real freedesktop notification centre, which talks over the session
 * bus to a fake server in the same process. A post travels from the notifier to the centre and
 * across the bus into the server's list of calls; the outcome then comes back and is tracked as a
 * posted or suppressed event. All this is asynchronous, so the tests wait for an event, a call or
 * a full round trip before they check. Without a session bus they are skipped.
 */
#include "Platform/Services/FreedesktopNotificationCenter.h"
#include "support/ServiceTestSupport.h"
#include "Shell/AppNotifier.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// A notification server of our own on the private session bus, on a
// connection of its own so calls really travel through the bus.
class FakeNotificationServer : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Call
    {
        QString appName;
        uint replacesId;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        // The number the server answered with, which a later call names in replacesId to replace
        // this notification.
        uint id;
    };

    // While set, Notify answers with an error and records nothing.
    bool failNotify = false;
    QList<Call> calls;

public slots:
    // The parameter types and their order form the D-Bus signature that clients call, so they
    // cannot be changed freely. The two unnamed ones are the icon and the timeout, which no test
    // looks at.
    uint Notify(const QString &appName, uint replacesId, const QString &, const QString &summary, const QString &body,
                const QStringList &actions, const QVariantMap &hints, int)
    {
        if (failNotify) {
            sendErrorReply(QDBusError::Failed, QStringLiteral("refused"));
            // This value is not sent: the error reply has already answered the call.
            return 0;
        }
        // A replacement keeps its number, anything else gets the next one. Posting, replacing and
        // posting something new gives 1, 1 and 2. Counting starts at 1 because 0 means that
        // nothing is to be replaced.
        const uint id = replacesId != 0 ? replacesId : ++m_next;
        calls << Call{appName, replacesId, summary, body, actions, hints, id};
        return id;
    }
    // The D-Bus method answers with four strings: the return value goes first, then the reference
    // parameters in order.
    QString GetServerInformation(QString &vendor, QString &version, QString &protocolVersion)
    {
        vendor = QStringLiteral("test");
        version = QStringLiteral("1");
        protocolVersion = QStringLiteral("1.2");
        return QStringLiteral("fake");
    }
    QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }
    // In the notification specification, reason 3 stands for a close requested through this
    // method.
    void CloseNotification(uint id) { emit NotificationClosed(id, 3); }

signals:
    void ActionInvoked(uint id, const QString &actionKey);
    void NotificationClosed(uint id, uint reason);

private:
    uint m_next = 0;
};

// Puts the fake server on the bus under a name of its own before each test and takes it off
// afterwards.
class AppNotifierTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip here leaves m_serverBus null, and TearDown still runs, hence the check there.
        if (!QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "no D-Bus session bus (scripts/test starts a private one)";
        // The process number keeps test programs that share a bus from claiming the same name.
        m_service = QStringLiteral("com.velmora.test.Notifications.p%1").arg(QCoreApplication::applicationPid());
        m_serverBus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-notification-server")));
        // The object is registered before the name, so a client that can see the service also
        // finds the object behind it.
        ASSERT_TRUE(m_serverBus->registerObject(QStringLiteral("/org/freedesktop/Notifications"), &server,
                                                QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        ASSERT_TRUE(m_serverBus->registerService(m_service)) << qPrintable(m_serverBus->lastError().message());
    }
    void TearDown() override
    {
        if (m_serverBus) {
            m_serverBus->unregisterService(m_service);
            m_serverBus->unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
            // Gives up the connection's name in Qt, so that the next test gets a new connection
            // instead of this one.
            QDBusConnection::disconnectFromBus(QStringLiteral("fake-notification-server"));
        }
    }

    // Taking the service name as a parameter lets a test point the centre at a service that does
    // not exist.
    std::unique_ptr<FreedesktopNotificationCenter> center(const QString &service)
    {
        return std::make_unique<FreedesktopNotificationCenter>(QDBusConnection::sessionBus(), QStringLiteral("Velmora"),
                                                               service);
    }

    // One call through the bus to the server and back: whatever either side
    // sent before has been delivered once it returns.
    void roundTrip()
    {
        // The server lives in this same thread, so the wait has to keep the event loop running; a
        // plain blocking call would stop the server from ever answering.
        QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(m_service, QStringLiteral("/org/freedesktop/Notifications"),
                                                                          QStringLiteral("org.freedesktop.Notifications"),
                                                                          QStringLiteral("GetCapabilities")),
                                           QDBus::BlockWithGui);
        // Hands over signals that have arrived but are still queued for the centre.
        QCoreApplication::processEvents();
    }

    FakeNotificationServer server;
    QString m_service;
    std::unique_ptr<QDBusConnection> m_serverBus;
    RecordingAnalytics analytics;
    AppInfo info = infoWith({{QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.velmora.ai-viveravir")}});
    // Passed to the notifier as its way of reporting, so tracked events end up in the recorder
    // above.
    AppNotifier::Track track = [this](const QString &e, const QVariantMap &p) { analytics.track(e, p); };
};

} // namespace

// Posts twice for one note and once for the models, then taps two of the resulting notifications.
TEST_F(AppNotifierTest, PostsSummaryAndReplacesByNoteIdentifier)
{
    auto c = center(m_service);
    AppNotifier notifier(info, *c, track);
    const QUuid note = QUuid::createUuid();
    // The form in which the identifier appears in the user info and the request identifier: upper
    // case, without braces.
    const QString noteText = note.toString(QUuid::WithoutBraces).toUpper();

    notifier.post(AppNotificationEvent::summaryReady(note, QStringLiteral("Weekly sync")));
    // Waiting between the posts matters: the number to be replaced is known only once the first
    // call has been answered.
    QTRY_COMPARE(analytics.events().size(), 1u);
    notifier.post(AppNotificationEvent::summaryReady(note, QStringLiteral("Weekly sync (again)")));
    QTRY_COMPARE(analytics.events().size(), 2u);
    notifier.post(AppNotificationEvent::modelsReady());
    QTRY_COMPARE(analytics.events().size(), 3u);

    for (const auto &e : analytics.events())
        EXPECT_EQ(e.name, QStringLiteral("Dranivo Notification Posted"));
    EXPECT_EQ(analytics.events()[0].properties, (QVariantMap{{QStringLiteral("type"), QStringLiteral("summary_ready")}}));
    EXPECT_EQ(analytics.events()[2].properties, (QVariantMap{{QStringLiteral("type"), QStringLiteral("models_ready")}}));

    ASSERT_EQ(server.calls.size(), 3);
    EXPECT_EQ(server.calls[0].summary, QStringLiteral("Your summary is ready"));
    EXPECT_EQ(server.calls[0].body, QStringLiteral("Click to view"));
    EXPECT_FALSE(server.calls[0].body.contains(QStringLiteral("Weekly"))) << "the note's title stays out of the notification";
    EXPECT_EQ(server.calls[0].replacesId, 0u);
    EXPECT_TRUE(server.calls[0].actions.contains(QStringLiteral("default")));
    EXPECT_EQ(server.calls[1].replacesId, server.calls[0].id) << "a second summary for the note replaces the first";
    EXPECT_EQ(server.calls[2].replacesId, 0u);
    EXPECT_EQ(server.calls[2].summary, QStringLiteral("Summary model is ready"));

    // The tap carries the user info back: exactly noteId and analyticsType.
    QSignalSpy taps(c.get(), &UserNotificationCenter::notificationTapped);
    // This number is also that of the first call, as the second replaced it. The tap must
    // therefore lead to the note, while the next one leads to the models notification, which
    // carries no noteId.
    emit server.ActionInvoked(server.calls[1].id, QStringLiteral("default"));
    emit server.ActionInvoked(server.calls[2].id, QStringLiteral("default"));
    QTRY_COMPARE(taps.count(), 2);
    EXPECT_EQ(taps[0][0].toMap(), (QVariantMap{{QStringLiteral("noteId"), noteText}, {QStringLiteral("analyticsType"), QStringLiteral("summary_ready")}}));
    EXPECT_EQ(taps[1][0].toMap(), (QVariantMap{{QStringLiteral("analyticsType"), QStringLiteral("models_ready")}}));
    EXPECT_EQ(AppNotificationEvent::summaryReady(note, {}).requestIdentifier(), QStringLiteral("velmora.summary-ready.") + noteText);
}

TEST_F(AppNotifierTest, ClosedNotificationIsNotReplacedButPostedAnew)
{
    auto c = center(m_service);
    AppNotifier notifier(info, *c, track);
    notifier.post(AppNotificationEvent::modelsReady());
    QTRY_COMPARE(server.calls.size(), 1);
    // Reason 2 means that the user dismissed it. The round trip makes sure the centre has seen
    // both the answer to the first post and this signal; without it the second post could still
    // name the old number.
    emit server.NotificationClosed(server.calls[0].id, 2);
    roundTrip();
    notifier.post(AppNotificationEvent::modelsReady());
    QTRY_COMPARE(server.calls.size(), 2);
    EXPECT_EQ(server.calls[1].replacesId, 0u);
}

// Tells apart the two ways a post can fail: nobody owns the service name, or the server answers
// with an error. Both must be tracked, with different reasons.
TEST_F(AppNotifierTest, SuppressedWithReason)
{
    struct Case
    {
        const char *name;
        bool serviceRuns;
        bool failNotify;
        const char *reason;
    };
    for (const Case &tc : {Case{"no notification service", false, false, "os_permission"},
                           Case{"server refuses the request", true, true, "post_failed"}}) {
        SCOPED_TRACE(tc.name);
        // A recorder for this case alone, so the count of one event is not disturbed by the case
        // before.
        RecordingAnalytics local;
        server.failNotify = tc.failNotify;
        // Nothing registers the name with ".absent" added, so the centre finds no service there.
        auto c = center(tc.serviceRuns ? m_service : m_service + QStringLiteral(".absent"));
        AppNotifier notifier(info, *c, [&](const QString &e, const QVariantMap &p) { local.track(e, p); });
        notifier.post(AppNotificationEvent::summaryReady(QUuid::createUuid(), QStringLiteral("t")));
        QTRY_COMPARE(local.events().size(), 1u);
        EXPECT_EQ(local.events()[0].name, QStringLiteral("Dranivo Notification Suppressed"));
        EXPECT_EQ(local.events()[0].properties, (QVariantMap{{QStringLiteral("type"), QStringLiteral("summary_ready")}, {QStringLiteral("reason"), QString::fromUtf8(tc.reason)}}));
    }
    // Holds for both cases: the first never reaches this server, and the second is refused before
    // it is recorded.
    EXPECT_TRUE(server.calls.isEmpty());
}

TEST_F(AppNotifierTest, NoBundleIdentifierPostsNothing)
{
    auto c = center(m_service);
    // Without any entries there is no bundle identifier, which makes the notifier drop the post.
    const AppInfo bare = infoWith({});
    AppNotifier notifier(bare, *c, track);
    notifier.post(AppNotificationEvent::modelsReady());
    // Had anything been sent, it reached the server before this answer.
    roundTrip();
    EXPECT_TRUE(server.calls.isEmpty());
    // Nothing is tracked either, not even as suppressed, unlike the failures in the test above.
    EXPECT_TRUE(analytics.events().empty());
}

#include "AppNotifierTest.moc"
