#pragma once

#include "support/ServiceTestSupport.h"
#include "ModelCatalog/ModelCatalog.h"
#include "Placeholders/PlaceholderRecordingState.h"
#include "Platform/Services/UserNotificationCenter.h"
#include "Foundation/UserDefaults.h"
#include "Shell/AppNotifier.h"
#include "Shell/AppStartup.h"
#include "Foundation/CrashReporting.h"
#include "Shell/VelmoraViveravirApp.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <memory>

// Everything the application object reaches, over a temporary folder: the
// real start-up services with a recording analytics client and a fake crash
// reporter, a tiny model catalog whose files the test can put on disk, and
// hooks that record opened addresses and quits.
class AppHarness
{
public:
    explicit AppHarness(const QString &root, const QString &crashAddress = QString())
        : m_root(root)
        , info(infoWith({{"CFBundleShortVersionString", "2.3.0"},
                         {"CFBundleVersion", "77"},
                         {"AnalyticsKey", "key"},
                         {"CrashReporterAddress", crashAddress}}))
        , defaults(QDir(root).filePath("defaults.ini"))
        , usage(info, defaults,
                [this](const QString &, const AppInfo &) {
                    auto a = std::make_unique<RecordingAnalytics>();
                    analytics = a.get();
                    return a;
                })
        , reporting(info, makeReporter())
        , notifier(info, center, [this](const QString &e, const QVariantMap &p) { usage.track(e, p); })
    {
        osRelease = QDir(root).filePath("os-release");
        QFile f(osRelease);
        if (f.open(QIODevice::WriteOnly))
            f.write("PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nVERSION_ID=\"12\"\n");
    }

    static ModelCatalog::Catalog tinyCatalog()
    {
        ModelCatalog::Catalog c;
        c.speech.huggingFaceID = "tiny/speech";
        c.speech.files = {"en-us/model.bin"};
        c.speech.approxBytes = 4;
        c.summary.huggingFaceID = "tiny/summary";
        c.summary.files = {"model.gguf"};
        c.summary.approxBytes = 4;
        return c;
    }

    // Both models on disk with their completion flag, as after a download.
    void installModels()
    {
        const ModelCatalog::Catalog catalog = tinyCatalog();
        const ModelFolders folders(modelsDir(), catalog);
        for (ModelEngine engine : allModelEngines()) {
            const auto &entry = catalog.entry(engine);
            for (const QString &path : entry.files) {
                const QString file = folders.filePath(engine, path);
                QDir().mkpath(QFileInfo(file).path());
                QFile out(file);
                if (out.open(QIODevice::WriteOnly))
                    out.write("abcd");
            }
        }
        defaults.setBool("models.downloadCompleted.v1", true);
    }

    QString modelsDir() const { return QDir(m_root).filePath("models"); }

    VelmoraViveravirApp::Environment environment()
    {
        VelmoraViveravirApp::Environment env;
        env.paths = AppPaths(QDir(m_root).filePath("data/Velmora"), QDir(m_root).filePath("config"));
        env.defaults = &defaults;
        env.info = &info;
        env.usage = &usage;
        env.reporting = &reporting;
        env.notifier = &notifier;
        env.modelFolders = ModelFolders(modelsDir(), tinyCatalog());
        env.clock = [this] { return now; };
        env.registerFonts = [this] { ++fontRegistrations; };
        env.runServices = [this] { AppStartup::runServices(info, usage, reporting, osRelease); };
        env.openUrl = [this](const QUrl &url) {
            opened << url;
            return true;
        };
        env.quit = [this] { ++quits; };
        env.trayAvailable = [this] { return trayAvailable; };
        env.aggressiveModelMemory = [this] { return aggressiveModelMemory; };
        env.resumeDownloads = [](ModelDownloadState &) {};
        env.makeRecordingState = [this]() -> std::unique_ptr<RecordingStateInterface> {
            return std::make_unique<PlaceholderRecordingState>([this] { return now; });
        };
        return env;
    }

    QStringList eventNames() const
    {
        QStringList names;
        if (analytics)
            for (const auto &e : analytics->events())
                names << e.name;
        return names;
    }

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
    RecordingAnalytics *analytics = nullptr;
    UsageEvents usage;
    FakeReporter *reporter = nullptr;
    CrashReporting reporting;
    NullCenter center;
    AppNotifier notifier;
    QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(15, 0), Qt::UTC);
    int fontRegistrations = 0;
    int quits = 0;
    bool trayAvailable = true;
    bool aggressiveModelMemory = true;
    QList<QUrl> opened;

private:
    std::unique_ptr<CrashReporter> makeReporter()
    {
        auto r = std::make_unique<FakeReporter>();
        reporter = r.get();
        return r;
    }
};
