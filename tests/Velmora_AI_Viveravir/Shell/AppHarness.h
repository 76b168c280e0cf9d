/*
 * Owns what the application object needs in a test and hands it over as an Environment of pointers
 * and callbacks. A test adjusts public fields, calls environment(), builds the application from
 * the result and then reads the counters, the step log and the spies. The callbacks capture the
 * harness and the pointers lead to its members, so it has to outlive the application. Spy pointers
 * are null until the matching make function has been called.
 */
#pragma once

#include "support/ServiceTestSupport.h"
#include "support/TinyModelDownloads.h"
#include "ModelCatalog/ModelCatalog.h"
#include "Platform/Services/UserNotificationCenter.h"
#include "Foundation/UserDefaults.h"
#include "RecordingRig.h"
#include "Shell/AppNotifier.h"
#include "Shell/AppStartup.h"
#include "Foundation/CrashReporting.h"
#include "Shell/VelmoraViveravirApp.h"
#include "ShellSpies.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <memory>

// Everything the application object reaches, over a temporary folder: the
// real start-up services with a recording analytics client and a fake crash
// reporter, a tiny model catalog whose files the test can put on disk, the
// real recording state on fake capture, spies for the collaborators still to
// come, and hooks that record the launch steps, opened addresses and quits.
class AppHarness
{
public:
    // Members are built in the order of their declaration, and this list relies on it: info and
    // defaults have to exist before usage, and center before notifier. Keep that order when adding
    // fields.
    explicit AppHarness(const QString &root, const QString &crashAddress = QString())
        : m_root(root)
        , info(infoWith({{QStringLiteral("CFBundleShortVersionString"), QStringLiteral("2.3.0")},
                         {QStringLiteral("CFBundleVersion"), QStringLiteral("77")},
                         {QStringLiteral("AnalyticsKey"), QStringLiteral("key")},
                         {QStringLiteral("CrashReporterAddress"), crashAddress}}))
        , defaults(QDir(root).filePath(QStringLiteral("defaults.ini")))
        , usage(info, defaults,
                [this](const QString &, const AppInfo &) {
                    // The usage object owns the client; the harness keeps a plain pointer to read
                    // the events from.
                    auto a = std::make_unique<RecordingAnalytics>();
                    analytics = a.get();
                    return a;
                })
        , reporting(info, makeReporter())
        , notifier(info, center, [this](const QString &e, const QVariantMap &p) { usage.track(e, p); })
        , rig(QDir(root).filePath(QStringLiteral("data/Velmora")))
    {
        // A fixed system description, so that the start-up services do not depend on the machine
        // running the test.
        osRelease = QDir(root).filePath(QStringLiteral("os-release"));
        QFile f(osRelease);
        if (f.open(QIODevice::WriteOnly))
            f.write("PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nVERSION_ID=\"12\"\n");
    }

    static ModelCatalog::Catalog tinyCatalog() { return TinyModelDownloads::catalog(); }

    // Both models on disk with their completion flag, as after a download.
    void installModels()
    {
        // The paths come from the same catalog and folder that environment() hands to the
        // application, so the files lie where it looks for them.
        const ModelCatalog::Catalog catalog = tinyCatalog();
        const ModelFolders folders(modelsDir(), catalog);
        for (ModelEngine engine : allModelEngines()) {
            const auto &entry = catalog.entry(engine);
            for (const QString &path : entry.files) {
                const QString file = folders.filePath(engine, path);
                // Catalog paths may contain subfolders, which opening a file for writing does not
                // create.
                QDir().mkpath(QFileInfo(file).path());
                QFile out(file);
                if (out.open(QIODevice::WriteOnly))
                    out.write("abcd");
            }
        }
        defaults.setBool(QStringLiteral("models.downloadCompleted.v1"), true);
    }

    QString modelsDir() const { return QDir(m_root).filePath(QStringLiteral("models")); }

