// The language model's download from the model hub: a loopback hub with its
// revision endpoint and resolve addresses, a second loopback host for the
// large files it redirects to, and the download state over both.
#include "HubServer.h"
#include "ModelCatalog/ModelDownloadState.h"
#include "Foundation/AppInfo.h"
#include "Platform/LanguageModel/LocalLanguageModelRuntime.h"
#include "Foundation/UserDefaults.h"
#include "Summaries/SummarizationEngine.h"
#include "Velmora_AI_Viveravir/Platform/LanguageModel/TinyModel.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using Status = ModelDownloadState::EngineStatus;
using Engine = ModelEngine;
using Reason = ModelDownloadState::FailureReason;

namespace {

const QString kRepository = QStringLiteral("test-org/tiny-lm");
// A recognisable text, sent as the bearer token and then searched for in the log lines.
const QByteArray kToken = "hub-token-never-logged";

// Sets up a loopback hub holding one commit, a tiny language model made in memory, and services
// that record error reports. Tests change the hub, the catalog or the services first and then call
// makeState(), which passes them on as they stand.
class ModelHubTest : public TempDirTest
{
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        const QString debian = QStringLiteral(VELMORA_POCKETSPHINX_MODEL_DIR);
        // Skipping inside SetUp() also keeps the test body from running, so no test sees the
        // half-built fixture.
        if (!QFile::exists(debian + QStringLiteral("/en-us/mdef")))
            GTEST_SKIP() << "the pocketsphinx en-us model is not installed";
        defaults = std::make_unique<UserDefaults>(tempFile(QStringLiteral("defaults.ini")));
        modelsDir = tempFile(QStringLiteral("data/Velmora/models"));

        // The speech model comes from the system's copy; the language model
        // from the hub, as a build without a mirror has it.
        catalog.speech = ModelCatalog::speechModelEntry(QUrl(QStringLiteral("http://127.0.0.1:1")));
        // The speech address above is a loopback port where no server is set up, so speech has to
        // come from this local folder. That keeps it out of the hub's request counts.
        services.localSources.insert(Engine::transcription, debian);
        catalog.summary.huggingFaceID = kRepository;
        // The order matters: files are fetched as listed, and tests rely on the weights coming
        // first and tokenizer_config.json last.
        catalog.summary.files = {QStringLiteral("model.safetensors"), QStringLiteral("config.json"), QStringLiteral("tokenizer.json"), QStringLiteral("tokenizer_config.json")};

        TinyModel::Spec spec;
        // The flag marks a large file, which the hub hands over to its content host by a redirect.
        // The others are answered by the hub itself. README.md is in the repository but not in the
        // catalog, to show that it is left alone.
        files = {
            {QStringLiteral("model.safetensors"), {TinyModel::safetensorsBytes(TinyModel::weights(spec)), true}},
            {QStringLiteral("config.json"), {QJsonDocument(TinyModel::config(spec)).toJson(), false}},
            {QStringLiteral("tokenizer.json"), {TinyModel::tokenizerJson(), false}},
            {QStringLiteral("tokenizer_config.json"), {TinyModel::chatMLTokenizerConfig(), false}},
            {QStringLiteral("README.md"), {"not in the catalog\n", false}},
        };
        // The expected size is the exact sum of the four catalog files, without README.md. It has
        // to be exact enough for the size rule, and it is also the cap for files of unknown size.
        for (const QString &path : catalog.summary.files)
            catalog.summary.approxBytes += files.value(path).bytes.size();
        firstCommit = hub.addCommit(files);

        services.hub = hub.settings();
        services.readHubToken = [](QObject *, std::function<void(QByteArray)> done) { done(kToken); };
        services.track = [](const QString &, const QVariantMap &) {};
        services.reportError = [this](const ReportedError &, AppLog::Category, const QVariantMap &detail) { reports.append(detail); };
        // An empty optional means the capacity cannot be read, and the run then goes ahead without
        // a space check.
        services.availableBytes = [](const QString &) { return std::optional<qint64>(); };
    }

