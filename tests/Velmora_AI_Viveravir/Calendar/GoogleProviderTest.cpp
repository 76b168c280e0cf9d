/*
 * Tests Google sign-in, token handling and event paging with the real client and provider against
 * GoogleFake. The fixture plays the browser: the client opens an address, the fixture fetches it,
 * the fake redirects to the client's own listener, and the client exchanges the code for tokens.
 * Refresh tokens go through KeychainStore into MemorySecrets, where a test can plant or inspect
 * them. Time comes from the fixture's now, so expiry is reached by moving that value. Answers
 * arrive through callbacks, and wait() runs the event loop until one comes.
 */
#include "GoogleFake.h"
#include "Calendar/GoogleCalendarProvider.h"
#include "support/ServiceTestSupport.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <gtest/gtest.h>

using namespace UIComponents;
using Kind = CalendarProviderError::Kind;

namespace {

// The name under which the refresh token of this account is stored; the address is part of it, so
// it must match the email that the fake's userinfo returns.
const QString kName = QStringLiteral("refresh-token-ana@example.com");

TEST(GoogleOAuth, PkceMatchesTheRfcExample)
{
    // RFC 7636, appendix B.
    const QByteArray octets = QByteArray::fromHex("7418dfb49799e0254ffa607dd8adbbba16d4254d69d6bff05b580558538"
                                                  "48d79");
    // 32 bytes make 43 characters in base64url without padding; ordinary base64 would add an
    // equals sign.
    EXPECT_EQ(GoogleOAuth::base64Url(octets), QStringLiteral("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"));
    EXPECT_EQ(GoogleOAuth::challengeFor(QStringLiteral("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk")),
              QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
    // The values are random, so a plus or a slash from the wrong alphabet might be absent from a
    // single pair; twenty rounds make it very likely to show.
    for (int i = 0; i < 20; ++i) {
        const auto pkce = GoogleOAuth::makePKCE(GoogleOAuth::systemRandom());
        ASSERT_TRUE(pkce);
        // 86 characters correspond to 64 random bytes without padding. The challenge has 43
        // because it encodes a SHA-256 digest of 32 bytes.
        EXPECT_EQ(pkce->verifier.size(), 86);
        EXPECT_EQ(pkce->challenge.size(), 43);
        for (const QString &s : {pkce->verifier, pkce->challenge})
            EXPECT_FALSE(s.contains(QLatin1Char('=')) || s.contains(QLatin1Char('+')) || s.contains(QLatin1Char('/')));
    }
    // When the source yields no bytes there is no pair at all, and no weaker substitute.
    EXPECT_FALSE(GoogleOAuth::makePKCE([](int) { return std::nullopt; }));
}

// A code is accepted only with exactly one state that equals the expected s1. A repeated code
// yields the first one, but a repeated state is refused even when both copies match. An error
// reply or an empty code gives no code.
TEST(GoogleOAuth, CallbackMustCarryTheStateWeSent)
{
    struct Case { const char *query; std::optional<QString> code; };
    const Case cases[] = {
        {"code=c1&code=c2&state=s1", QStringLiteral("c1")},
        {"code=c1", std::nullopt},
        {"code=c1&state=other", std::nullopt},
        {"code=c1&state=s1&state=s1", std::nullopt},
        {"error=access_denied&state=s1", std::nullopt},
        {"code=&state=s1", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GoogleOAuth::checkCallback(QUrlQuery(QString::fromLatin1(c.query)), QStringLiteral("s1")).code, c.code) << c.query;
    // With no expected state, an empty state in the callback would compare equal, so this case has
    // to be refused separately.
    EXPECT_FALSE(GoogleOAuth::checkCallback(QUrlQuery(QStringLiteral("code=c&state=")), QString()).code);
}

TEST(GoogleOAuth, AddressAndFormEncoding)
{
    const QUrl url = GoogleOAuth::authorizationURL(GoogleOAuth::Endpoints::google(), QStringLiteral("cid"),
                                                   QStringLiteral("http://127.0.0.1:5000/"), QStringLiteral("ch"), QStringLiteral("st"));
    QStringList keys;
    for (const auto &[k, v] : QUrlQuery(url).queryItems())
        keys << k;
    EXPECT_EQ(keys, (QStringList{QStringLiteral("client_id"), QStringLiteral("redirect_uri"), QStringLiteral("response_type"), QStringLiteral("scope"), QStringLiteral("code_challenge"),
                                 QStringLiteral("code_challenge_method"), QStringLiteral("access_type"), QStringLiteral("prompt"), QStringLiteral("state")}));
    // The value holds a space, which travels encoded; FullyDecoded turns it back for the
    // comparison.
    EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("prompt"), QUrl::FullyDecoded), QStringLiteral("select_account consent"));
    // A plus in a form body is read as a space, so a literal plus in a value must become %2B. The
    // characters - . _ ~ stay as they are, and the name is passed through unchanged.
    EXPECT_EQ(GoogleOAuth::formEncode({{QStringLiteral("k y"), QStringLiteral("a b+c/d=e-._~")}}),
              QByteArray("k y=a%20b%2Bc%2Fd%3De-._~"));
}

class GoogleProviderTest : public ::testing::Test
{
protected:
    std::unique_ptr<GoogleCalendarProvider> provider(std::optional<QString> email)
    {
        GoogleCalendarProvider::Environment env;
        // The assignment changes the fixture's now, so a test that sets now sees the provider read
        // a time at least one second later.
        env.clock = [this] { return now = now.addSecs(1); }; // time moves on every read
        env.timeZone = [] { return QTimeZone("Europe/Berlin"); };
        return std::make_unique<GoogleCalendarProvider>(oauth, keychain, network, std::move(email), env);
    }

