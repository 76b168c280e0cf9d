/*
 * Runs the start-up services against recording fakes and checks what reaches the log, the crash
 * reporter and analytics, then hands notification taps to the notifier. The first test supplies
 * its own app info, settings file and os-release file, so the expected texts are fixed by the
 * test. The second sends a table of payloads through one notifier and judges each tap by the notes
 * it opens and the last event it leaves.
 */
#include "Platform/Services/UserNotificationCenter.h"
#include "Foundation/UserDefaults.h"
#include "support/ServiceTestSupport.h"
#include "Shell/AppNotifier.h"
#include "Shell/AppStartup.h"
#include "Foundation/CrashReporting.h"
#include "support/TempDir.h"

using AppStartupTest = TempDirTest;

TEST_F(AppStartupTest, LogLineReporterAndOpenedEvent)
{
    // Two fields serve two outputs: the pretty name ends the launch log line, while the version id
    // "12" is padded to three parts and reported as "12.0.0".
    const QString osRelease = writeFile(QStringLiteral("os-release"), "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nVERSION_ID=\"12\"\n");
    const AppInfo info = infoWith({{QStringLiteral("CFBundleShortVersionString"), QStringLiteral("1.2.0")},
                                   {QStringLiteral("CFBundleVersion"), QStringLiteral("42")},
                                   {QStringLiteral("AnalyticsKey"), QStringLiteral("k")},
                                   {QStringLiteral("CrashReporterAddress"), QStringLiteral("https://reports.example.com/p/1")}});
    UserDefaults defaults(tempFile(QStringLiteral("d.ini")));
    // The factory gives the recorder away, so a raw pointer is kept to inspect it. It stays null
    // until the factory runs, which the ASSERT_NE below relies on.
    RecordingAnalytics *analytics = nullptr;
    UsageEvents usage(info, defaults, [&](const QString &, const AppInfo &) {
        auto a = std::make_unique<RecordingAnalytics>();
        analytics = a.get();
        return a;
    });
    auto fake = std::make_unique<FakeReporter>();
    // Taken before the move, because fake is null once CrashReporting has it.
    FakeReporter *reporter = fake.get();
    CrashReporting reporting(info, std::move(fake));

    AppStartup::runServices(info, usage, reporting, osRelease);

    const QString line = QStringLiteral("app launched · install=") + usage.installID() + QStringLiteral(" · v1.2.0 (42) · Debian GNU/Linux 12 (bookworm)");
    // An exact count, so a launch line logged twice fails as surely as a missing one.
    EXPECT_EQ(logLinesContaining(line, AppLog::Category::app, QStringLiteral("INFO")), 1);
    EXPECT_TRUE(reporter->started);
    EXPECT_EQ(reporter->user, usage.installID());
    ASSERT_NE(analytics, nullptr);
    ASSERT_EQ(analytics->events().size(), 1u);
    EXPECT_EQ(analytics->events()[0].name, QStringLiteral("Dranivo App Opened"));
    EXPECT_EQ(analytics->events()[0].properties,
              (QVariantMap{{QStringLiteral("app_version"), QStringLiteral("1.2.0")}, {QStringLiteral("is_first_launch"), true}, {QStringLiteral("os_version"), QStringLiteral("12.0.0")}}));

    // Absent version keys turn into question marks instead of dropping out, so the line keeps its
    // shape.
    EXPECT_EQ(AppStartup::launchLine(infoWith({}), QStringLiteral("ID"), QStringLiteral("X")), QStringLiteral("app launched · install=ID · v? (?) · X"));
    // The value may be unquoted, and each part is read as a number: 24.04.1 loses its leading zero
    // and becomes 24.4.1. A file that does not exist gives 0.0.0.
    EXPECT_EQ(AppStartup::osVersionNumber(writeFile(QStringLiteral("r2"), "VERSION_ID=24.04.1\n")), QStringLiteral("24.4.1"));
    EXPECT_EQ(AppStartup::osVersionNumber(tempFile(QStringLiteral("none"))), QStringLiteral("0.0.0"));
}

TEST(NotificationResponse, OpensTheNoteAndReportsTheTap)
{
    // The overrides drop their callbacks, so the events checked below come from handleResponse
    // alone.
    struct NullCenter : UserNotificationCenter
    {
        void authorizationStatus(std::function<void(NotificationAuthorization)>) override {}
        void add(const NotificationRequest &, std::function<void(bool)>) override {}
    } center;
    RecordingAnalytics analytics;
    const AppInfo info = infoWith({{QStringLiteral("CFBundleIdentifier"), QStringLiteral("x")}});
    AppNotifier notifier(info, center, [&](const QString &e, const QVariantMap &p) { analytics.track(e, p); });

    const QUuid note = QUuid::createUuid();
    struct Case
    {
        QVariantMap userInfo;
        bool opens;
        QString type;
    };
    // The first id is upper case without braces and must still match the note. A malformed id
    // opens nothing, and an empty payload is reported with the type "unknown".
    const Case cases[] = {
        {{{QStringLiteral("noteId"), note.toString(QUuid::WithoutBraces).toUpper()}, {QStringLiteral("analyticsType"), QStringLiteral("summary_ready")}}, true, QStringLiteral("summary_ready")},
        {{{QStringLiteral("analyticsType"), QStringLiteral("models_ready")}}, false, QStringLiteral("models_ready")},
        {{{QStringLiteral("noteId"), QStringLiteral("not-a-uuid")}, {QStringLiteral("analyticsType"), QStringLiteral("")}}, false, QStringLiteral("unknown")},
        {{}, false, QStringLiteral("unknown")},
    };
    for (const Case &c : cases) {
        // Fresh for each row, whereas the analytics recorder is shared, which is why the row's own
        // event is read with back().
        QList<QUuid> opened;
        notifier.handleResponse(c.userInfo, [&](const QUuid &id) { opened << id; });
        EXPECT_EQ(opened.size(), c.opens ? 1 : 0);
        if (c.opens) {
            EXPECT_EQ(opened[0], note);
        }
        const auto event = analytics.events().back();
        EXPECT_EQ(event.name, QStringLiteral("Dranivo Notification Opened"));
        EXPECT_EQ(event.properties, (QVariantMap{{QStringLiteral("type"), c.type}, {QStringLiteral("deep_linked"), c.opens}}));
    }
}
