/*
 * Checks the way a feedback report travels: a submission and its diagnostics become text, a sender
 * passes that on, and a loopback server or a recording reporter shows what arrived. The mock
 * sender's tests run on a scheduler fired by hand, so no real time passes in them. The crash
 * reporter's tests need start() to have run on CrashReporting before a send, and an event loop
 * that turns until the answer comes. Two tables at the end of their subjects pin pure functions:
 * how a network result maps to a delivery outcome, and where a flow layout puts its items.
 */
#include "Platform/Services/HttpCrashReporter.h"
#include "Platform/Services/OsRelease.h"
#include "support/ServiceTestSupport.h"
#include "Foundation/CrashReporting.h"
#include "Feedback/FeedbackSender.h"
#include "Feedback/FlowLayout.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempDir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <mutex>

namespace {

// Sets just the kind, title and message; reply address, attachments, notes and diagnostics keep
// their defaults, so a test adds exactly the parts whose effect it checks.
FeedbackSubmission submission(FeedbackKind kind, const QString &title, const QString &message)
{
    FeedbackSubmission s;
    s.kind = kind;
    s.title = title;
    s.message = message;
    return s;
}

// Every value is fixed because BodyTrailers compares the whole rendered block literally. A value
// changed here has to be changed in that expected text too, for example recordingActive, which
// shows up there as "recording_active: true".
DiagnosticsSnapshot sampleDiagnostics()
{
    DiagnosticsSnapshot d;
    d.appVersion = QStringLiteral("1.2.0 (42)");
    d.osVersion = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
    d.arch = QStringLiteral("x86_64");
    d.transcriptionEngine = QStringLiteral("On-device transcription");
    d.summaryEngine = QStringLiteral("On-device summaries");
    d.recordingActive = true;
    d.storageFree = QStringLiteral("120 GB free");
    d.locale = QStringLiteral("en_US");
    d.timeZone = QStringLiteral("Europe/Berlin");
    return d;
}

} // namespace