    // Callers must name T, since it cannot be deduced from a lambda passed as std::function. An
    // empty result means that no answer came before pumpUntil gave up, which is different from an
    // answer that holds an error.
    template <typename T>
    std::optional<ProviderResult<T>> wait(std::function<void(CalendarProvider::Done<T>)> start)
    {
        std::optional<ProviderResult<T>> result;
        start([&](ProviderResult<T> r) { result.emplace(std::move(r)); });
        pumpUntil([&] { return result.has_value(); });
        return result;
    }

    std::optional<ProviderResult<CalendarAccount>> signIn(GoogleCalendarProvider &p)
    {
        return wait<CalendarAccount>([&](auto done) { p.connect(done); });
    }

    // Members are built in this order: the client below needs the network, the fake's endpoints
    // and the scheduler, and the keychain needs secrets, so each must be declared before its user.
    QNetworkAccessManager network;
    GoogleFake google;
    QDateTime now = QDateTime(QDate(2026, 3, 11), QTime(7, 0), Qt::UTC);
    QList<QUrl> opened;
    // What the browser showed at the end: the listener's status and page.
    QList<QPair<int, QByteArray>> browserPages;
    ManualScheduler scheduler; // the sign-in's deadline
    // The browser: follows the authorisation address, whose redirect lands on our listener.
    GoogleOAuth::Client oauth{network, google.endpoints(), QStringLiteral("cid.apps.example"), QStringLiteral("desktop-secret"),
                              [this](const QUrl &url) {
                                  opened.append(url);
                                  QNetworkRequest request(url);
                                  // The request has to follow the fake's 302 to the listener;
                                  // otherwise the code would never arrive, and the status recorded
                                  // below would be 302.
                                  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
                                  QNetworkReply *r = network.get(request);
                                  QObject::connect(r, &QNetworkReply::finished, r, [this, r] {
                                      browserPages.append({r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), r->readAll()});
                                      r->deleteLater();
                                  });
                                  // Tells the client that the address was opened; the page itself
                                  // is loaded later, by the event loop.
                                  return true;
                              },
                              GoogleOAuth::systemRandom(), nullptr, scheduler};
    MemorySecrets secrets;
    KeychainStore keychain{secrets};
};

