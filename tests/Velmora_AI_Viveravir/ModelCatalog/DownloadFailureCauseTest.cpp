// A failed model download names the model and the cause the user can act on,
// and a download the network stopped goes again once the computer is online.
#include "DownloadFixture.h"

#include "Platform/Network/NetworkReachability.h"

#include <QNetworkReply>
#include <QTcpServer>
#include <gtest/gtest.h>

#include <cerrno>

using Status = ModelDownloadState::EngineStatus;
using Engine = ModelEngine;
using Cause = DownloadFailureCause::Kind;
using Error = ResumableFileDownloader::DownloadError;

namespace {

// Stands in for the system's view of the network. The new state is stored before it is announced,
// so a listener that asks state() from the signal gets the new value. set() announces even a state
// that was already current, which the disk-full test relies on.
class FakeReachability final : public NetworkReachability
{
public:
    State state() const override { return m_state; }
    void set(State state)
    {
        m_state = state;
        emit stateChanged(state);
    }

private:
    State m_state = State::online;
};

// A loopback port that nothing listens on: connections to it are refused.
quint16 closedPort()
{
    // Port 0 lets the system pick a free port, and closing the server leaves a number that had no
    // listener a moment ago. If nothing can be bound, port 1 is returned instead.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 1;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

class DownloadFailureCauseTest : public DownloadFixture
{
protected:
    void SetUp() override
    {
        DownloadFixture::SetUp();
        // A skip in the base SetUp() returns only from that function, so without this check the
        // lines below would run on a fixture that was not fully set up.
        if (IsSkipped())
            return;
        catalog.summary.displayName = QStringLiteral("Tiny LM");
        // Has to be in place before a test calls makeState(), since the tests steer the download
        // state through this object. GoogleTest builds a new fixture for each test, so each begins
        // online.
        services.reachability = reachability;
    }
    std::shared_ptr<FakeReachability> reachability = std::make_shared<FakeReachability>();
};

} // namespace

TEST(DownloadFailureCause, EachErrorHasItsCause)
{
    // Builds an error of the network kind around a Qt code. The three errors below have other
    // kinds, and each fills only the field that belongs to its kind.
    const auto network = [](QNetworkReply::NetworkError code) {
        Error e;
        e.kind = Error::Kind::network;
        e.networkError = int(code);
        return e;
    };
    Error full;
    full.kind = Error::Kind::file;
    full.posixError = ENOSPC;
    Error http;
    http.kind = Error::Kind::httpStatus;
    http.status = 503;
    Error checksum;
    checksum.kind = Error::Kind::checksumMismatch;
    struct Case
    {
        Error error;
        bool offline;
        Cause cause;
    };
    // Being offline overrides the network codes: an unknown host is hostUnreachable while online
    // and offline otherwise, and a refused connection changes in the same way. It does not
    // override a full disk, which stays diskFull with the flag set. A cancelled operation counts
    // as a timeout.
    const Case cases[] = {
        {network(QNetworkReply::HostNotFoundError), false, Cause::hostUnreachable},
        {network(QNetworkReply::UnknownNetworkError), false, Cause::hostUnreachable},
        {network(QNetworkReply::ConnectionRefusedError), false, Cause::refused},
        {network(QNetworkReply::OperationCanceledError), false, Cause::timedOut},
        {network(QNetworkReply::RemoteHostClosedError), false, Cause::interrupted},
        {network(QNetworkReply::HostNotFoundError), true, Cause::offline},
        {network(QNetworkReply::ConnectionRefusedError), true, Cause::offline},
        {full, true, Cause::diskFull},
        {http, false, Cause::serverError},
        {checksum, false, Cause::corrupted},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DownloadFailureCause::classify(c.error, c.offline), c.cause) << DownloadFailureCause::name(c.cause).toStdString();

    // The two lists are written by hand and nothing walks the enum, so a new cause has to be added
    // to one of them to be covered.
    for (Cause cause : {Cause::offline, Cause::hostUnreachable, Cause::refused, Cause::timedOut, Cause::interrupted})
        EXPECT_TRUE(DownloadFailureCause::curedByNetwork(cause)) << DownloadFailureCause::name(cause).toStdString();
    for (Cause cause : {Cause::diskFull, Cause::corrupted, Cause::serverError, Cause::other})
        EXPECT_FALSE(DownloadFailureCause::curedByNetwork(cause)) << DownloadFailureCause::name(cause).toStdString();
}

// A server that refuses and a host that does not exist: the failed model's
// row and the download's message say which model and why.
TEST_F(DownloadFailureCauseTest, TheFailureNamesTheModelAndTheCause)
{
    struct Case
    {
        const char *what;
        QUrl base;
        Cause cause;
        const char *words;
    };
    // The first address is refused by this computer itself. The second uses the reserved .invalid
    // domain, which is set aside never to resolve, so no real host is contacted.
    const Case cases[] = {
        {"refused", QUrl(QStringLiteral("http://127.0.0.1:%1").arg(closedPort())), Cause::refused, "refused the connection"},
        {"unreachable", QUrl(QStringLiteral("http://models.velmora-test.invalid")), Cause::hostUnreachable, "can't be reached"},
    };
    for (const Case &c : cases) {
        // Only the summary model is pointed at the bad address, and before the state is made. The
        // speech model still comes from the mirror, so the run ends with one engine failed and the
        // other complete.
        catalog.summary.baseURL = c.base;
        auto state = makeState();
        state->startIfNeeded();
        ASSERT_TRUE(waitForRun(*state)) << c.what;
        ASSERT_EQ(state->summaryStatus(), Status::failed) << c.what;
        EXPECT_EQ(state->transcriptionStatus(), Status::complete) << c.what << ": the speech model came from the mirror";
        const auto failure = state->failure(Engine::summary);
        // The assertion guards the accesses through the optional that follow.
        ASSERT_TRUE(failure) << c.what;
        EXPECT_EQ(failure->cause, c.cause) << c.what << ": " << failure->message().toStdString();
        EXPECT_TRUE(failure->message().startsWith(QStringLiteral("Tiny LM couldn't download"))) << failure->message().toStdString();
        EXPECT_TRUE(failure->message().contains(QString::fromUtf8(c.words))) << failure->message().toStdString();
        // Asked without an engine, failure() gives the message of the one that failed.
        EXPECT_EQ(state->failure()->message(), failure->message()) << "the download screens say the same";
        EXPECT_FALSE(state->failure(Engine::transcription)) << c.what;
    }
}

// Offline, the failure says so; once the network is back the download goes
// again by itself and completes.
TEST_F(DownloadFailureCauseTest, BackOnlineTheDownloadGoesAgain)
{
    MirrorServer::Behaviour drops;
    // The connection is cut before the first byte of the model. While online such a cut would
    // count as interrupted; the offline state set below is what turns the cause into offline.
    drops.dropAfterBytes = 0;
    mirror.setBehaviour(QStringLiteral("/tiny-lm/model.safetensors"), drops);
    reachability->set(NetworkReachability::State::offline);
    auto state = makeState();
    state->startIfNeeded();
    ASSERT_TRUE(waitForRun(*state));
    ASSERT_EQ(state->summaryStatus(), Status::failed);
    EXPECT_EQ(state->failure(Engine::summary)->cause, Cause::offline);
    EXPECT_TRUE(state->failure()->message().contains(QStringLiteral("offline"))) << state->failure()->message().toStdString();
    EXPECT_EQ(state->failure(Engine::summary)->shortText(), QStringLiteral("Offline"));

    // A change that is not "online" starts nothing.
    reachability->set(NetworkReachability::State::unknown);
    EXPECT_FALSE(state->hasActiveRun());

    // The mirror has to work again before the network comes back, because the retry starts within
    // the announcement and would run into the cut once more.
    mirror.setBehaviour(QStringLiteral("/tiny-lm/model.safetensors"), {});
    reachability->set(NetworkReachability::State::online);
    // No event loop runs between the announcement and this check, so the new run must have been
    // started directly by the signal.
    EXPECT_TRUE(state->hasActiveRun()) << "the retry starts at once";
    ASSERT_TRUE(waitForRun(*state));
    EXPECT_TRUE(state->isComplete());
    // A successful retry also clears the failure kept for the engine.
    EXPECT_FALSE(state->failure(Engine::summary));
}

// A full disk is not something the network cures: coming online retries nothing.
TEST_F(DownloadFailureCauseTest, ANetworkChangeLeavesOtherFailuresAlone)
{
    // The free space equals the size of the downloads to the byte. A check on size alone would let
    // this through; it fails because some room beyond that is demanded.
    available = catalog.totalExpectedBytes(); // short of the margin
    auto state = makeState();
    state->startIfNeeded();
    ASSERT_TRUE(waitForRun(*state));
    ASSERT_EQ(state->summaryStatus(), Status::failed);
    EXPECT_EQ(state->failure(Engine::summary)->cause, Cause::diskFull);
    // The state was online all along, but the fake announces it anyway, so the signal that
    // restarts an offline failure does arrive here. The cause, a full disk, is what keeps a run
    // from starting.
    reachability->set(NetworkReachability::State::online);
    EXPECT_FALSE(state->hasActiveRun());
}