TEST(FeedbackSubmission, SubjectLines)
{
    struct Case
    {
        FeedbackKind kind;
        QString title;
        QString message;
        QString subject;
    };
    // A given title goes into the subject untouched, so " Crash on stop " leaves two blanks after
    // "[Bug]". The other rows fall back on the message: its first line is cut out and then
    // trimmed, which turns " \tDark dock  \nmore text" into "Dark dock". The cut comes before the
    // trim, so "\nsecond" has an empty first line and yields just the prefix.
    const Case cases[] = {
        {FeedbackKind::bug, QStringLiteral(" Crash on stop "), QStringLiteral("details"), QStringLiteral("[Bug]  Crash on stop ")},
        {FeedbackKind::feature, QStringLiteral(""), QStringLiteral(" \tDark dock  \nmore text\nand more"), QStringLiteral("[Feature] Dark dock")},
        {FeedbackKind::feature, QStringLiteral(""), QStringLiteral(""), QStringLiteral("[Feature] ")},
        {FeedbackKind::bug, QStringLiteral(""), QStringLiteral("\nsecond"), QStringLiteral("[Bug] ")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(submission(c.kind, c.title, c.message).subjectLine(), c.subject) << qPrintable(c.message);
}

TEST(FeedbackSubmission, BodyTrailers)
{
    FeedbackSubmission plain = submission(FeedbackKind::bug, QStringLiteral("t"), QStringLiteral("It broke."));
    EXPECT_EQ(plain.bodyText(), QStringLiteral("It broke."));
    // Assigning a QString engages the optional, so this is an address that is present but empty, a
    // different state from the one checked just above, where none was set.
    plain.replyEmail = QString();
    EXPECT_EQ(plain.bodyText(), QStringLiteral("It broke.")) << "an empty reply address adds no line";

    FeedbackSubmission full = submission(FeedbackKind::bug, QStringLiteral("t"), QStringLiteral("It broke."));
    full.replyEmail = QStringLiteral("me@example.com");
    // The two files are never created: the body names attachments by the last part of their path
    // and does not need to open them.
    full.attachments = {QUrl::fromLocalFile(QStringLiteral("/tmp/a/log one.txt")), QUrl::fromLocalFile(QStringLiteral("/tmp/b/shot.png"))};
    // Just the number of ids reaches the body, as "notes attached: 3", so random ids do no harm to
    // the literal comparison.
    full.noteIDs = {QUuid::createUuid(), QUuid::createUuid(), QUuid::createUuid()};
    full.diagnostics = sampleDiagnostics();
    const QString diagnostics = QStringLiteral("app: 1.2.0 (42)\n"
                                "os: Debian GNU/Linux 12 (bookworm) \u00B7 x86_64\n"
                                "transcription: On-device transcription\n"
                                "summaries: On-device summaries\n"
                                "recording_active: true\n"
                                "storage: 120 GB free\n"
                                "locale: en_US \u00B7 tz: Europe/Berlin");
    // The block is checked by itself first, so that a failure here tells a wrong diagnostics text
    // from a wrong body around it. It ends without a newline.
    EXPECT_EQ(full.diagnostics->text(), diagnostics);
    // Pins the order of the trailers: one blank line after the message, then reply address,
    // attachments and notes, then "---" and the diagnostics last.
    EXPECT_EQ(full.bodyText(), QStringLiteral("It broke.\n\nreply-to: me@example.com\nattachments: log one.txt, shot.png\n"
                               "notes attached: 3\n---\n") + diagnostics);
    // With a digest present, the "notes attached: 3" line gives way to a heading followed by the
    // digest. The number in the heading still comes from noteIDs, which is why it says 3 although
    // this text describes one note.
    full.attachedNotesText = QStringLiteral("## Standup\n- item");
    EXPECT_EQ(full.bodyText(), QStringLiteral("It broke.\n\nreply-to: me@example.com\nattachments: log one.txt, shot.png\n"
                               "--- Attached notes (3) ---\n## Standup\n- item\n---\n") + diagnostics);
}

TEST(DiagnosticsSnapshot, VersionRulesAndMachineFields)
{
    struct Case
    {
        QJsonObject info;
        QString version;
    };
    // Two different strings are joined as "1.2.0 (42)", while equal ones are shown once. The build
    // given as the JSON number 42 is not a string and is ignored, leaving "1.2.0". A build alone
    // stands by itself, and with neither key the text is "dev".
    const Case cases[] = {
        {{{QStringLiteral("CFBundleShortVersionString"), QStringLiteral("1.2.0")}, {QStringLiteral("CFBundleVersion"), QStringLiteral("42")}}, QStringLiteral("1.2.0 (42)")},
        {{{QStringLiteral("CFBundleShortVersionString"), QStringLiteral("1.2.0")}, {QStringLiteral("CFBundleVersion"), QStringLiteral("1.2.0")}}, QStringLiteral("1.2.0")},
        {{{QStringLiteral("CFBundleShortVersionString"), QStringLiteral("1.2.0")}, {QStringLiteral("CFBundleVersion"), 42}}, QStringLiteral("1.2.0")},
        {{{QStringLiteral("CFBundleVersion"), QStringLiteral("42")}}, QStringLiteral("42")},
        {{}, QStringLiteral("dev")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DiagnosticsSnapshot::appVersionText(infoWith(c.info)), c.version);

    // Zero is a genuine amount and is printed as such; a negative one cannot be an amount and
    // becomes a word instead of a number.
    EXPECT_EQ(DiagnosticsSnapshot::storageFreeText(0), QStringLiteral("0 GB free"));
    EXPECT_EQ(DiagnosticsSnapshot::storageFreeText(1610612736), QStringLiteral("2 GB free")); // 1.5 GiB rounds up
    EXPECT_EQ(DiagnosticsSnapshot::storageFreeText(-1), QStringLiteral("Unknown"));

    QTemporaryDir dir;
    const QString pretty = dir.filePath(QStringLiteral("pretty"));
    const QString plain = dir.filePath(QStringLiteral("plain"));
    {
        // The inner block ends the QFile's life, which flushes and closes it. QFile buffers small
        // writes, so without that versionText could open the path before the text is there.
        QFile f(pretty);
        f.open(QIODevice::WriteOnly);
        f.write("# comment\nNAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
    }
    {
        QFile f(plain);
        f.open(QIODevice::WriteOnly);
        // With no PRETTY_NAME the text is put together from NAME and VERSION_ID. The single quotes
        // are dropped and the bare 40 is accepted, giving "Fedora Linux 40".
        f.write("NAME='Fedora Linux'\nVERSION_ID=40\n");
    }
    EXPECT_EQ(OsRelease::versionText(pretty), QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
    EXPECT_EQ(OsRelease::versionText(plain), QStringLiteral("Fedora Linux 40"));
    // What stands in for a missing file depends on the machine, so the test can ask no more than
    // that there is some text.
    EXPECT_FALSE(OsRelease::versionText(dir.filePath(QStringLiteral("missing"))).isEmpty());

    // The info, the release file and the directory are passed in, which makes the version texts
    // predictable. Architecture and free space still come from the machine running the test, so
    // below they are checked for their form and not for a value.
    const DiagnosticsSnapshot s = DiagnosticsSnapshot::capture(false, infoWith({}), pretty, dir.path());
    EXPECT_EQ(s.appVersion, QStringLiteral("dev"));
    EXPECT_EQ(s.osVersion, QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
    EXPECT_FALSE(s.arch.isEmpty());
    EXPECT_TRUE(s.storageFree.endsWith(QStringLiteral(" GB free"))) << qPrintable(s.storageFree);
    EXPECT_FALSE(s.recordingActive);
    EXPECT_EQ(s.transcriptionEngine, QStringLiteral("On-device transcription"));
    EXPECT_EQ(s.summaryEngine, QStringLiteral("On-device summaries"));
}

TEST(MockFeedbackSender, AnswersAfterItsDelay)
{
    for (bool succeed : {true, false}) {
        ManualScheduler scheduler;
        MockFeedbackSender sender(std::chrono::milliseconds(1400), succeed, scheduler);
        // The outer optional says whether the callback has run, the inner one whether it brought
        // an error. A success is therefore an engaged outer optional around an empty inner one,
        // and a single optional could not tell that from no answer yet.
        std::optional<std::optional<FeedbackSendError>> outcome;
        sender.send(submission(FeedbackKind::bug, QStringLiteral("t"), QStringLiteral("m")), [&](auto error) { outcome = error; });
        // An ASSERT, because the next line indexes the entry and must not run on an empty list.
        ASSERT_EQ(scheduler.entries.size(), 1u);
        EXPECT_EQ(scheduler.entries[0].delay, std::chrono::milliseconds(1400));
        EXPECT_FALSE(outcome.has_value()) << "nothing before the delay";
        scheduler.fireAll();
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(outcome->has_value(), !succeed);
        if (!succeed) {
            EXPECT_EQ((*outcome)->description(),
                      QStringLiteral("Couldn't reach the Velmora team. Check your connection and try again."));
        }
    }
    ManualScheduler scheduler;
    MockFeedbackSender sender(std::chrono::milliseconds(1400), true, scheduler);
    QList<bool> failed;
    sender.send(submission(FeedbackKind::bug, QStringLiteral("t"), QStringLiteral("m")), [&](auto e) { failed << e.has_value(); });
    sender.send(submission(FeedbackKind::bug, QStringLiteral("t"), QStringLiteral("m")), [&](auto e) { failed << e.has_value(); });
    EXPECT_EQ(scheduler.live(), 2) << "a second send leaves the first waiting";
    // cancel() answers both waiting sends before it returns: the list is compared right after it,
    // with no fireAll() in between. It also takes their entries off the scheduler, so neither can
    // answer a second time later.
    sender.cancel();
    EXPECT_EQ(failed, (QList<bool>{true, true})) << "a cancelled wait is an error";
    EXPECT_EQ(scheduler.live(), 0);
}

TEST(MockFeedbackSender, ReadsItsOutcomeAtEachSend)
{
    ManualScheduler scheduler;
    bool succeed = true;
    // The outcome is given as a function here, not as a fixed bool, so that it can change between
    // sends of one sender.
    MockFeedbackSender sender(std::chrono::milliseconds(10), [&] { return succeed; }, scheduler);
    QList<bool> failed;
    const auto send = [&] {
        sender.send(submission(FeedbackKind::bug, QStringLiteral("t"), QStringLiteral("m")), [&](auto error) { failed << error.has_value(); });
    };
    send();
    succeed = false; // a change after the send leaves that send's outcome alone
    scheduler.fireAll();
    send();
    scheduler.fireAll();
    succeed = true;
    send();
    scheduler.fireAll();
    // The first send read true before the flag was turned off, hence no error although it
    // completed afterwards. The second read false and failed; the third read true again.
    EXPECT_EQ(failed, (QList<bool>{false, true, false}));
}

class CrashReporterFeedbackTest : public TempDirTest
{
protected:
    // Sends and then turns the event loop until the callback has come, so a test can treat the
    // answer like a return value. An empty optional means success.
    std::optional<FeedbackSendError> sendAndWait(CrashReporterFeedbackSender &sender, const FeedbackSubmission &s)
    {
        bool finished = false;
        std::optional<FeedbackSendError> result;
        sender.send(s, [&](auto error) {
            result = error;
            finished = true;
        });
        // Checked before any event is processed: a callback run from within send() would already
        // have set the flag.
        EXPECT_FALSE(finished) << "the answer comes later, never inside send()";
        // The macro leaves its function with a bare return when the time is up, which does not
        // compile in a function returning a value, so it sits in a void lambda. While it waits it
        // processes events, and that is what lets the answer arrive.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(finished, 15000); }();
        return result;
    }
};

TEST_F(CrashReporterFeedbackTest, NoReporterIsAnErrorNotASuccess)
{
    // One round has no address key at all, the other has the key without a place to send to. Both
    // must end in the same "not configured" error, whatever start() made of them.
    for (const QJsonObject &values : {QJsonObject{}, QJsonObject{{QStringLiteral("CrashReporterAddress"), QStringLiteral("")}}}) {
        const AppInfo info = infoWith(values);
        CrashReporting reporting(info, std::make_unique<HttpCrashReporter>());
        reporting.start(QStringLiteral("ID"));
        CrashReporterFeedbackSender sender(reporting);
        const auto error = sendAndWait(sender, submission(FeedbackKind::bug, QStringLiteral("t"), QStringLiteral("m")));
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->description(), CrashReporterFeedbackSender::notConfiguredMessage());
    }
}

TEST_F(CrashReporterFeedbackTest, BundleEventAndFeedbackWithReadableAttachments)
{
    // Declared before the reporter and the sender and thus destroyed after them, so the endpoint
    // is still there while they shut down.
    LoopbackHttpServer server;
    server.route("POST", "/p/9", [](const auto &) { return LoopbackHttpServer::Response::json(200, "{}"); });
    const AppInfo info = infoWith({{QStringLiteral("CrashReporterAddress"), server.url(QStringLiteral("/p/9")).toString()}});
    CrashReporting reporting(info, std::make_unique<HttpCrashReporter>());
    ASSERT_TRUE(reporting.start(QStringLiteral("ID")));
    CrashReporterFeedbackSender sender(reporting);

    FeedbackSubmission s = submission(FeedbackKind::bug, QStringLiteral("Stops early"), QStringLiteral("Recording stopped."));
    s.replyEmail = QStringLiteral("");
    // The middle path is only a name in the temporary directory and nothing is written to it.
    // Three attachments go in and two can be read, with the gap in the middle so that the order of
    // the rest is tested as well.
    s.attachments = {QUrl::fromLocalFile(writeFile(QStringLiteral("one.txt"), "first")), QUrl::fromLocalFile(tempFile(QStringLiteral("gone.txt"))),
                     QUrl::fromLocalFile(writeFile(QStringLiteral("three.log"), "third"))};
    EXPECT_FALSE(sendAndWait(sender, s).has_value());

    ASSERT_EQ(server.requestCount(), 2);
    QJsonObject bundle, feedback;
    for (const auto &r : server.requests()) {
        // The conditional chooses which of the two objects is assigned to, so the checks below do
        // not depend on which request reached the server first.
        const QJsonObject doc = QJsonDocument::fromJson(r.body).object();
        (doc.value(QStringLiteral("kind")) == QStringLiteral("feedback") ? feedback : bundle) = doc;
    }
    EXPECT_EQ(bundle.value(QStringLiteral("message")), QStringLiteral("Feedback attachments: [Bug] Stops early"));
    EXPECT_EQ(bundle.value(QStringLiteral("level")), QStringLiteral("info"));
    EXPECT_EQ(bundle.value(QStringLiteral("tags")).toObject().value(QStringLiteral("type")), QStringLiteral("feedback_attachment_bundle"));
    const QJsonArray bundled = bundle.value(QStringLiteral("attachments")).toArray();
    ASSERT_EQ(bundled.size(), 2) << "the unreadable file is skipped";
    EXPECT_EQ(bundled[0].toObject().value(QStringLiteral("filename")), QStringLiteral("one.txt"));
    EXPECT_EQ(bundled[1].toObject().value(QStringLiteral("filename")), QStringLiteral("three.log"));
    // The content is decoded and compared, not just the name: the skipped file in the middle must
    // not shift one file's data under another's name.
    EXPECT_EQ(QByteArray::fromBase64(bundled[1].toObject().value(QStringLiteral("data_base64")).toString().toLatin1()), "third");

    const QJsonObject fb = feedback.value(QStringLiteral("feedback")).toObject();
    // The feedback object has no field for a subject, so the subject line opens the message, with
    // a blank line between it and the body.
    EXPECT_EQ(fb.value(QStringLiteral("message")), QString(QStringLiteral("[Bug] Stops early\n\n") + s.bodyText()));
    EXPECT_EQ(fb.value(QStringLiteral("email")), QStringLiteral("")) << "an empty reply address is passed as it is";
    EXPECT_FALSE(fb.contains(QStringLiteral("name")));
    // This id is the link between the two requests; without it the files in the bundle could not
    // be matched to the feedback they belong to.
    EXPECT_EQ(fb.value(QStringLiteral("associated_event_id")), bundle.value(QStringLiteral("event_id")));
    const QJsonArray carried = feedback.value(QStringLiteral("attachments")).toArray();
    // The feedback itself carries the first readable file and nothing more. The full set, that
    // first file included, is in the bundle event.
    ASSERT_EQ(carried.size(), 1);
    EXPECT_EQ(carried[0].toObject().value(QStringLiteral("filename")), QStringLiteral("one.txt"));
}

TEST_F(CrashReporterFeedbackTest, OneUnreadableAttachmentAndFailedDelivery)
{
    LoopbackHttpServer server;
    server.route("POST", "/p/9", [](const auto &) { return LoopbackHttpServer::Response::json(503, "{}"); });
    const AppInfo info = infoWith({{QStringLiteral("CrashReporterAddress"), server.url(QStringLiteral("/p/9")).toString()}});
    CrashReporting reporting(info, std::make_unique<HttpCrashReporter>());
    ASSERT_TRUE(reporting.start(QStringLiteral("ID")));
    CrashReporterFeedbackSender sender(reporting);

    FeedbackSubmission s = submission(FeedbackKind::feature, QStringLiteral(""), QStringLiteral("Idea"));
    // The single file does not exist, so this send has neither an attachment to carry nor a bundle
    // to refer to, and both keys have to be absent from the JSON instead of empty.
    s.attachments = {QUrl::fromLocalFile(tempFile(QStringLiteral("missing.png")))};
    const auto error = sendAndWait(sender, s);
    ASSERT_TRUE(error.has_value()) << "a delivery that failed is not a success";
    EXPECT_EQ(error->description(), CrashReporterFeedbackSender::serverErrorMessage());
    EXPECT_EQ(error->cause, FeedbackSendCause::serverError);

    ASSERT_EQ(server.requestCount(), 1) << "no bundle event for a single attachment";
    const QJsonObject doc = QJsonDocument::fromJson(server.requests()[0].body).object();
    EXPECT_EQ(doc.value(QStringLiteral("kind")), QStringLiteral("feedback"));
    EXPECT_FALSE(doc.contains(QStringLiteral("attachments")));
    EXPECT_FALSE(doc.value(QStringLiteral("feedback")).toObject().contains(QStringLiteral("associated_event_id")));
}

// The answer is the feedback's own delivery: not a wait that gives up while
// it goes on, nor the failures of other reports sent before it.
TEST_F(CrashReporterFeedbackTest, TheVerdictIsThisDeliverysOwn)
{
    LoopbackHttpServer server;
    server.route("POST", "/p/9", [](const LoopbackHttpServer::Request &r) {
        // The answer depends on the kind of report: an error report gets 500 at once, the feedback
        // gets a late 200. A verdict mixed up with the other report's would thus come out as a
        // failure.
        const QJsonObject doc = QJsonDocument::fromJson(r.body).object();
        if (doc.value(QStringLiteral("kind")) == QStringLiteral("error"))
            return LoopbackHttpServer::Response::json(500, "{}");
        // Longer than any fixed wait the sender could give up after.
        LoopbackHttpServer::Response slow = LoopbackHttpServer::Response::json(200, "{}");
        slow.delayMs = 6500;
        return slow;
    });
    const AppInfo info = infoWith({{QStringLiteral("CrashReporterAddress"), server.url(QStringLiteral("/p/9")).toString()}});
    CrashReporting reporting(info, std::make_unique<HttpCrashReporter>());
    ASSERT_TRUE(reporting.start(QStringLiteral("ID")));
    reporting.activeReporter()->captureError({QStringLiteral("E"), QStringLiteral("an earlier report")}, {});
    // Waits until the error report has reached the server, so that it truly comes before the
    // feedback.
    ASSERT_TRUE(server.waitForRequests(1, 15000));
    CrashReporterFeedbackSender sender(reporting);

    FeedbackSubmission s = submission(FeedbackKind::bug, QStringLiteral("t"), QStringLiteral("Slow but it arrives."));
    // Three million bytes give the upload something to report progress on.
    s.attachments = {QUrl::fromLocalFile(writeFile(QStringLiteral("shot.png"), QByteArray(3'000'000, 'p')))};
    QList<double> progress;
    bool finished = false;
    std::optional<FeedbackSendError> result;
    sender.send(
        s,
        [&](auto error) {
            result = error;
            finished = true;
        },
        [&](double fraction) { progress << fraction; });
    // The limit has to cover the server's delay of 6.5 seconds plus the upload. The macro can
    // stand here without a lambda, since a test body returns void.
    QTRY_VERIFY_WITH_TIMEOUT(finished, 30000);
    // The streamed part is evaluated just when the check fails, which is exactly when result holds
    // an error, so the dereference is valid.
    EXPECT_FALSE(result.has_value()) << result->description().toStdString();
    ASSERT_FALSE(progress.isEmpty()) << "the form hears how much has gone";
    EXPECT_EQ(progress.last(), 1.0);
    // Equal neighbours are allowed and the number of steps is left open; the fraction must not go
    // back and must end at 1.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
}

TEST_F(CrashReporterFeedbackTest, AFailureNamesItsCause)
{
    const struct {
        int status;
        FeedbackSendCause cause;
        QString message;
    } answers[] = {
        {503, FeedbackSendCause::serverError, CrashReporterFeedbackSender::serverErrorMessage()},
        {403, FeedbackSendCause::refused, CrashReporterFeedbackSender::refusedMessage()},
    };
    for (const auto &a : answers) {
        // Each round has a server and a reporter of its own, so the 503 of the first cannot colour
        // the verdict of the second.
        LoopbackHttpServer server;
        server.route("POST", "/p/9", [&](const auto &) { return LoopbackHttpServer::Response::json(a.status, "{}"); });
        const AppInfo info = infoWith({{QStringLiteral("CrashReporterAddress"), server.url(QStringLiteral("/p/9")).toString()}});
        CrashReporting reporting(info, std::make_unique<HttpCrashReporter>());
        ASSERT_TRUE(reporting.start(QStringLiteral("ID")));
        CrashReporterFeedbackSender sender(reporting);
        const auto error = sendAndWait(sender, submission(FeedbackKind::bug, QStringLiteral("t"), QStringLiteral("m")));
        ASSERT_TRUE(error.has_value()) << a.status;
        EXPECT_EQ(error->cause, a.cause) << a.status;
        EXPECT_EQ(error->message, a.message) << a.status;
    }
    // Nothing listening where the reports go.
    quint16 closedPort = 0;
    {
        // The block destroys the server, which leaves a port number that was valid a moment ago
        // and has no listener now.
        LoopbackHttpServer gone;
        closedPort = gone.port();
    }
    const AppInfo info = infoWith({{QStringLiteral("CrashReporterAddress"), QStringLiteral("http://127.0.0.1:%1/p/9").arg(closedPort)}});
    CrashReporting reporting(info, std::make_unique<HttpCrashReporter>());
    ASSERT_TRUE(reporting.start(QStringLiteral("ID")));
    CrashReporterFeedbackSender sender(reporting);
    const auto error = sendAndWait(sender, submission(FeedbackKind::bug, QStringLiteral("t"), QStringLiteral("m")));
    ASSERT_TRUE(error.has_value());
    // A connection turned away without any HTTP answer counts as refused, the same cause as a 403.
    EXPECT_EQ(error->cause, FeedbackSendCause::refused);
}

TEST(HttpCrashReporter, DeliveryOutcomesByErrorAndStatus)
{
    using E = QNetworkReply::NetworkError;
    // Status 0 stands for no HTTP answer, so the network error alone decides: an unknown host is
    // offline, a refused connection is refused, and a connection closed by the other end is a
    // server error. Where there is a status, the 403 and 404 rows are refused and the 500 and 503
    // rows are server errors.
    const struct {
        E error;
        int status;
        DeliveryOutcome outcome;
    } cases[] = {
        {E::NoError, 200, DeliveryOutcome::delivered},
        {E::NoError, 204, DeliveryOutcome::delivered},
        {E::HostNotFoundError, 0, DeliveryOutcome::offline},
        {E::TemporaryNetworkFailureError, 0, DeliveryOutcome::offline},
        {E::OperationCanceledError, 0, DeliveryOutcome::offline}, // the transfer timeout
        {E::ConnectionRefusedError, 0, DeliveryOutcome::refused},
        {E::ContentAccessDenied, 403, DeliveryOutcome::refused},
        {E::ContentNotFoundError, 404, DeliveryOutcome::refused},
        {E::ServiceUnavailableError, 503, DeliveryOutcome::serverError},
        {E::InternalServerError, 500, DeliveryOutcome::serverError},
        {E::RemoteHostClosedError, 0, DeliveryOutcome::serverError},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HttpCrashReporter::outcomeOf({c.error, c.status}), c.outcome) << int(c.error) << " " << c.status;
}

// Reading and encoding big files is the pool's work, never the main thread's;
// the files are capped in total.
class RecordingReporter : public FakeReporter
{
public:
    // Gives a fixed id back in place of a real event's and keeps the attachments under the lock,
    // since the caller may be on another thread than the test.
    QString captureMessage(const QString &, const CrashScope &scope) override
    {
        std::lock_guard guard(lock);
        bundled = scope.attachments;
        return QStringLiteral("bundle");
    }
    void captureFeedback(const UserFeedback &feedback, DeliveryWatch watch) override
    {
        {
            std::lock_guard guard(lock);
            thread = QThread::currentThread();
            carried = feedback.attachment;
        }
        // Called after the inner block has released the mutex, so whatever the answer sets off
        // never meets a lock that this thread still holds.
        watch.finished(DeliveryOutcome::delivered);
    }
    // Guards the three fields below, which are written on the sending thread and read by the test.
    std::mutex lock;
    // Stays null until captureFeedback runs, so the test first rules out null; otherwise a
    // reporter that was never called would pass for one called on another thread. The pointer is
    // compared and never dereferenced.
    QThread *thread = nullptr;
    QList<CrashAttachment> bundled;
    std::optional<CrashAttachment> carried;
};

TEST_F(CrashReporterFeedbackTest, FilesAreReadOffTheMainThreadWithinTheTotalCap)
{
    auto owned = std::make_unique<RecordingReporter>();
    // Kept before ownership moves into CrashReporting; it is valid as long as that object lives,
    // which here is to the end of the test.
    RecordingReporter *reporter = owned.get();
    const AppInfo info = infoWith({{QStringLiteral("CrashReporterAddress"), QStringLiteral("https://reports.example.org/p/9")}});
    CrashReporting reporting(info, std::move(owned));
    ASSERT_TRUE(reporting.start(QStringLiteral("ID")));
    CrashReporterFeedbackSender sender(reporting);
    // Two files come to the cap less 2000 bytes and fit, while a third would go far beyond it. The
    // size follows the constant, so the test holds if the cap is changed.
    constexpr qint64 part = CrashReporterFeedbackSender::maxTotalAttachmentBytes / 2 - 1000;
    FeedbackSubmission s = submission(FeedbackKind::bug, QStringLiteral("t"), QStringLiteral("m"));
    s.attachments = {QUrl::fromLocalFile(writeFile(QStringLiteral("a.png"), QByteArray(part, 'a'))),
                     QUrl::fromLocalFile(writeFile(QStringLiteral("b.png"), QByteArray(part, 'b'))),
                     QUrl::fromLocalFile(writeFile(QStringLiteral("c.png"), QByteArray(part, 'c')))};
    EXPECT_FALSE(sendAndWait(sender, s).has_value());
    // Held to the end of the test. It is declared after the reporting object that owns the mutex,
    // so it unlocks before that mutex is destroyed.
    std::lock_guard guard(reporter->lock);
    EXPECT_NE(reporter->thread, nullptr);
    EXPECT_NE(reporter->thread, QThread::currentThread());
    ASSERT_TRUE(reporter->carried.has_value());
    EXPECT_EQ(reporter->carried->fileName, QStringLiteral("a.png"));
    QStringList names;
    for (const CrashAttachment &a : reporter->bundled)
        names << a.fileName;
    EXPECT_EQ(names, (QStringList{QStringLiteral("a.png"), QStringLiteral("b.png")})) << "the third would pass the total";
}

TEST(FlowLayout, RowsBreakWhereTheNextItemWouldPassTheWidth)
{
    const QSizeF a(50, 20), b(50, 30), c(50, 24), wide(300, 10);
    // With a gap of 8 and a width of 120, a ends at 50 and b covers 58 to 108; c would end at 166,
    // so it starts a row at 30 + 8 = 38, below the taller b. The size is then 108 by 38 + 24 = 62.
    // A width of 0 sets no limit, and an item wider than the row is reported as no wider than the
    // 120 available.
    const struct
    {
        const char *name;
        QList<QSizeF> sizes;
        qreal width;
        QList<QPointF> positions;
        QSizeF size;
    } cases[] = {
        {"nothing", {}, 120, {}, QSizeF(0, 0)},
        {"no width: one row", {a, b, c}, 0, {{0, 0}, {58, 0}, {116, 0}}, QSizeF(166, 30)},
        {"two rows", {a, b, c}, 120, {{0, 0}, {58, 0}, {0, 38}}, QSizeF(108, 62)},
        {"an exact fit stays on its row", {a, b, c}, 166, {{0, 0}, {58, 0}, {116, 0}}, QSizeF(166, 30)},
        {"a wide item alone, no empty row before it", {wide, a}, 120, {{0, 0}, {0, 18}}, QSizeF(120, 38)},
        {"a wide item after others", {a, wide}, 120, {{0, 0}, {0, 28}}, QSizeF(120, 38)},
    };
    for (const auto &t : cases) {
        // The 8 is the gap between neighbours in a row as well as between rows.
        const FlowPlacement p = flowLayout(t.sizes, t.width, 8);
        EXPECT_EQ(p.positions, t.positions) << t.name;
        EXPECT_EQ(p.size, t.size) << t.name;
    }
}