// Follows one sign-in to its stored token, then fetches three pages and looks at what was asked
// for. The token rt-1 is kept under the address that userinfo reported, as the provider was made
// without one.
TEST_F(GoogleProviderTest, SignInKeepsTheRefreshTokenAndReadsPagedEventsInOneWindow)
{
    auto p = provider(std::nullopt);
    const auto account = signIn(*p);
    ASSERT_TRUE(account && account->ok()) << (account ? account->error().message.toStdString() : "no answer");
    EXPECT_EQ(account->value().email, QStringLiteral("ana@example.com"));
    EXPECT_FALSE(p->accountEmail()) << "a provider for a new sign-in names no account";
    EXPECT_EQ(secrets.items[kName], QStringLiteral("rt-1"));
    // The browser's reply and the sign-in's answer finish independently, so the page is waited for
    // separately.
    ASSERT_TRUE(pumpUntil([&] { return !browserPages.isEmpty(); }));
    EXPECT_EQ(browserPages.first().first, 200);
    EXPECT_TRUE(browserPages.first().second.contains("You can close this window")) << browserPages.first().second.constData();
    {
        // The lock is confined to this block. Held any longer, it would block the fake's handlers
        // and the events fetch below could not finish.
        QMutexLocker lock(&google.mutex);
        EXPECT_EQ(google.authQuery.queryItemValue(QStringLiteral("code_challenge_method")), QStringLiteral("S256"));
        const QUrlQuery &form = google.tokenForms.first();
        EXPECT_EQ(form.queryItemValue(QStringLiteral("grant_type")), QStringLiteral("authorization_code"));
        // Ties the two halves of the sign-in together: the verifier sent with the code must hash
        // to the challenge that went out with the first address.
        EXPECT_EQ(GoogleOAuth::challengeFor(form.queryItemValue(QStringLiteral("code_verifier"))),
                  google.authQuery.queryItemValue(QStringLiteral("code_challenge")));
        EXPECT_EQ(form.queryItemValue(QStringLiteral("client_secret")), QStringLiteral("desktop-secret"));
        EXPECT_TRUE(form.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded).startsWith(QStringLiteral("http://127.0.0.1:")));
    }

    google.pages = 3;
    const auto events = wait<QList<CalendarEvent>>([&](auto done) {
        p->events({QStringLiteral("primary")}, 100, done);
    });
    ASSERT_TRUE(events && events->ok());
    QStringList ids;
    for (const auto &e : events->value())
        ids << e.id + QLatin1Char('@') + e.calendarId;
    EXPECT_EQ(ids, (QStringList{QStringLiteral("ev-p1@primary"), QStringLiteral("ev-p2@primary"), QStringLiteral("ev-p3@primary")}));
    QMutexLocker lock(&google.mutex);
    ASSERT_EQ(google.eventQueries.size(), 3);
    EXPECT_FALSE(google.eventQueries[0].hasQueryItem(QStringLiteral("pageToken")));
    EXPECT_EQ(google.eventQueries[2].queryItemValue(QStringLiteral("pageToken")), QStringLiteral("p3"));
    // Each read of the clock adds a second, so a window worked out anew for every page could drift
    // from one request to the next.
    for (const auto &q : google.eventQueries) {
        EXPECT_EQ(q.queryItemValue(QStringLiteral("timeMin"), QUrl::FullyDecoded),
                  google.eventQueries[0].queryItemValue(QStringLiteral("timeMin"), QUrl::FullyDecoded))
            << "every page asks for the same window";
        // Berlin is one hour ahead of UTC on this date, so 23:00Z on the 24th is local midnight at
        // the start of 25 March, 14 days after the start of 11 March.
        EXPECT_EQ(q.queryItemValue(QStringLiteral("timeMax"), QUrl::FullyDecoded), QStringLiteral("2026-03-24T23:00:00Z"));
        EXPECT_EQ(q.queryItemValue(QStringLiteral("singleEvents")), QStringLiteral("true"));
        EXPECT_EQ(q.queryItemValue(QStringLiteral("maxResults")), QStringLiteral("100"));
    }
}

