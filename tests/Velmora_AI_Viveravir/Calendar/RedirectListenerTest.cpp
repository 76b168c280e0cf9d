// The sign-in's loopback listener, driven by raw sockets as a browser and
// other local programs would reach it.
#include "GoogleFake.h"
#include "support/ServiceTestSupport.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Made of characters that need no percent-encoding, so the tests can splice it into a request line
// as it stands.
const QString kState = QStringLiteral("st-4f9_x");

QByteArray get(const QByteArray &target) { return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: text/html\r\n\r\n"; }

// Connects, sends `bytes` and reads until the listener closes the connection.
QByteArray exchange(quint16 port, const QByteArray &bytes)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!pumpUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }))
        return "not connected";
    socket.write(bytes);
    QByteArray answer;
    pumpUntil([&] {
        answer += socket.readAll();
        return socket.state() == QAbstractSocket::UnconnectedState;
    });
    return answer + socket.readAll();
}

// An answer without a line end gives an empty status, because a negative length passed to left()
// counts as zero. The "not connected" answer therefore matches none of the expected statuses.
QByteArray statusLine(const QByteArray &answer) { return answer.left(answer.indexOf("\r\n")); }

// Compares the length the headers declare with the bytes that follow the blank line, so a cut-off
// answer fails as surely as an overlong one. The 16 is the length of "Content-Length: " and the 4
// that of the blank line's "\r\n\r\n": a declared 5 followed by "hello" passes, followed by "hell"
// it does not.
bool completeBody(const QByteArray &answer)
{
    const qsizetype headersEnd = answer.indexOf("\r\n\r\n");
    const qsizetype at = answer.indexOf("Content-Length: ");
    if (headersEnd < 0 || at < 0)
        return false;
    const int length = answer.mid(at + 16, answer.indexOf("\r\n", at) - at - 16).toInt();
    return answer.size() - headersEnd - 4 == length;
}

// Each test gets its own listening listener and collects in callbacks what it reports. Time-outs
// go through the manual scheduler, so none happens until a test fires them.
class RedirectListenerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        listener = new GoogleOAuth::RedirectListener(kState, scheduler, limits);
        ASSERT_TRUE(listener->listen());
        port = quint16(QUrl(listener->redirectURI()).port());
        // As the sign-in does: the listener goes as soon as it has the code.
        QObject::connect(listener, &GoogleOAuth::RedirectListener::callbackReceived, listener, [this](const QUrlQuery &q) {
            callbacks.append(q);
            // The listener is released inside its own signal, before its answer has gone out. It
            // has to survive that call long enough to send the page, which
            // expectTheRightRedirectEndsIt() checks.
            listener->release();
        });
    }
    // The QPointer is null once a released listener has gone, and deleting null does nothing. A
    // listener still waiting for its redirect is deleted here.
    void TearDown() override { delete listener.data(); }

    // Shared ending of several tests: whatever happened before, the correct redirect must still be
    // answered, reported once and close the port. The count of one also covers the requests sent
    // earlier in the test, since callbacks is not cleared in between.
    void expectTheRightRedirectEndsIt()
    {
        const QByteArray answer = exchange(port, get("/?state=" + kState.toLatin1() + "&code=c-1&scope=email"));
        EXPECT_EQ(statusLine(answer), "HTTP/1.1 200 OK");
        EXPECT_TRUE(answer.contains("You can close this window and return to Velmora.")) << answer.constData();
        EXPECT_TRUE(completeBody(answer)) << answer.constData();
        // Stops the helper here on a mismatch, so that first() is not called on an empty list.
        ASSERT_EQ(callbacks.size(), 1);
        EXPECT_EQ(callbacks.first().queryItemValue(QStringLiteral("code")), QStringLiteral("c-1"));
        EXPECT_TRUE(pumpUntil([&] { return listener.isNull(); })) << "the released listener goes once its answer is sent";
        QTcpSocket late;
        late.connectToHost(QHostAddress::LocalHost, port);
        EXPECT_TRUE(pumpUntil([&] { return late.state() == QAbstractSocket::UnconnectedState; })) << "nothing listens any more";
    }

    ManualScheduler scheduler;
    // The cap of 3 connections is small enough for a test to exceed it with a handful of sockets.
    GoogleOAuth::RedirectListener::Limits limits{3, std::chrono::seconds(10), 16384};
    QPointer<GoogleOAuth::RedirectListener> listener;
    quint16 port = 0;
    QList<QUrlQuery> callbacks;
};

} // namespace