    // The time is copied to the clock during this call, so changing now afterwards has no effect
    // on it. trayAvailable and aggressiveModelMemory are read when the application asks, so they
    // can still be changed later.
    VelmoraViveravirApp::Environment environment()
    {
        VelmoraViveravirApp::Environment env;
        // The same data folder that the recording rig was built on.
        env.paths = AppPaths(QDir(m_root).filePath(QStringLiteral("data/Velmora")), QDir(m_root).filePath(QStringLiteral("config")));
        env.defaults = &defaults;
        env.info = &info;
        env.usage = &usage;
        env.reporting = &reporting;
        env.notifier = &notifier;
        env.modelFolders = ModelFolders(modelsDir(), tinyCatalog());
        // One time for the application and its recording session.
        rig.clock.setNow(now);
        env.clock = [this] { return rig.clock.now(); };
        env.registerFonts = [this] {
            ++fontRegistrations;
            // Taken at the moment of the call, so a test can show that fonts were registered
            // before the first window existed.
            windowsAtFontRegistration = int(QGuiApplication::topLevelWindows().size());
            log.steps << QStringLiteral("fonts");
        };
        env.runServices = [this] {
            AppStartup::runServices(info, usage, reporting, osRelease);
            // Logged after the real services have run. Some spies get the same log, which puts
            // their steps and these in one sequence.
            log.steps << QStringLiteral("services");
        };
        // Records the address and reports success without opening anything.
        env.openUrl = [this](const QUrl &url) {
            opened << url;
            return true;
        };
        env.quit = [this] { ++quits; };
        env.trayAvailable = [this] { return trayAvailable; };
        env.aggressiveModelMemory = [this] { return aggressiveModelMemory; };
        // Does nothing, so launching the application starts no download through this hook.
        env.resumeDownloads = [](ModelDownloadState &) {};
        env.makeRecordingState = [this] { return rig.make(); };
        env.makePermissions = [this] { return spyOwned(permissions); };
        env.makeMeetingDetection = [this] { return spyOwned(detection, &log); };
        env.makeMeetingReminder = [this] { return spyOwned(reminders, &log); };
        env.makeDictation = [this] { return spyOwned(dictation); };
        env.makeQuickAccess = [this] { return spyOwned(quickAccess); };
        env.makeHotKey = [this] { return spyOwned(hotKey, &log); };
        env.makeCalendarStore = [this] { return spyOwned(calendar); };
        return env;
    }

    // Names in the order they were recorded, or an empty list while no analytics client has been
    // created.
    QStringList eventNames() const
    {
        QStringList names;
        if (analytics)
            for (const auto &e : analytics->events())
                names << e.name;
        return names;
    }

    // Leaves a question about authorization unanswered and reports each added notification as
    // delivered at once, without touching the desktop.
    struct NullCenter : UserNotificationCenter
    {
        void authorizationStatus(std::function<void(NotificationAuthorization)>) override {}
        void add(const NotificationRequest &, std::function<void(bool)> done) override
        {
            if (done)
                done(true);
        }
    };

    QString m_root;
    QString osRelease;
    AppInfo info;
    UserDefaults defaults;
    // Declared before usage, whose factory fills it in; declared after, its null initializer could
    // wipe out the pointer. The same holds for reporter and reporting.
    RecordingAnalytics *analytics = nullptr;
    UsageEvents usage;
    FakeReporter *reporter = nullptr;
    CrashReporting reporting;
    NullCenter center;
    AppNotifier notifier;
    // A fixed moment in UTC, so results do not vary with the day or the time zone.
    QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(15, 0), Qt::UTC);
    int fontRegistrations = 0;
    // Stays at -1 until fonts are registered, which sets it apart from a count of 0 windows.
    int windowsAtFontRegistration = -1;
    ShellLog log;
    RecordingRig rig;
    // The spies the application was given (it owns them).
    SpyPermissionsManager *permissions = nullptr;
    SpyMeetingDetectionState *detection = nullptr;
    SpyMeetingReminderScheduler *reminders = nullptr;
    SpyDictationController *dictation = nullptr;
    SpyQuickAccess *quickAccess = nullptr;
    SpyHotKeyManager *hotKey = nullptr;
    SpyCalendarStore *calendar = nullptr;
    // Counts the requests to quit; the test process itself goes on.
    int quits = 0;
    bool trayAvailable = true;
    bool aggressiveModelMemory = true;
    QList<QUrl> opened;

private:
    // Notes the new spy's address in seen and passes ownership to the caller, so the pointer is
    // valid only as long as the application keeps the spy. Arguments are taken by value, which is
    // why the log is passed by its address: a plain log would be copied and its steps lost.
    template <typename Spy, typename... Args>
    static std::unique_ptr<Spy> spyOwned(Spy *&seen, Args... args)
    {
        auto spy = std::make_unique<Spy>(args...);
        seen = spy.get();
        return spy;
    }

    // Runs while the constructor is still initializing members, so it may use only what is
    // declared before reporting.
    std::unique_ptr<CrashReporter> makeReporter()
    {
        auto r = std::make_unique<FakeReporter>();
        reporter = r.get();
        return r;
    }
};