    std::unique_ptr<ModelDownloadState> makeState()
    {
        return std::make_unique<ModelDownloadState>(*defaults, ModelFolders(modelsDir, catalog), services);
    }
    // Turns the event loop until the run is over, for at most 60 seconds. It also returns true
    // when no run was active, so tests check the outcome separately.
    static bool waitForRun(ModelDownloadState &state)
    {
        return QTest::qWaitFor([&] { return !state.hasActiveRun(); }, 60'000);
    }
    QString summaryFile(const QString &path) const { return ModelFolders(modelsDir, catalog).filePath(Engine::summary, path); }

    // The argument is an index from logMark(). With 40 entries at the mark, reading starts at
    // index 40, the first one written afterwards, and entries of other categories are skipped.
    static QStringList downloadLog(qsizetype from)
    {
        QStringList out;
        const auto entries = AppLog::sharedBuffer().snapshot();
        for (size_t i = size_t(from); i < entries.size(); ++i)
            if (entries[i].category == AppLog::Category::download)
                out.append(entries[i].message);
        return out;
    }
    static qsizetype logMark() { return qsizetype(AppLog::sharedBuffer().snapshot().size()); }

    // Members are destroyed in reverse order, so the hub, declared first, outlives the others.
    HubServer hub{kRepository};
    QHash<QString, HubServer::File> files;
    QString firstCommit;
    std::unique_ptr<UserDefaults> defaults;
    QString modelsDir;
    ModelCatalog::Catalog catalog;
    ModelDownloadState::Services services;
    QList<QVariantMap> reports;
};

} // namespace

TEST_F(ModelHubTest, EveryFileComesFromTheCommitTheRunResolved)
{
    // The repository moves on once the first file has been asked for: a
    // changed config.json at the new commit must not reach this download.
    QHash<QString, HubServer::File> updated = files;
    updated[QStringLiteral("config.json")].bytes = "{\"changed\": true}\n";
    // Adding a commit does not move main, which stays at the first commit until the hook below
    // calls setMain().
    const QString secondCommit = hub.addCommit(updated);
    // The hook acts once, on the first request for a file. By then the run has looked up its
    // revision, but config.json, second in the catalog, is still to come, so a run that asked for
    // main again would get the changed bytes.
    hub.setOnResolve([&, moved = false](const QString &) mutable {
        if (!std::exchange(moved, true))
            hub.setMain(secondCommit);
    });

    const qsizetype mark = logMark();
    auto state = makeState();
    state->startIfNeeded();
    ASSERT_TRUE(waitForRun(*state));
    ASSERT_TRUE(state->isComplete()) << state->failureMessage().toStdString();
    // Shows that the hook did fire. Without this, the test would pass even if main had never
    // moved.
    EXPECT_EQ(hub.main(), secondCommit);

    for (const QString &path : catalog.summary.files)
        EXPECT_EQ(readFile(summaryFile(path)), files.value(path).bytes) << path.toStdString();
    EXPECT_FALSE(QFile::exists(summaryFile(QStringLiteral("README.md")))) << "only the catalog's files are fetched";

    // One look-up of the revision; every file at the commit it named.
    EXPECT_EQ(hub.metadataRequests(), 1);
    EXPECT_EQ(hub.requests().first().path, "/api/models/test-org/tiny-lm/revision/main");
    const auto resolves = hub.resolveRequests();
    ASSERT_EQ(resolves.size(), catalog.summary.files.size());
    for (const auto &r : resolves)
        EXPECT_TRUE(r.path.startsWith(QByteArray("/test-org/tiny-lm/resolve/" + firstCommit.toLatin1() + "/"))) << r.path.constData();

    // The large file came through the content host, which never saw the token.
    const auto blobRequests = hub.content().requestsFor(HubServer::blobPath(files.value(QStringLiteral("model.safetensors")).bytes));
    ASSERT_EQ(blobRequests.size(), 1);
    // The token belongs to the hub. Following the redirect to the content host has to drop the
    // header that the hub's own request, checked next, carried.
    EXPECT_TRUE(blobRequests.first().header("authorization").isEmpty());
    EXPECT_EQ(resolves.first().header("authorization"), "Bearer " + kToken);
    for (const QString &line : downloadLog(mark))
        EXPECT_FALSE(line.contains(QString::fromLatin1(kToken))) << line.toStdString();
}