// The listener answers a wrong state with 400 and keeps waiting, so a stray request cannot end a
// sign-in that is still going on. Connect is called directly here because wait() would pump for an
// answer that is not due yet.
TEST_F(GoogleProviderTest, AForgedCallbackIsIgnoredUntilTheDeadline)
{
    google.forgedState = QStringLiteral("attacker");
    auto p = provider(std::nullopt);
    std::optional<ProviderResult<CalendarAccount>> account;
    p->connect([&](ProviderResult<CalendarAccount> r) { account.emplace(std::move(r)); });
    ASSERT_TRUE(pumpUntil([&] { return !browserPages.isEmpty(); }));
    EXPECT_EQ(browserPages.first().first, 400);
    EXPECT_FALSE(account) << "the sign-in waits on for the real redirect";

    // The deadline runs on the manual scheduler, so it fires at once and the result is there
    // without further pumping.
    scheduler.fireAll(); // the sign-in's deadline
    ASSERT_TRUE(account);
    ASSERT_FALSE(account->ok());
    EXPECT_EQ(account->error().kind, Kind::network);
    QMutexLocker lock(&google.mutex);
    EXPECT_TRUE(google.tokenForms.isEmpty()) << "a forged code is never exchanged";
}

// The generator of this client yields nothing, so connect must fail before an address is built;
// the empty opened list shows that the browser was never asked.
TEST_F(GoogleProviderTest, NoSecureRandomNumbersNoSignIn)
{
    GoogleOAuth::Client broken(network, google.endpoints(), QStringLiteral("cid"), QString(),
                               [this](const QUrl &u) { opened.append(u); return true; }, [](int) { return std::nullopt; });
    GoogleCalendarProvider p(broken, keychain, network, std::nullopt, {});
    const auto account = wait<CalendarAccount>([&](auto done) { p.connect(done); });
    ASSERT_TRUE(account && !account->ok());
    EXPECT_TRUE(opened.isEmpty());
}

// A refusal with invalid_grant is final for the stored token: the provider reports authExpired and
// removes it, whether it learns this on restore or in the middle of a fetch.
TEST_F(GoogleProviderTest, RefusedGrantMeansReconnectAndForgetsTheToken)
{
    // At restore.
    secrets.items[kName] = QStringLiteral("old-grant");
    google.refusedGrants = {QStringLiteral("old-grant")};
    auto p = provider(QStringLiteral("ana@example.com"));
    auto restored = wait<CalendarAccount>([&](auto done) { p->restoreSession(done); });
    ASSERT_TRUE(restored && !restored->ok());
    EXPECT_EQ(restored->error().kind, Kind::authExpired);
    EXPECT_FALSE(secrets.items.count(kName));

    // During an ordinary fetch, once the access token runs out.
    secrets.items[kName] = QStringLiteral("good");
    google.refusedGrants.clear();
    auto q = provider(QStringLiteral("ana@example.com"));
    restored = wait<CalendarAccount>([&](auto done) { q->restoreSession(done); });
    ASSERT_TRUE(restored && restored->ok());
    // Refused only after the restore has succeeded, so the access token is still good until the
    // clock moves. The jump of 3600 seconds passes its 3599 and forces the refresh that is then
    // turned down.
    google.refusedGrants = {QStringLiteral("good")};
    now = now.addSecs(3600);
    const auto events = wait<QList<CalendarEvent>>([&](auto done) { q->events({QStringLiteral("primary")}, 100, done); });
    ASSERT_TRUE(events && !events->ok());
    EXPECT_EQ(events->error().kind, Kind::authExpired);
    EXPECT_FALSE(secrets.items.count(kName));
}

