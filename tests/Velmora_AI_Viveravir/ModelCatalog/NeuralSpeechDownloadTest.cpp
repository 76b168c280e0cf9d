// The neural speech model's download: from a loopback model hub, after the
// two models the application waits for, at the revision its catalog entry
// pins, each file checked against the size and hash of the hub's listing.
#include "HubServer.h"
#include "ModelCatalog/ModelDownloadState.h"
#include "Foundation/UserDefaults.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using Status = ModelDownloadState::EngineStatus;
using Engine = ModelEngine;

namespace {

const QString kRepository = QStringLiteral("test-org/tiny-speech");

// The same size and seed give the same bytes on each run, so the hash and blob path worked out
// from them do not change between runs.
QByteArray randomBytes(int size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

// Two of the three models need no network here: speech is copied from the installed pocketsphinx
// folder and the language model is already on disk. Whatever the hub's request log shows therefore
// belongs to the neural model, which is what lets the tests count requests.
class NeuralSpeechDownloadTest : public TempDirTest
{
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        const QString debian = QStringLiteral(VELMORA_POCKETSPHINX_MODEL_DIR);
        // GTEST_SKIP returns from SetUp at this point and gtest then leaves the test body out, so
        // no test meets the null defaults pointer.
        if (!QFile::exists(debian + QStringLiteral("/en-us/mdef")))
            GTEST_SKIP() << "the pocketsphinx en-us model is not installed";
        defaults = std::make_unique<UserDefaults>(tempFile(QStringLiteral("defaults.ini")));
        modelsDir = tempFile(QStringLiteral("data/Velmora/models"));

        // The speech model from the system's copy, the language model already
        // on disk: only the neural model is fetched.
        catalog.speech = ModelCatalog::speechModelEntry(QUrl(QStringLiteral("http://127.0.0.1:1")));
        services.localSources.insert(Engine::transcription, debian);
        catalog.summary.huggingFaceID = QStringLiteral("test-org/tiny-lm");
        catalog.summary.files = {QStringLiteral("model.gguf")};
        // Matches the eight bytes "12345678" written below, so the entry's size and the file on
        // disk agree.
        catalog.summary.approxBytes = 8;
        // No server of this fixture listens on port 1, so an attempt to fetch this model would
        // fail instead of passing unnoticed.
        catalog.summary.baseURL = QUrl(QStringLiteral("http://127.0.0.1:1"));
        const QString summary = folders().filePath(Engine::summary, QStringLiteral("model.gguf"));
        // writeFile takes a path relative to the temporary folder, while folders() gives a full
        // one, hence the conversion.
        writeFile(QDir(tempPath()).relativeFilePath(summary), "12345678");

        catalog.neuralSpeech = ModelCatalog::neuralSpeechModelEntry();
        catalog.neuralSpeech.huggingFaceID = kRepository;
        files = {
            {QStringLiteral("config.json"), {"{\"tiny\": true}\n", false}},
            {QStringLiteral("model.safetensors"), {randomBytes(400'000, 3), true}},
        };
        // The sum of both files: 400,000 bytes of weights and 15 of config.json make 400,015.
        catalog.neuralSpeech.approxBytes = 400'000 + files.value(QStringLiteral("config.json")).bytes.size();
        // The commit's id goes into the catalog entry, so a test can add further commits and move
        // the main branch without changing what should be fetched.
        pinned = hub.addCommit(files);
        catalog.neuralSpeech.revision = pinned;

        services.hub = hub.settings();
        // Events are flattened to "name:model_type", which lets a test look for one with a plain
        // string comparison.
        services.track = [this](const QString &name, const QVariantMap &p) { events.append(name + QStringLiteral(":") + p.value(QStringLiteral("model_type")).toString()); };
        services.reportError = [](const ReportedError &, AppLog::Category, const QVariantMap &) {};
        // Reads the member when it is called, so a test can still change the free space after
        // SetUp has run.
        services.availableBytes = [this](const QString &) { return available; };
    }

    // Built afresh from the catalog on each call. A test that edits the catalog must do so before
    // makeState(), or the state works from the older entries.
    ModelFolders folders() const { return ModelFolders(modelsDir, catalog); }
    // A second state shares the defaults and the model folder with the first, so creating one
    // plays the part of the application starting again.
    std::unique_ptr<ModelDownloadState> makeState()
    {
        return std::make_unique<ModelDownloadState>(*defaults, folders(), services);
    }
    // Keeps the event loop turning while it polls, up to 60 seconds. With no run active it returns
    // true at once, so a true result does not prove that a run took place.
    static bool waitForRun(ModelDownloadState &state)
    {
        return QTest::qWaitFor([&] { return !state.hasActiveRun(); }, 60'000);
    }
    QString neuralFile(const QString &path) const { return folders().filePath(Engine::neuralTranscription, path); }
    QString blob() const { return HubServer::blobPath(files.value(QStringLiteral("model.safetensors")).bytes); }

    HubServer hub{kRepository};
    QHash<QString, HubServer::File> files;
    QString pinned;
    std::unique_ptr<UserDefaults> defaults;
    QString modelsDir;
    ModelCatalog::Catalog catalog;
    ModelDownloadState::Services services;
    // 2^50 bytes, so free space plays no part unless a test lowers it.
    std::optional<qint64> available = qint64(1) << 50;
    QStringList events;
};

} // namespace

// Uses no fixture: it reads the shipped entries themselves and runs even where the pocketsphinx
// model is not installed.
TEST(NeuralSpeechCatalogTest, TheShippedEntryComesFromTheHub)
{
    const ModelCatalog::Entry e = ModelCatalog::neuralSpeechModelEntry();
    EXPECT_EQ(e.huggingFaceID, QStringLiteral("mlx-community/parakeet-tdt-0.6b-v2"));
    EXPECT_EQ(e.files, QStringList({QStringLiteral("config.json"), QStringLiteral("model.safetensors")}));
    EXPECT_FALSE(e.baseURL.has_value()) << "without a mirror the hub's listing checks every file";
    EXPECT_GT(e.approxBytes, 2'000'000'000);
    EXPECT_EQ(ModelCatalog::neuralSpeechModelEntry(QUrl(QStringLiteral("https://mirror.example"))).baseURL, QUrl(QStringLiteral("https://mirror.example")));
    // The application waits for neither its bytes nor its download.
    const ModelCatalog::Catalog shipped = ModelCatalog::shippedCatalog(QUrl(QStringLiteral("https://m.example")));
    // The total leaves out the neural model, so progress towards it does not count on bytes the
    // application does not wait for.
    EXPECT_EQ(shipped.totalExpectedBytes(), shipped.speech.approxBytes + shipped.summary.approxBytes);
    EXPECT_FALSE(isRequiredModelEngine(Engine::neuralTranscription));
    EXPECT_EQ(engineName(Engine::neuralTranscription), QStringLiteral("neural_transcription"));
}

TEST_F(NeuralSpeechDownloadTest, ComesAfterTheOthersAtThePinnedCommit)
{
    // The repository moved on: the catalog's pinned commit still decides.
    QHash<QString, HubServer::File> moved = files;
    moved[QStringLiteral("config.json")].bytes = "{\"moved\": true}\n";
    // The main branch now holds a different config.json. Following it instead of the pinned commit
    // would make the comparison of file contents below fail.
    hub.setMain(hub.addCommit(moved));

    auto state = makeState();
    EXPECT_EQ(state->neuralTranscriptionStatus(), Status::queued);
    QSignalSpy ready(state.get(), &ModelDownloadState::modelsReady);
    bool completeBeforeNeural = false;
    // Stays true once a file is resolved after modelsReady has fired. If the neural files were
    // fetched before the signal, the count would still be 0 and the flag would stay false.
    hub.setOnResolve([&](const QString &) { completeBeforeNeural = completeBeforeNeural || ready.count() == 1; });
    state->startIfNeeded();
    ASSERT_TRUE(waitForRun(*state));
    EXPECT_TRUE(state->isComplete());
    EXPECT_EQ(ready.count(), 1);
    EXPECT_TRUE(completeBeforeNeural) << "the application goes on before the neural model arrives";
    ASSERT_EQ(state->neuralTranscriptionStatus(), Status::complete);
    EXPECT_TRUE(state->isReady(Engine::neuralTranscription));
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        EXPECT_EQ(readFile(neuralFile(it.key())), it.value().bytes) << it.key().toStdString();
    // The very first request is already the listing of the pinned commit, so nothing was asked of
    // the main branch before it.
    EXPECT_EQ(hub.requests().first().path, "/api/models/" + kRepository.toLatin1() + "/revision/" + pinned.toLatin1());
    EXPECT_TRUE(events.contains(QStringLiteral("Dranivo Model Download Completed:neural_transcription")));

    // Once there, a later start fetches nothing.
    const int asked = int(hub.requests().size());
    // The new state finds the files on disk and reports complete before it is started. Starting it
    // must then neither open a run nor add to the request count.
    auto again = makeState();
    EXPECT_EQ(again->neuralTranscriptionStatus(), Status::complete);
    again->startIfNeeded();
    EXPECT_FALSE(again->hasActiveRun());
    EXPECT_EQ(int(hub.requests().size()), asked);
}

TEST_F(NeuralSpeechDownloadTest, ADamagedOrInterruptedFileCostsOnlyTheNeuralModel)
{
    // Bytes that do not match the listing's hash: the neural model fails on
    // its own status; the screens keep showing two complete models.
    HubServer::Behaviour corrupt;
    corrupt.corrupt = true;
    // Only the served bytes are damaged; the listing still gives the true hash, so the two
    // disagree.
    hub.content().setBehaviour(blob(), corrupt);
    auto state = makeState();
    state->startIfNeeded();
    ASSERT_TRUE(waitForRun(*state));
    // isComplete() and hasFailure() speak for the required models alone, so the failure shows only
    // in the neural model's own status.
    EXPECT_TRUE(state->isComplete());
    EXPECT_FALSE(state->hasFailure());
    EXPECT_EQ(state->neuralTranscriptionStatus(), Status::failed);
    EXPECT_FALSE(QFile::exists(neuralFile(QStringLiteral("model.safetensors"))));
    EXPECT_TRUE(events.contains(QStringLiteral("Dranivo Model Download Failed:neural_transcription")));

    // The next start tries again; the process ends in the middle of the file...
    HubServer::Behaviour slow;
    // At 1,024 bytes a chunk the 400,000 bytes take about 391 chunks, which leaves time to stop
    // the run between the first bytes on disk and the last.
    slow.chunkSize = 1024;
    hub.content().setBehaviour(blob(), slow);
    const QString partial = ResumableFileDownloader::partialPath(neuralFile(QStringLiteral("model.safetensors")));
    state->startIfNeeded();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ResumableFileDownloader::fileSize(partial) > 0; }, 30'000));
    // Destroying the state in mid-run ends the transfer. The partial file is measured only
    // afterwards, because a size read earlier could still grow and would not match the range asked
    // for next.
    state.reset();
    const qint64 kept = ResumableFileDownloader::fileSize(partial);
    ASSERT_GT(kept, 0);

    // ...and the one after asks only for the rest.
    hub.content().setBehaviour(blob(), {});
    state = makeState();
    state->startIfNeeded();
    ASSERT_TRUE(waitForRun(*state));
    ASSERT_EQ(state->neuralTranscriptionStatus(), Status::complete);
    EXPECT_EQ(readFile(neuralFile(QStringLiteral("model.safetensors"))), files.value(QStringLiteral("model.safetensors")).bytes);
    const auto asked = hub.content().requestsFor(blob());
    ASSERT_FALSE(asked.isEmpty());
    // The range starts at the number of bytes kept: with 131,072 on disk the header would read
    // "bytes=131072-".
    EXPECT_EQ(asked.last().header("range"), "bytes=" + QByteArray::number(kept) + "-");
}

TEST_F(NeuralSpeechDownloadTest, NoRoomForItIsNoFailureOfTheOthers)
{
    // Room for the speech model (and the margin kept free), not for the neural one.
    available = 600'000'000;
    // Only the catalog's figure grows; the hub still serves about 400 kB. The refusal thus comes
    // from comparing 2,471,000,000 with the 600,000,000 free, before even the listing is
    // requested.
    catalog.neuralSpeech.approxBytes = 2'471'000'000;
    auto state = makeState();
    state->startIfNeeded();
    ASSERT_TRUE(waitForRun(*state));
    EXPECT_TRUE(state->isComplete());
    EXPECT_FALSE(state->hasFailure());
    EXPECT_EQ(state->neuralTranscriptionStatus(), Status::failed);
    EXPECT_EQ(hub.requests().size(), 0) << "nothing is fetched that cannot fit";
}

// A model whose files arrived whole but which its first load finds unusable
// is not "ready": later runs leave it alone (no endless refetch of gigabytes),
// and downloading it again replaces its files with fresh ones.
TEST_F(NeuralSpeechDownloadTest, AModelItsLoadRejectsStaysDamagedUntilDownloadedAgain)
{
    auto state = makeState();
    state->startIfNeeded();
    ASSERT_TRUE(waitForRun(*state));
    ASSERT_EQ(state->neuralTranscriptionStatus(), Status::complete);

    // Nothing on disk to reject: the speech model has no such check.
    state->markUnusable(Engine::transcription, QStringLiteral("ignored"));
    EXPECT_FALSE(state->isUnusable(Engine::transcription));

    // Created after the first run, so it counts only the signals that follow the rejection.
    QSignalSpy changed(state.get(), &ModelDownloadState::changed);
    // Seven bytes in place of 400,000. Should downloadAgain() keep the file, the final comparison
    // of contents would show it.
    writeFile(QDir(tempPath()).relativeFilePath(neuralFile(QStringLiteral("model.safetensors"))), "garbage");
    state->markUnusable(Engine::neuralTranscription, QStringLiteral("it does not load"));
    EXPECT_TRUE(state->isUnusable(Engine::neuralTranscription));
    EXPECT_EQ(state->neuralTranscriptionStatus(), Status::failed);
    EXPECT_FALSE(state->isReady(Engine::neuralTranscription));
    EXPECT_GE(changed.count(), 1);
    EXPECT_TRUE(state->isComplete()) << "the models the application waits for are untouched";

    const int asked = int(hub.requests().size());
    // The rejection has to outlast this call: a run may open, but it must neither contact the hub
    // nor turn the status back to complete.
    state->startIfNeeded();
    ASSERT_TRUE(waitForRun(*state));
    EXPECT_EQ(int(hub.requests().size()), asked) << "a later run fetched the rejected model on its own";
    EXPECT_EQ(state->neuralTranscriptionStatus(), Status::failed) << "a later run called the rejected files complete";

    // The run is active as soon as this returns true, so the second call just below meets it and
    // is refused.
    ASSERT_TRUE(state->downloadAgain(Engine::neuralTranscription));
    ASSERT_TRUE(state->hasActiveRun());
    EXPECT_FALSE(state->downloadAgain(Engine::neuralTranscription)) << "refused while a run is in flight, like a deletion";
    ASSERT_TRUE(waitForRun(*state));
    EXPECT_FALSE(state->isUnusable(Engine::neuralTranscription));
    EXPECT_EQ(state->neuralTranscriptionStatus(), Status::complete);
    EXPECT_EQ(readFile(neuralFile(QStringLiteral("model.safetensors"))), files.value(QStringLiteral("model.safetensors")).bytes) << "the damaged file was kept";
    EXPECT_FALSE(state->isRemoved(Engine::neuralTranscription));
}