TEST_F(ModelHubTest, ARestartMidFileResumesFromThePartialFile)
{
    const QString blob = HubServer::blobPath(files.value(QStringLiteral("model.safetensors")).bytes);
    HubServer::Behaviour slow;
    // Chunks of 1 KiB leave time to stop while the weights are still arriving.
    slow.chunkSize = 1024;
    hub.content().setBehaviour(blob, slow);
    const QString partial = ResumableFileDownloader::partialPath(summaryFile(QStringLiteral("model.safetensors")));

    // The process ends in the middle of the large file...
    auto state = makeState();
    state->startIfNeeded();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ResumableFileDownloader::fileSize(partial) > 0; }, 30'000));
    // Destroying the state during its run stands for the end of the process. The size is read
    // afterwards, when nothing writes to the file any more.
    state.reset();
    const qint64 kept = ResumableFileDownloader::fileSize(partial);
    ASSERT_GT(kept, 0);
    // The kept size has to lie strictly between nothing and the whole file, or the next run would
    // have no remainder to ask for.
    ASSERT_LT(kept, files.value(QStringLiteral("model.safetensors")).bytes.size());

    // ...and the next one asks only for the rest.
    hub.content().setBehaviour(blob, {});
    state = makeState();
    EXPECT_FALSE(state->isComplete());
    state->startIfNeeded();
    ASSERT_TRUE(waitForRun(*state));
    ASSERT_TRUE(state->isComplete()) << state->failureMessage().toStdString();
    EXPECT_EQ(readFile(summaryFile(QStringLiteral("model.safetensors"))), files.value(QStringLiteral("model.safetensors")).bytes);
    const auto blobRequests = hub.content().requestsFor(blob);
    ASSERT_GE(blobRequests.size(), 2);
    // If 5120 bytes were kept, the header is "bytes=5120-", the offset of the first byte still
    // needed.
    EXPECT_EQ(blobRequests.last().header("range"), "bytes=" + QByteArray::number(kept) + "-");
}