TEST_F(GoogleProviderTest, TokenRefreshAndExpiryTable)
{
    secrets.items[kName] = QStringLiteral("rt");
    auto p = provider(QStringLiteral("ana@example.com"));
    ASSERT_TRUE(wait<CalendarAccount>([&](auto done) { p->restoreSession(done); })->ok());
    // Counts token requests of every kind; this test makes no sign-in, so each one is a refresh.
    auto refreshes = [&] {
        QMutexLocker lock(&google.mutex);
        return google.tokenForms.size();
    };
    // Token valid 3599 s from about now; each clock read adds a second.
    struct Step { qint64 jumpTo; bool refreshed; };
    const QDateTime issued = now;
    // At 3537 seconds the token is still used, at 3538 it is replaced: the provider refreshes
    // about a minute before the 3599 seconds are over. The first step must leave the token alone,
    // as the second measures the same one.
    const Step steps[] = {{3599 - 62, false}, {3599 - 61, true}};
    for (const auto &s : steps) {
        const auto before = refreshes();
        // One second is taken off because the provider's next clock read adds it again, so that
        // read gives exactly jumpTo.
        now = issued.addSecs(s.jumpTo - 1);
        ASSERT_TRUE(wait<QList<CalendarSource>>([&](auto done) { p->calendars(done); })->ok());
        EXPECT_EQ(refreshes() - before, s.refreshed ? 1 : 0) << s.jumpTo;
    }
    // One 401 from events: a refresh and a single retry; a second 401 is final.
    google.eventsStatus = 401;
    // The fake fails once and then goes back to 200, so the retry succeeds. With the flag off, the
    // retry meets 401 as well and the fetch ends in authExpired.
    google.eventsStatusOnce = true;
    EXPECT_TRUE(wait<QList<CalendarEvent>>([&](auto done) { p->events({QStringLiteral("primary")}, 10, done); })->ok());
    google.eventsStatusOnce = false;
    google.eventsStatus = 401;
    const auto r = wait<QList<CalendarEvent>>([&](auto done) { p->events({QStringLiteral("primary")}, 10, done); });
    ASSERT_FALSE(r->ok());
    EXPECT_EQ(r->error().kind, Kind::authExpired);
    // Any other status is no reason to reconnect, as this 500 shows: it becomes a network error
    // that carries the number.
    google.eventsStatus = 500;
    EXPECT_EQ(wait<QList<CalendarEvent>>([&](auto done) { p->events({QStringLiteral("primary")}, 10, done); })->error(),
              CalendarProviderError::network(QStringLiteral("events.list failed (500)")));
    // No stored token anywhere: expired, without a request.
    secrets.items.clear();
    auto fresh = provider(QStringLiteral("bo@example.com"));
    EXPECT_EQ(wait<CalendarAccount>([&](auto done) { fresh->restoreSession(done); })->error().kind, Kind::authExpired);
}

// A server that keeps naming further pages must not keep the fetch going for ever. A repeated
// token and the page limit end it with the events gathered so far, while an oversized page fails
// the whole fetch.
TEST_F(GoogleProviderTest, PagingEndsOnARepeatedTokenAtThePageLimitAndOnAHugePage)
{
    secrets.items[kName] = QStringLiteral("rt");
    auto p = provider(QStringLiteral("ana@example.com"));
    ASSERT_TRUE(wait<CalendarAccount>([&](auto done) { p->restoreSession(done); })->ok());
    const struct
    {
        const char *name;
        int pages;
        bool repeat;
        qsizetype padding;
        int requests;   // events requests made
        int events;     // events kept; -1: the fetch fails
    } cases[] = {
        {"a token that comes again", 1'000'000, true, 0, 2, 2},
        // (the fake's pages after the ninth carry no usable times)
        {"endless new tokens", 1'000'000, false, 0, GoogleCalendarProvider::maxPagesPerCalendar, 9},
        {"a page over the size cap", 3, false, qsizetype(GoogleCalendarProvider::maxReplyBytes) + 1, 1, -1},
        {"three ordinary pages", 3, false, 0, 3, 3},
    };
    // All rows share one provider, so the three ordinary pages at the end also show that the
    // failed fetch before them left it usable. For the repeated token, page 1 names p2 and page 2
    // names p2 again, which gives two requests and no third.
    for (const auto &c : cases) {
        {
            QMutexLocker lock(&google.mutex);
            google.pages = c.pages;
            google.repeatToken = c.repeat;
            google.padding = c.padding;
            // Cleared for each row, so that the size checked at the end counts the requests of
            // this row alone.
            google.eventQueries.clear();
        }
        const auto events = wait<QList<CalendarEvent>>([&](auto done) { p->events({QStringLiteral("primary")}, 10, done); });
        ASSERT_TRUE(events) << c.name;
        if (c.events < 0) {
            EXPECT_FALSE(events->ok()) << c.name;
        } else {
            ASSERT_TRUE(events->ok()) << c.name << ": " << events->error().message.toStdString();
            EXPECT_EQ(events->value().size(), c.events) << c.name;
        }
        QMutexLocker lock(&google.mutex);
        EXPECT_EQ(google.eventQueries.size(), c.requests) << c.name;
    }
}