TEST_F(RedirectListenerTest, OnlyTheRedirectWithTheSentStateEndsTheSignIn)
{
    // Near misses, sent one after another to the same listener. On the root path a missing, wrong,
    // repeated or lengthened state gets 400; another path or another method gets 404 even with the
    // right state.
    const struct
    {
        const char *name;
        QByteArray request, status;
    } ignored[] = {
        {"no state", get("/?code=c-0"), "HTTP/1.1 400 Bad Request"},
        {"another state", get("/?state=attacker&code=c-0"), "HTTP/1.1 400 Bad Request"},
        {"the state twice", get("/?state=" + kState.toLatin1() + "&state=" + kState.toLatin1() + "&code=c-0"), "HTTP/1.1 400 Bad Request"},
        {"the state with more", get("/?state=" + kState.toLatin1() + "x&code=c-0"), "HTTP/1.1 400 Bad Request"},
        {"a favicon", get("/favicon.ico"), "HTTP/1.1 404 Not Found"},
        {"the state on another path", get("/cb?state=" + kState.toLatin1() + "&code=c-0"), "HTTP/1.1 404 Not Found"},
        {"a form post", "POST /?state=" + kState.toLatin1() + "&code=c-0 HTTP/1.1\r\nContent-Length: 0\r\n\r\n", "HTTP/1.1 404 Not Found"},
    };
    for (const auto &c : ignored) {
        const QByteArray answer = exchange(port, c.request);
        EXPECT_EQ(statusLine(answer), c.status) << c.name;
        EXPECT_TRUE(completeBody(answer)) << c.name;
        EXPECT_TRUE(callbacks.isEmpty()) << c.name;
        // An assertion rather than an expectation, because the next line dereferences the pointer.
        ASSERT_FALSE(listener.isNull()) << c.name;
        EXPECT_TRUE(listener->isListening()) << c.name << ": listening goes on";
    }
    expectTheRightRedirectEndsIt();
}

TEST_F(RedirectListenerTest, RequestsWithBareLineFeedsAreAnswered)
{
    // Another program's request first, then the browser's redirect, both
    // with lines that end in a bare LF (the last one too).
    const QByteArray other = exchange(port, "GET /favicon.ico HTTP/1.1\nHost: 127.0.0.1\n\n");
    EXPECT_EQ(statusLine(other), "HTTP/1.1 404 Not Found");
    EXPECT_TRUE(callbacks.isEmpty());
    // The line ends are mixed here: the header line ends in CRLF and the blank line is a bare LF,
    // so the request contains no "\r\n\r\n" at all.
    const QByteArray answer = exchange(port, "GET /?state=" + kState.toLatin1() + "&code=c-1 HTTP/1.1\nHost: 127.0.0.1\r\n\n");
    EXPECT_EQ(statusLine(answer), "HTTP/1.1 200 OK");
    EXPECT_TRUE(completeBody(answer)) << answer.constData();
    ASSERT_EQ(callbacks.size(), 1);
    EXPECT_EQ(callbacks.first().queryItemValue(QStringLiteral("code")), QStringLiteral("c-1"));
}

TEST_F(RedirectListenerTest, AnUnfinishedRequestTimesOut)
{
    QTcpSocket bare;
    bare.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(pumpUntil([&] { return bare.state() == QAbstractSocket::ConnectedState; }));
    // State and code are right, but the blank line that ends the headers is not sent, so this must
    // not count as a redirect yet.
    bare.write("GET /?state=" + kState.toLatin1() + "&code=c-1 HTTP/1.1\nHost: 127.0.0.1\n");
    ASSERT_TRUE(bare.waitForBytesWritten(5000));
    // A later, complete request is answered: by then the first one has been read.
    ASSERT_TRUE(pumpUntil([&] { return listener->openConnections() == 1; }));
    EXPECT_EQ(statusLine(exchange(port, get("/favicon.ico"))), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(bare.bytesAvailable(), 0);
    EXPECT_EQ(bare.state(), QAbstractSocket::ConnectedState);
    EXPECT_TRUE(callbacks.isEmpty());

    QSignalSpy dropped(listener.data(), &GoogleOAuth::RedirectListener::connectionDropped);
    scheduler.fireAll(); // the connection's time is up
    // Exactly one: the favicon connection was already answered and closed, and adds no drop of its
    // own when the pending calls fire.
    EXPECT_EQ(dropped.size(), 1);
    EXPECT_TRUE(pumpUntil([&] { return bare.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_TRUE(bare.readAll().isEmpty());
    EXPECT_TRUE(callbacks.isEmpty());
    expectTheRightRedirectEndsIt();
}

TEST_F(RedirectListenerTest, IdleConnectionsBeyondTheCapDropTheOldest)
{
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < 5; ++i) {
        idle.push_back(std::make_unique<QTcpSocket>());
        idle.back()->connectToHost(QHostAddress::LocalHost, port);
        ASSERT_TRUE(pumpUntil([&] { return idle.back()->state() == QAbstractSocket::ConnectedState; }));
        // Waiting for the count after each connect fixes the order in which the listener takes
        // them. With a cap of 3 the expected counts are 1, 2, 3, 3, 3.
        ASSERT_TRUE(pumpUntil([&] { return listener->openConnections() == std::min(i + 1, limits.maxConnections); })) << i;
    }
    for (int i = 0; i < 5; ++i) {
        // With 5 sockets and a cap of 3 this holds for i below 2: sockets 0 and 1 are dropped, 2
        // to 4 stay.
        const bool dropped = i < 5 - limits.maxConnections;
        // A dropped socket may need a while to notice the close, while a kept one is only checked
        // for its present state.
        EXPECT_EQ(pumpUntil([&] { return idle[size_t(i)]->state() == QAbstractSocket::UnconnectedState; }, dropped ? 10s : 0s), dropped)
            << "connection " << i;
    }
    // The three idle connections still fill the cap at this point, and the redirect has to get
    // through all the same.
    expectTheRightRedirectEndsIt();
}