TEST_F(ModelHubTest, FailuresAreReportedAndNothingWrongIsKept)
{
    // One way for the hub to fail. The function is applied to a fresh hub, and cases that name no
    // file check the weights file.
    struct Case
    {
        const char *name;
        std::function<void(HubServer &)> misbehave;
        Reason reason;
        const char *logged; // in the engine's failure line
        QString file = QStringLiteral("model.safetensors"); // the file that must not be in place
    };
    LoopbackHttpServer elsewhere;
    elsewhere.setFallback([](const LoopbackHttpServer::Request &) { return LoopbackHttpServer::Response::text(200, "elsewhere"); });
    const QString blob = HubServer::blobPath(files.value(QStringLiteral("model.safetensors")).bytes);
    const Case cases[] = {
        {"bytes that do not match the hash",
         [&](HubServer &h) {
             // The weights travel through the content host, so the damage is set on the blob there
             // and not on the hub's resolve address.
             HubServer::Behaviour corrupt;
             corrupt.corrupt = true;
             h.content().setBehaviour(blob, corrupt);
         },
         Reason::corrupted(), "does not match its checksum"},
        {"a small file that does not match its git name",
         [](HubServer &h) {
             // A small file has no SHA-256 in the listing and is checked by its git blob name
             // instead. The hub answers it directly, so the damage is set on the resolve address.
             HubServer::Behaviour corrupt;
             corrupt.corrupt = true;
             h.setResolveBehaviour(QStringLiteral("tokenizer.json"), corrupt);
         },
         Reason::corrupted(), "does not match its checksum", QStringLiteral("tokenizer.json")},
        {"a redirect to another host",
         [&](HubServer &h) {
             HubServer::Behaviour away;
             away.redirectTo = elsewhere.url(QStringLiteral("/model.safetensors")).toEncoded();
             h.setResolveBehaviour(QStringLiteral("model.safetensors"), away);
         },
         Reason::other(QStringLiteral("The server redirected the download to an address it may not lead to (http://127.0.0.1:")
                       + QString::number(elsewhere.port()) + QStringLiteral(").")),
         "may not lead to"},
        {"a redirect to another scheme",
         [](HubServer &h) {
             HubServer::Behaviour ftp;
             // The host is a loopback address like the hub's, which leaves the scheme as the
             // ground for refusal.
             ftp.redirectTo = "ftp://127.0.0.1/model.safetensors";
             h.setResolveBehaviour(QStringLiteral("model.safetensors"), ftp);
         },
         Reason::other(QStringLiteral("The server redirected the download to an address it may not lead to (ftp://127.0.0.1).")), "may not lead to"},
        {"no such repository",
         [](HubServer &h) {
             HubServer::Behaviour missing;
             // The revision look-up itself fails here, so the run stops before it asks for a
             // single file.
             missing.status = 404;
             h.setMetadataBehaviour(missing);
         },
         Reason::other(QStringLiteral("The model hub has no repository test-org/tiny-lm at \"main\" (HTTP status 404).")), "no repository"},
        {"rate-limited",
         [](HubServer &h) {
             HubServer::Behaviour busy;
             // Status 429 counts as a network failure, which the user may retry, rather than as
             // other(). The 30 seconds from the server appear in the log line.
             busy.status = 429;
             busy.retryAfter = 30;
             h.setMetadataBehaviour(busy);
         },
         Reason::network(), "asks to wait 30 s before retrying"},
    };
    for (const Case &c : cases) {
        QDir(modelsDir).removeRecursively();
        reports.clear();
        // A hub of its own for each case keeps one case's misbehaviour from reaching the next. The
        // services must point to it before the state is made.
        HubServer h(kRepository);
        h.addCommit(files);
        c.misbehave(h);
        services.hub = h.settings();
        const qsizetype mark = logMark();
        auto state = makeState();
        state->startIfNeeded();
        ASSERT_TRUE(waitForRun(*state)) << c.name;
        EXPECT_EQ(state->transcriptionStatus(), Status::complete) << c.name;
        EXPECT_EQ(state->summaryStatus(), Status::failed) << c.name;
        ASSERT_TRUE(state->hasFailure()) << c.name;
        EXPECT_EQ(*state->failure(), c.reason) << c.name << ": " << state->failure()->description().toStdString();
        // The two filters run one after the other, so a single line must hold both the failure
        // prefix and the expected cause.
        EXPECT_EQ(downloadLog(mark).filter(QStringLiteral("summary download failed: ")).filter(QString::fromUtf8(c.logged)).size(), 1) << c.name;
        EXPECT_EQ(reports.size(), 1) << c.name;
        // Nothing that failed its check lies in place or waits to be resumed.
        EXPECT_FALSE(QFile::exists(summaryFile(c.file))) << c.name;
        EXPECT_FALSE(QFile::exists(ResumableFileDownloader::partialPath(summaryFile(c.file)))) << c.name;
    }
    EXPECT_EQ(elsewhere.requestCount(), 0) << "a refused redirect is never followed";
}

