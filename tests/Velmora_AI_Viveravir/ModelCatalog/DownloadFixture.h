/*
 * Puts a download state between a loopback mirror and a temporary folder, so that whole downloads
 * run without the network. SetUp fills the catalog with entries whose base address is the mirror
 * and registers the matching bytes there, keeping the language model's bytes in summaryFiles for
 * comparison. The service callbacks store events and error details in the fixture and read the
 * free space from it. A test calls makeState, starts a run, waits with waitForRun, then looks at
 * the files, the events, the reports and the log.
 */
#pragma once

#include "MirrorServer.h"
#include "ModelCatalog/ModelDownloadState.h"
#include "Foundation/UserDefaults.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest/QTest>

// A temporary models folder, a loopback mirror with the real speech model
// files and a small language model, and a download state over them.
class DownloadFixture : public TempDirTest
{
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        debianModel = QStringLiteral(VELMORA_POCKETSPHINX_MODEL_DIR);
        // A skip returns from SetUp at once and the test body does not run, so nothing uses the
        // defaults pointer, which is still null here.
        if (!QFile::exists(debianModel + QStringLiteral("/en-us/mdef")))
            GTEST_SKIP() << "the pocketsphinx en-us model is not installed";
        defaults = std::make_unique<UserDefaults>(tempFile(QStringLiteral("defaults.ini")));
        modelsDir = tempFile(QStringLiteral("data/Velmora/models"));

        catalog.speech = ModelCatalog::speechModelEntry(mirror.base());
        catalog.summary.huggingFaceID = QStringLiteral("test-org/tiny-lm");
        catalog.summary.files = {QStringLiteral("model.safetensors"), QStringLiteral("config.json"), QStringLiteral("tokenizer.json"), QStringLiteral("tokenizer_config.json")};
        catalog.summary.baseURL = mirror.base();
        // The fixed seed gives the same bytes on every run, so a failing download can be repeated.
        QRandomGenerator random(7);
        for (const QString &path : catalog.summary.files) {
            // One file of 300,000 bytes and three of 2,000 add 306,000 to approxBytes. The loop
            // below writes each byte, so the array needs no initial value.
            QByteArray bytes(path == QStringLiteral("model.safetensors") ? 300'000 : 2'000, Qt::Uninitialized);
            for (char &c : bytes)
                c = char(random.bounded(256));
            summaryFiles.insert(path, bytes);
            catalog.summary.approxBytes += bytes.size();
            // The mirror path uses the last part of the identifier: "test-org/tiny-lm" is served
            // below /tiny-lm/.
            mirror.serve(QStringLiteral("/tiny-lm/") + path, bytes);
        }
        mirror.serveFiles(QStringLiteral("pocketsphinx-en-us"), catalog.speech.files, [this](const QString &path) { return debianPath(path); });

        services.track = [this](const QString &name, const QVariantMap &properties) { events.append({name, properties}); };
        services.reportError = [this](const ReportedError &, AppLog::Category, const QVariantMap &detail) { reports.append(detail); };
        // Reads the member at each call, so a test can change the free space, or make it unknown
        // with an empty optional, after the state was built.
        services.availableBytes = [this](const QString &) { return available; };
        services.now = [] { return QDateTime::currentDateTimeUtc(); };
    }

    // Drops the leading "en-us/" of the catalog path: "en-us/en-us/mdef" is found at debianModel +
    // "/en-us/mdef".
    QString debianPath(const QString &catalogPath) const { return debianModel + QStringLiteral("/") + catalogPath.mid(int(QStringLiteral("en-us/").size())); }

    // States made one after another work over the same defaults and models folder, so a later one
    // meets what an earlier one left there.
    std::unique_ptr<ModelDownloadState> makeState()
    {
        return std::make_unique<ModelDownloadState>(*defaults, ModelFolders(modelsDir, catalog), services);
    }

    // Runs the event loop until the state's current run has ended.
    static bool waitForRun(ModelDownloadState &state)
    {
        // Returns false if the run is still active after 60 seconds, and true at once if none is
        // active, so start the run first and check the result.
        return QTest::qWaitFor([&] { return !state.hasActiveRun(); }, 60'000);
    }

    QStringList eventNames() const
    {
        QStringList names;
        for (const auto &e : events)
            names.append(e.first + QStringLiteral(":") + e.second.value(QStringLiteral("model_type")).toString());
        return names;
    }

    // The log buffer is shared by the whole process and may hold lines of earlier tests. Take
    // logMark() before the action and pass it as `from` to leave those out.
    static QStringList downloadLog(qsizetype from = 0)
    {
        QStringList out;
        const auto entries = AppLog::sharedBuffer().snapshot();
        for (size_t i = size_t(from); i < entries.size(); ++i)
            if (entries[i].category == AppLog::Category::download)
                out.append(entries[i].message);
        return out;
    }
    static qsizetype logMark() { return qsizetype(AppLog::sharedBuffer().snapshot().size()); }

    QString debianModel;
    MirrorServer mirror;
    std::unique_ptr<UserDefaults> defaults;
    QString modelsDir;
    ModelCatalog::Catalog catalog;
    QHash<QString, QByteArray> summaryFiles;
    ModelDownloadState::Services services;
    std::optional<qint64> available = qint64(1) << 50;
    QList<QPair<QString, QVariantMap>> events;
    QList<QVariantMap> reports;
};