// The lifetime comes from the server and may be any number. It needs a lower bound, or 0 and -5
// would expire the token before its first use, and an upper bound, or 1e300 would put the expiry
// beyond any usable date.
TEST_F(GoogleProviderTest, AnUnusableTokenLifetimeIsKeptWithinBounds)
{
    const struct
    {
        const char *name;
        QJsonValue expiresIn;
    } cases[] = {{"negative", -5}, {"zero", 0}, {"huge", 1e300}, {"an hour", 3599}};
    for (const auto &c : cases) {
        // Set before the restore, since the refresh made there is what reads it.
        google.expiresIn = c.expiresIn;
        // Several pages give the moving clock time to pass a lifetime that is too short; a token
        // taken as already expired would show up as extra refreshes.
        google.pages = 5;
        secrets.items[kName] = QStringLiteral("rt");
        auto p = provider(QStringLiteral("ana@example.com"));
        ASSERT_TRUE(wait<CalendarAccount>([&](auto done) { p->restoreSession(done); })->ok()) << c.name;
        auto refreshes = [&] {
            QMutexLocker lock(&google.mutex);
            return google.tokenForms.size();
        };
        const auto before = refreshes();
        ASSERT_TRUE(wait<QList<CalendarEvent>>([&](auto done) { p->events({QStringLiteral("primary")}, 10, done); })->ok()) << c.name;
        EXPECT_EQ(refreshes(), before) << c.name << ": five pages on one token";
        // Whatever it said, the token is refreshed within a day.
        now = now.addSecs(GoogleCalendarProvider::maxTokenLifetimeSeconds);
        ASSERT_TRUE(wait<QList<CalendarEvent>>([&](auto done) { p->events({QStringLiteral("primary")}, 10, done); })->ok()) << c.name;
        // Exactly one more: the new token again has to last through all five pages.
        EXPECT_EQ(refreshes(), before + 1) << c.name;
    }
}

// A token that cannot be stored must not cost the user the one already there. Both the keychain
// alone and a complete sign-in are checked, and the sign-in fails although Google's side of it
// succeeded.
TEST_F(GoogleProviderTest, FailedKeyringWriteKeepsTheEarlierToken)
{
    secrets.items[kName] = QStringLiteral("earlier");
    secrets.failWrites = true;
    // The outer optional tells whether the callback ran, the inner one holds the error text and is
    // empty on success, so the check below needs both.
    std::optional<std::optional<QString>> error;
    keychain.save(QStringLiteral("newer"), kName, [&](std::optional<QString> e) { error = e; });
    ASSERT_TRUE(error && *error);
    EXPECT_EQ(secrets.items[kName], QStringLiteral("earlier"));

    auto p = provider(std::nullopt);
    const auto account = signIn(*p);
    ASSERT_TRUE(account && !account->ok());
    EXPECT_EQ(secrets.items[kName], QStringLiteral("earlier"));
}

// Local data goes whatever Google answers: with a 503 from revoke, both the token under the
// account's name and the entry under the older name without an address are removed, and the
// outcome reports that the grant may live on.
TEST_F(GoogleProviderTest, DisconnectForgetsLocallyAndSaysWhetherGoogleRevoked)
{
    auto p = provider(std::nullopt);
    ASSERT_TRUE(signIn(*p)->ok());
    secrets.items[QStringLiteral("refresh-token")] = QStringLiteral("legacy");
    google.revokeStatus = 503;
    std::optional<DisconnectOutcome> outcome;
    p->disconnect([&](DisconnectOutcome o) { outcome = o; });
    ASSERT_TRUE(pumpUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(*outcome, DisconnectOutcome::notRevoked);
    EXPECT_TRUE(secrets.items.empty());
    EXPECT_FALSE(p->hasAccessToken());

    // Emptied first, or pumpUntil would stop at once on the earlier outcome. With no token left,
    // the second call has nothing to send and says so.
    outcome.reset();
    p->disconnect([&](DisconnectOutcome o) { outcome = o; });
    ASSERT_TRUE(pumpUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(*outcome, DisconnectOutcome::nothingToRevoke);
}

} // namespace