TEST_F(ModelHubTest, HubFileNamesNeverLeadOutsideTheModelsFolder)
{
    // Files outside the repository folder that hostile names point at: up the
    // tree, by absolute path, and through a link inside the folder.
    const QString repoFolder = ModelFolders(modelsDir, catalog).localFolder(Engine::summary);
    // The repository folder is models/test-org/tiny-lm inside modelsDir. Four steps up lead past
    // tiny-lm, test-org, models and modelsDir itself, so the victim lies in data/Velmora, just
    // outside the models folder.
    const QString upTheTree = QDir::cleanPath(repoFolder + QStringLiteral("/../../../../victim.txt"));
    const QString absolute = tempFile(QStringLiteral("absolute-victim.txt"));
    const QString throughLink = tempFile(QStringLiteral("outside/victim.txt"));
    ASSERT_TRUE(QDir().mkpath(repoFolder));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(throughLink).path()));
    // On Unix this makes a symbolic link. The name "link/victim.txt" has no dots or odd
    // characters, so its text gives nothing away, and just resolving the path shows that it leads
    // outside.
    ASSERT_TRUE(QFile::link(QFileInfo(throughLink).path(), repoFolder + QStringLiteral("/link")));
    for (const QString &victim : {upTheTree, absolute, throughLink})
        writeFile(victim, "keep me");

    // The names leave the folder in different ways or spell a path irregularly. In "sub/../../x"
    // the first pair of dots cancels sub and the second climbs out. "./config.json" and "dir//x"
    // stay inside, but are second spellings of plain paths.
    const QStringList hostile = {QStringLiteral("../../../../victim.txt"), absolute, QStringLiteral("link/victim.txt"), QStringLiteral("sub/../../x"), QStringLiteral("a\\b"), QStringLiteral("a") + QChar(0) + QStringLiteral("b"),
                                 QStringLiteral("./config.json"), QStringLiteral("dir//x")};
    // The saved snapshot of an earlier commit names them with other sizes, so
    // a new commit would drop them as changed files...
    QJsonArray saved;
    // The saved size of 1 differs from the 9 bytes of "overwrite" listed below, so each of these
    // counts as a changed file whose old copy would be removed.
    for (const QString &name : hostile)
        saved.append(QJsonObject{{QStringLiteral("path"), name}, {QStringLiteral("size"), 1}});
    // This is the record a previous run would have left. Its commit, 40 times the letter a, has
    // the form of a git hash but is not the hub's, so the run has to compare the two listings.
    writeFile(modelsDir + QStringLiteral("/hub-cache/test-org/tiny-lm.json"),
              QJsonDocument(QJsonObject{{QStringLiteral("repository"), kRepository}, {QStringLiteral("revision"), QStringLiteral("main")}, {QStringLiteral("commit"), QString(40, u'a')}, {QStringLiteral("files"), saved}}).toJson());
    // ...and the hub's listing at the new commit names them too.
    QHash<QString, HubServer::File> listed = files;
    for (const QString &name : hostile)
        listed.insert(name, {"overwrite", false});
    hub.setMain(hub.addCommit(listed));

    // Asks the hub directly, apart from the download state, to see which names survive the reading
    // of the listing.
    const auto snapshot = ModelHubClient(hub.settings()).fetchSnapshot(kRepository, QStringLiteral("main"));
    ASSERT_TRUE(std::holds_alternative<ModelHubClient::Snapshot>(snapshot));
    const QStringList names = std::get<ModelHubClient::Snapshot>(snapshot).files.keys();
    // A plain name is listed; where it leads is judged before each write and remove.
    for (const QString &name : hostile)
        EXPECT_EQ(names.contains(name), name == QStringLiteral("link/victim.txt")) << name.toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("config.json")));

    auto state = makeState();
    state->startIfNeeded();
    ASSERT_TRUE(waitForRun(*state));
    // Unacceptable names are passed over and do not fail the run, since the catalog's own files
    // are all in order.
    EXPECT_TRUE(state->isComplete()) << state->failureMessage().toStdString();
    for (const QString &victim : {upTheTree, absolute, throughLink})
        EXPECT_EQ(readFile(victim), "keep me") << victim.toStdString();
    const QByteArray record = readFile(modelsDir + QStringLiteral("/hub-cache/test-org/tiny-lm.json"));
    EXPECT_FALSE(record.contains("../")) << record.constData();
    EXPECT_FALSE(record.contains(absolute.toUtf8())) << record.constData();
    // The C++ literal stands for two backslashes. JSON writes a single backslash as two, so a
    // recorded "a\b" would appear in the file in just that form.
    EXPECT_FALSE(record.contains("\\\\")) << record.constData();
}

TEST_F(ModelHubTest, AFileOfNoKnownSizeIsCappedAtItsModelsSize)
{
    // Endless garbage for the large file, listed with no hash and with a
    // size that is missing or unusable: the catalog's size still caps it.
    const struct
    {
        const char *name;
        QJsonValue size; // Undefined: left out
    } cases[] = {{"no size", QJsonValue::Undefined}, {"a huge size", 1e300}, {"a negative size", -5}, {"a fractional size", 10.5}};
    QHash<QString, HubServer::File> garbage = files;
    // Three times the model's size plus 1 MiB: for a catalog size of 100,000 bytes the hub would
    // send 1,348,576. That is far beyond the cap, so a download without one would visibly overrun.
    garbage[QStringLiteral("model.safetensors")] = {QByteArray(3 * catalog.summary.approxBytes + (1 << 20), 'g'), true};
    for (const auto &c : cases) {
        QDir(modelsDir).removeRecursively();
        HubServer h(kRepository);
        h.addCommit(garbage);
        h.setListingEdit([&](const QString &path, QJsonObject &entry) {
            if (path != QStringLiteral("model.safetensors"))
                return;
            // toObject() returns a copy, so the edited object has to be inserted into the entry
            // again at the end.
            QJsonObject lfs = entry.value(QStringLiteral("lfs")).toObject();
            lfs.remove(QStringLiteral("sha256"));
            lfs.remove(QStringLiteral("size"));
            entry.remove(QStringLiteral("size"));
            // The size stands both in the entry and in its lfs object. Both are replaced together,
            // or the client could take a usable size from the other place.
            if (!c.size.isUndefined()) {
                entry.insert(QStringLiteral("size"), c.size);
                lfs.insert(QStringLiteral("size"), c.size);
            }
            entry.insert(QStringLiteral("lfs"), lfs);
        });
        services.hub = h.settings();
        auto state = makeState();
        state->startIfNeeded();
        ASSERT_TRUE(waitForRun(*state)) << c.name;
        EXPECT_EQ(state->summaryStatus(), Status::failed) << c.name;
        ASSERT_TRUE(state->hasFailure()) << c.name;
        // Overrunning the cap counts as corruption. The checks below make sure that neither the
        // file nor its partial remains, as a later run would otherwise try to continue the
        // garbage.
        EXPECT_EQ(*state->failure(), Reason::corrupted()) << c.name << ": " << state->failure()->description().toStdString();
        EXPECT_FALSE(QFile::exists(summaryFile(QStringLiteral("model.safetensors")))) << c.name;
        EXPECT_FALSE(QFile::exists(ResumableFileDownloader::partialPath(summaryFile(QStringLiteral("model.safetensors"))))) << c.name;
    }
}

TEST_F(ModelHubTest, AFileWithoutAHashIsFetchedAgainByTheNextRun)
{
    // For a small file the blob name is the one hash in the listing. Without it, config.json can
    // be downloaded but not verified.
    hub.setListingEdit([](const QString &path, QJsonObject &entry) {
        if (path == QStringLiteral("config.json"))
            entry.remove(QStringLiteral("blobId"));
    });
    // The last file fails its check, after the others are in place.
    HubServer::Behaviour corrupt;
    corrupt.corrupt = true;
    // tokenizer_config.json comes last in the catalog, so the run fails with config.json and
    // tokenizer.json already fetched. The retry then has to decide which of them to keep.
    hub.setResolveBehaviour(QStringLiteral("tokenizer_config.json"), corrupt);
    auto state = makeState();
    state->startIfNeeded();
    ASSERT_TRUE(waitForRun(*state));
    ASSERT_EQ(state->summaryStatus(), Status::failed);

    hub.setResolveBehaviour(QStringLiteral("tokenizer_config.json"), {});
    state->retry();
    ASSERT_TRUE(waitForRun(*state));
    ASSERT_TRUE(state->isComplete()) << state->failureMessage().toStdString();
    // The slash in front of the name matters: "tokenizer_config.json" also ends in "config.json",
    // and its requests would otherwise be counted for both.
    auto resolvesOf = [&](const QString &path) {
        int n = 0;
        for (const auto &r : hub.resolveRequests())
            n += r.path.endsWith(QByteArray("/" + path.toLatin1())) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(resolvesOf(QStringLiteral("config.json")), 2) << "a file that cannot be checked is never trusted as fetched";
    EXPECT_EQ(resolvesOf(QStringLiteral("tokenizer.json")), 1) << "a checked file is kept";
}

TEST(ModelHubClientTest, AcceptableFileNames)
{
    // The check works on whole path segments. "..hidden" and "a..b/c" merely contain dots and
    // pass, while "a/../../x" has ".." as a segment and fails. "a//b" and "a/" fail for their
    // empty segment.
    const struct
    {
        QString path;
        bool acceptable;
    } cases[] = {
        {QStringLiteral("config.json"), true}, {QStringLiteral("sub/dir/model-00001.safetensors"), true}, {QStringLiteral("..hidden"), true}, {QStringLiteral("a..b/c"), true},
        {QStringLiteral(""), false}, {QStringLiteral("/etc/passwd"), false}, {QStringLiteral("../x"), false}, {QStringLiteral("a/../../x"), false}, {QStringLiteral("a/.."), false}, {QStringLiteral("./x"), false},
        {QStringLiteral("a//b"), false}, {QStringLiteral("a/"), false}, {QStringLiteral("a\\b"), false}, {QStringLiteral("a") + QChar(0), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ModelHubClient::acceptableFilePath(c.path), c.acceptable) << c.path.toStdString();
}

TEST_F(ModelHubTest, TheSummaryEngineLoadsTheDownloadedModel)
{
    auto state = makeState();
    state->startIfNeeded();
    ASSERT_TRUE(waitForRun(*state));
    // Asserted because the engine below loads from this folder, and without a finished model its
    // errors would hide the real cause.
    ASSERT_TRUE(state->isReady(Engine::summary)) << state->failureMessage().toStdString();

    SummarizationEngine engine(state->engineModelFolder(Engine::summary),
                               std::make_shared<LocalLanguageModelRuntime>(LocalLanguageModelRuntime::Options{2, {}}),
                               [](const ReportedError &, AppLog::Category, const QVariantMap &) {});
    // A false result is the good one here: the check found nothing to complain about.
    EXPECT_FALSE(engine.verifyModelFiles());
    // The tiny model's context is short: a short request stands in for a meeting's prompt.
    const SummarizationResult result = engine.generateNow(QStringLiteral("Summarize: Ana ships the release on Friday; Ben writes the notes."));
    // The result holds either the text or an error. The error is read only when the assertion
    // fails, as std::get would throw on a result that holds text.
    ASSERT_TRUE(std::holds_alternative<QString>(result)) << std::get<SummarizationError>(result).localizedDescription().toStdString();
    EXPECT_TRUE(engine.isLoaded());
}

TEST(ModelHubClientTest, AddressesAndSettings)
{
    // The base address has a path and a trailing slash. The path has to be kept and the slash not
    // doubled, while the space in the file name becomes %20 and the slash in "sub/a b.json" stays
    // a separator.
    ModelHubClient client({QUrl(QStringLiteral("https://hub.example/base/")), {}, 1000});
    EXPECT_EQ(client.resolveURL(QStringLiteral("org/name"), QString(40, u'a'), QStringLiteral("sub/a b.json")).toString(QUrl::FullyEncoded),
              QStringLiteral("https://hub.example/base/org/name/resolve/") + QString(40, u'a') + QStringLiteral("/sub/a%20b.json"));

    struct Case
    {
        QString configured, endpoint;
    };
    const QString hub = QString::fromUtf8(ModelHubClient::defaultEndpoint);
    // Unusable settings fall back to the default endpoint without an error. Plain http is accepted
    // for the loopback address but not for hub.example, and an address with a user name and
    // password is turned down even over https.
    const Case cases[] = {
        {QStringLiteral(""), hub},
        {QStringLiteral("https://mirror-of-hub.example"), QStringLiteral("https://mirror-of-hub.example")},
        {QStringLiteral("http://127.0.0.1:4321"), QStringLiteral("http://127.0.0.1:4321")},
        {QStringLiteral("http://hub.example"), hub},
        {QStringLiteral("https://user:pw@hub.example"), hub},
        {QStringLiteral("ftp://hub.example"), hub},
    };
    for (const Case &c : cases) {
        // The empty environment keeps variables of the machine running the test from replacing the
        // configured value.
        const AppInfo info(QJsonObject{{QStringLiteral("ModelHubBaseURL"), c.configured}}, QProcessEnvironment());
        EXPECT_EQ(ModelHubClient::settings(info).endpoint.toString(), c.endpoint) << c.configured.toStdString();
    }
    QProcessEnvironment env;
    // The same setting can come from the environment under its name with a VELMORA_ prefix. The
    // list is split at commas, the blank after the comma is trimmed, and a port stays part of its
    // entry.
    env.insert(QStringLiteral("VELMORA_ModelHubContentHosts"), QStringLiteral("cdn.example, 127.0.0.1:9"));
    EXPECT_EQ(ModelHubClient::settings(AppInfo(QJsonObject{}, env)).contentHosts, (QStringList{QStringLiteral("cdn.example"), QStringLiteral("127.0.0.1:9")}));
    // With nothing configured there is still a built-in list, so redirects for large files have
    // somewhere they may lead.
    EXPECT_FALSE(ModelHubClient::settings(AppInfo(QJsonObject{}, QProcessEnvironment())).contentHosts.isEmpty());
}
