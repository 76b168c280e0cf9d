/*
 * Tests the list model behind the models pane, which has a row for each model in the catalog and
 * works out its texts, tone and possible actions from a ModelDownloadState. The fixture builds a
 * small catalog and a state in a temporary folder. Tests then change the state directly, or start
 * runs against a loopback port that refuses connections, and read the rows by role. Deleting,
 * retrying and downloading again go the other way, from a row to the state. Tests that need a
 * different catalog build a new state and give it to the model.
 */
#include "Settings/ModelsPaneModel.h"

#include "Foundation/UserDefaults.h"
#include "ModelCatalog/ModelDownloadState.h"
#include "Platform/Network/NetworkReachability.h"
#include "support/TempDir.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <utility>

using Status = ModelDownloadState::EngineStatus;
using Engine = ModelEngine;
using Tone = ModelsPaneModel::Tone;

class ModelsPaneModelTest : public TempDirTest
{
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        defaults = std::make_unique<UserDefaults>(tempFile(QStringLiteral("d.ini")));
        catalog.speech.huggingFaceID = QStringLiteral("test-org/speech");
        catalog.speech.displayName = QStringLiteral("Speech");
        catalog.speech.purpose = QStringLiteral("Transcribes");
        catalog.speech.files = {QStringLiteral("en-us/model.bin")};
        catalog.speech.approxBytes = 626'803'815;
        catalog.summary.huggingFaceID = QStringLiteral("test-org/a-very-long-language-model-name");
        catalog.summary.displayName = QStringLiteral("Summaries");
        catalog.summary.purpose = QStringLiteral("Writes summaries");
        catalog.summary.files = {QStringLiteral("model.safetensors")};
        catalog.summary.approxBytes = 3'613'527'369;
        ModelDownloadState::Services services;
        // Both callbacks do nothing, so the tests send out no events or error reports.
        services.track = [](const QString &, const QVariantMap &) {};
        services.reportError = [](const ReportedError &, AppLog::Category, const QVariantMap &) {};
        state = std::make_unique<ModelDownloadState>(*defaults, ModelFolders(tempFile(QStringLiteral("models")), catalog), services);
        model.setDownloads(state.get());
    }

    QVariant value(int row, ModelsPaneModel::Role role) const { return model.data(model.index(row), role); }

    // The order of these members matters at the end of a test, since they are destroyed from the
    // last to the first: the tester goes before the model it watches, the model before the state
    // it points to, and the state before the store it was built on.
    std::unique_ptr<UserDefaults> defaults;
    ModelCatalog::Catalog catalog;
    std::unique_ptr<ModelDownloadState> state;
    ModelsPaneModel model;
    // Watches the model through the whole test and aborts it when a signal, index or row count
    // breaks the rules of Qt's item models, even where a test does not look for that.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

// Speech comes first and the summary model second. The neural entry is not filled in here, so it
// has no row. Sizes are in decimal gigabytes with one decimal: 626,803,815 bytes are 0.627 and
// show as 0.6 GB, and 3,613,527,369 show as 3.6 GB.
TEST_F(ModelsPaneModelTest, RowsFollowTheCatalogInEngineOrder)
{
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(value(0, ModelsPaneModel::DisplayNameRole), QStringLiteral("Speech"));
    EXPECT_EQ(value(0, ModelsPaneModel::HubIDRole), QStringLiteral("test-org/speech"));
    EXPECT_EQ(value(0, ModelsPaneModel::SizeTextRole), QStringLiteral("0.6 GB"));
    EXPECT_EQ(value(1, ModelsPaneModel::DisplayNameRole), QStringLiteral("Summaries"));
    EXPECT_EQ(value(1, ModelsPaneModel::SizeTextRole), QStringLiteral("3.6 GB"));
}

TEST_F(ModelsPaneModelTest, StatusFollowsTheDownloadState)
{
    // Progress is rounded to the nearest whole percent, so 0.004 shows 0% and 0.996 shows 100%
    // while the download is still running. The word "Downloaded" and the right to delete therefore
    // hang on the status, not on the progress.
    const struct
    {
        Engine engine;
        Status status;
        double progress;
        const char *text;
        Tone tone;
        bool canDelete;
    } cases[] = {
        {Engine::summary, Status::queued, 0, "Not downloaded", Tone::muted, false},
        {Engine::transcription, Status::queued, 0, "Not downloaded", Tone::muted, false},
        {Engine::summary, Status::downloading, 0.004, "0%", Tone::progress, false},
        {Engine::summary, Status::downloading, 0.5, "50%", Tone::progress, false},
        {Engine::summary, Status::downloading, 0.996, "100%", Tone::progress, false},
        {Engine::summary, Status::paused, 0.3, "Paused", Tone::muted, false},
        {Engine::summary, Status::failed, 0.3, "Failed", Tone::danger, false},
        {Engine::summary, Status::complete, 1, "Downloaded", Tone::success, true},
    };
    for (const auto &c : cases) {
        // A new spy for each case, so that a signal from the case before cannot satisfy the check.
        QSignalSpy spy(&model, &QAbstractItemModel::dataChanged);
        state->setProgress(c.progress, c.engine);
        state->setStatus(c.status, c.engine);
        // Sent by hand so that at least one change reaches the model, whatever the two setters
        // signal themselves. For the same reason the spy is checked for one signal or more, not
        // for an exact number.
        emit state->changed();
        EXPECT_GE(spy.size(), 1);
        const int row = c.engine == Engine::summary ? 1 : 0;
        EXPECT_EQ(value(row, ModelsPaneModel::StatusTextRole).toString(), QString::fromLatin1(c.text)) << c.text;
        EXPECT_EQ(value(row, ModelsPaneModel::ToneRole).toInt(), int(c.tone)) << c.text;
        EXPECT_EQ(value(row, ModelsPaneModel::CanDeleteRole).toBool(), c.canDelete) << c.text;
        // Of these cases only the last, the complete summary model, is ready.
        EXPECT_EQ(value(row, ModelsPaneModel::ReadyRole).toBool(), c.engine == Engine::summary && c.status == Status::complete);
    }
}

TEST_F(ModelsPaneModelTest, SizeOnDiskThenDeletion)
{
    // Takes the path from the state's own folders, so that the size on disk and the deletion
    // concern this very file. It is made relative again because writeFile is given paths below the
    // temporary folder.
    const QString file = state->folders().filePath(Engine::summary, QStringLiteral("model.safetensors"));
    writeFile(QDir(tempPath()).relativeFilePath(file), QByteArray(1'250'000, 'x'));
    state->setStatus(Status::complete, Engine::summary);
    // The 1,250,000 bytes are 1.25 MB, rounded to 1. While the model is on disk its real size is
    // shown in place of the catalog's 3.6 GB.
    EXPECT_EQ(value(1, ModelsPaneModel::SizeTextRole), QStringLiteral("1 MB on disk"));
    // Small sizes are shown in whole megabytes and larger ones in gigabytes with one decimal; the
    // unit changes between 99,400,000 and 100,000,000 bytes. 400,000 bytes would round to 0 MB but
    // show as 1 MB, so something on disk does not look like nothing. Zero itself reads 0.0 GB, and
    // 2,460,000,000 rounds up to 2.5 GB.
    const std::pair<qint64, const char *> sizes[] = {
        {0, "0.0 GB"}, {400'000, "1 MB"}, {36'400'000, "36 MB"}, {99'400'000, "99 MB"},
        {100'000'000, "0.1 GB"}, {2'460'000'000, "2.5 GB"},
    };
    for (const auto &[bytes, text] : sizes)
        EXPECT_EQ(ModelsPaneModel::sizeText(bytes), QString::fromUtf8(text)) << bytes;

    ASSERT_TRUE(model.deleteModel(1));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(value(1, ModelsPaneModel::StatusTextRole), QStringLiteral("Not downloaded"));
    EXPECT_EQ(value(1, ModelsPaneModel::SizeTextRole), QStringLiteral("3.6 GB")) << "back to the download's size";
    EXPECT_TRUE(value(1, ModelsPaneModel::CanDownloadRole).toBool());
    EXPECT_FALSE(value(1, ModelsPaneModel::CanDeleteRole).toBool());
    // A row past the end is refused with false.
    EXPECT_FALSE(model.deleteModel(7));
}

// The recogniser's name is handed to the model and belongs to no row. Until one is set, the text
// says that the choice is made at the next recording.
TEST_F(ModelsPaneModelTest, NamesTheSpeechRecogniserInUse)
{
    QSignalSpy changed(&model, &ModelsPaneModel::speechRecognizerChanged);
    EXPECT_EQ(model.speechRecognizerText(), QStringLiteral("Speech recognition: chosen when you next record"));
    model.setSpeechRecognizer(QStringLiteral("Parakeet TDT 0.6B v2"));
    EXPECT_EQ(model.speechRecognizerText(), QStringLiteral("Speech recognition: Parakeet TDT 0.6B v2"));
    model.setSpeechRecognizer(QStringLiteral("Parakeet TDT 0.6B v2"));
    EXPECT_EQ(changed.count(), 1) << "the same name again changes nothing";
}

// A neural model whose first load rejected it is not shown as downloaded: its
// row says it is damaged, keeps the brand tile, and offers a new download
// (which replaces its files) and its deletion.
TEST_F(ModelsPaneModelTest, ARejectedModelIsShownDamagedWithADownloadAgain)
{
    // Filling in the neural entry is what gives the model its third row.
    catalog.neuralSpeech.huggingFaceID = QStringLiteral("test-org/neural");
    catalog.neuralSpeech.displayName = QStringLiteral("Neural");
    catalog.neuralSpeech.files = {QStringLiteral("model.safetensors")};
    // Equals the length of the "garbage!" written below. The file has the expected size, so the
    // row starts as Downloaded although the contents are useless.
    catalog.neuralSpeech.approxBytes = 8;
    // The new download's run ends at once on a closed loopback port.
    for (ModelCatalog::Entry *entry : {&catalog.speech, &catalog.summary, &catalog.neuralSpeech})
        entry->baseURL = QUrl(QStringLiteral("http://127.0.0.1:1"));
    ModelDownloadState::Services services;
    services.track = [](const QString &, const QVariantMap &) {};
    services.reportError = [](const ReportedError &, AppLog::Category, const QVariantMap &) {};
    const ModelFolders folders(tempFile(QStringLiteral("models")), catalog);
    const QString file = folders.filePath(Engine::neuralTranscription, QStringLiteral("model.safetensors"));
    // Written before the new state is built, so the state finds the file there and needs no run to
    // report it as downloaded.
    writeFile(QDir(tempPath()).relativeFilePath(file), "garbage!");
    auto withNeural = std::make_unique<ModelDownloadState>(*defaults, folders, services);
    // The model must move to the new state first. The assignment on the next line destroys the old
    // one, and the model would be left pointing to it.
    model.setDownloads(withNeural.get());
    state = std::move(withNeural);
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(value(2, ModelsPaneModel::StatusTextRole), QStringLiteral("Downloaded"));
    EXPECT_EQ(value(2, ModelsPaneModel::IconRole), QStringLiteral("waveform")) << "a speech model, like the first row";
    EXPECT_EQ(value(1, ModelsPaneModel::IconRole), QStringLiteral("sparkles"));
    EXPECT_FALSE(value(2, ModelsPaneModel::CanDownloadAgainRole).toBool());

    QSignalSpy spy(&model, &QAbstractItemModel::dataChanged);
    // Nothing is emitted by hand here: markUnusable has to signal by itself, or the row would go
    // on saying Downloaded. The file stays on disk for now, which is why the row still offers
    // deletion.
    state->markUnusable(Engine::neuralTranscription, QStringLiteral("it does not load"));
    EXPECT_GE(spy.size(), 1);
    EXPECT_EQ(value(2, ModelsPaneModel::StatusTextRole), QStringLiteral("Damaged"));
    EXPECT_EQ(value(2, ModelsPaneModel::StatusIconRole), QStringLiteral("exclamationmark.triangle.fill"));
    EXPECT_EQ(value(2, ModelsPaneModel::ToneRole).toInt(), int(Tone::danger));
    EXPECT_FALSE(value(2, ModelsPaneModel::ReadyRole).toBool());
    EXPECT_TRUE(value(2, ModelsPaneModel::CanDownloadAgainRole).toBool());
    EXPECT_TRUE(value(2, ModelsPaneModel::CanDeleteRole).toBool());
    EXPECT_FALSE(value(2, ModelsPaneModel::CanDownloadRole).toBool()) << "one download action, not two";

    EXPECT_FALSE(model.downloadAgain(9));
    ASSERT_TRUE(model.downloadAgain(2));
    // Checked before control returns to the event loop, so the removal belongs to the call itself
    // and does not wait for the new run. The damaged mark goes with the files.
    EXPECT_FALSE(QFile::exists(file)) << "the damaged files go before the new download";
    EXPECT_FALSE(state->isUnusable(Engine::neuralTranscription));
    EXPECT_FALSE(value(2, ModelsPaneModel::CanDownloadAgainRole).toBool());

    // The row's actions hide while the run is in flight; the view hears when it ends.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->hasActiveRun(); }, 30'000));
    // Forgets the signals of the run that has just ended. The runEnded sent by hand must then give
    // exactly one dataChanged, although there are three rows.
    spy.clear();
    emit state->runEnded();
    EXPECT_EQ(spy.size(), 1) << "the end of a run does not refresh the rows";
}

// A model whose download the server refused says so on its row, with a
// Retry; an optional model the failure left unfetched offers its Download.
TEST_F(ModelsPaneModelTest, AFailedRowNamesItsCauseAndOffersRetry)
{
    catalog.neuralSpeech.huggingFaceID = QStringLiteral("test-org/neural");
    catalog.neuralSpeech.displayName = QStringLiteral("Neural");
    catalog.neuralSpeech.files = {QStringLiteral("model.safetensors")};
    catalog.neuralSpeech.approxBytes = 8;
    // The speech model is on disk; the summary model's server refuses.
    for (ModelCatalog::Entry *entry : {&catalog.speech, &catalog.summary, &catalog.neuralSpeech})
        entry->baseURL = QUrl(QStringLiteral("http://127.0.0.1:1"));
    // Equals the length of the "speech" written below, so the speech model counts as present and
    // the run turns to the summary model.
    catalog.speech.approxBytes = 6;
    const ModelFolders folders(tempFile(QStringLiteral("models")), catalog);
    writeFile(QDir(tempPath()).relativeFilePath(folders.filePath(Engine::transcription, QStringLiteral("en-us/model.bin"))), "speech");
    ModelDownloadState::Services services;
    services.track = [](const QString &, const QVariantMap &) {};
    services.reportError = [](const ReportedError &, AppLog::Category, const QVariantMap &) {};
    // Gives no figure for the free space, which keeps the test machine's disk out of the result.
    // The run goes ahead without one, as the refused connection below shows.
    services.availableBytes = [](const QString &) { return std::optional<qint64>(); };
    auto failing = std::make_unique<ModelDownloadState>(*defaults, folders, services);
    model.setDownloads(failing.get());
    state = std::move(failing);
    ASSERT_EQ(model.rowCount(), 3);

    state->startIfNeeded();
    // qWaitFor keeps the event loop turning, which the network calls need in order to finish. The
    // thirty seconds are only an upper limit, and the wait ends as soon as the run does.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->hasActiveRun(); }, 30'000));
    ASSERT_EQ(state->summaryStatus(), Status::failed);
    // The cause appears in two lengths: a short one in the status text, and a sentence in
    // FailureTextRole that opens with the model's display name. The sentence is checked only for
    // its start and one word, so the rest of its wording can change.
    EXPECT_EQ(value(1, ModelsPaneModel::StatusTextRole), QStringLiteral("Failed: Connection refused"));
    const QString why = value(1, ModelsPaneModel::FailureTextRole).toString();
    EXPECT_TRUE(why.startsWith(QStringLiteral("Summaries couldn't download"))) << why.toStdString();
    EXPECT_TRUE(why.contains(QStringLiteral("refused"))) << why.toStdString();
    EXPECT_TRUE(value(1, ModelsPaneModel::CanRetryRole).toBool());
    EXPECT_FALSE(value(1, ModelsPaneModel::CanDownloadRole).toBool()) << "Retry, not a second action";
    EXPECT_EQ(value(0, ModelsPaneModel::FailureTextRole), QStringLiteral("")) << "the speech model did not fail";
    EXPECT_FALSE(value(0, ModelsPaneModel::CanRetryRole).toBool());

    EXPECT_EQ(value(2, ModelsPaneModel::StatusTextRole), QStringLiteral("Not downloaded"));
    EXPECT_TRUE(value(2, ModelsPaneModel::CanDownloadRole).toBool()) << "the neural model waits behind the failure";

    // The run has begun by the time retry returns, so the next line needs no wait.
    model.retry(1);
    EXPECT_TRUE(state->hasActiveRun());
    EXPECT_FALSE(value(1, ModelsPaneModel::CanRetryRole).toBool()) << "no second retry while one runs";
    // The port refuses this run too. Waiting for it means that no run is in flight when the
    // fixture takes the state down.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->hasActiveRun(); }, 30'000));
}

namespace {

// Reports offline whatever the test machine's network is like, so the result does not depend on
// where the test runs.
class OfflineReachability final : public NetworkReachability
{
public:
    State state() const override { return State::offline; }
};

} // namespace

// With the computer offline, the summary model's row says so in the muted
// tone with Retry, where any other failure is "Failed: …" in the danger tone.
TEST_F(ModelsPaneModelTest, AnOfflineRowIsNewsWithRetryNotAFailure)
{
    // The addresses still lead to the closed port. A run that took no notice of the reachability
    // would be refused there, and the row would read "Failed: Connection refused" instead of
    // "Offline".
    for (ModelCatalog::Entry *entry : {&catalog.speech, &catalog.summary, &catalog.neuralSpeech})
        entry->baseURL = QUrl(QStringLiteral("http://127.0.0.1:1"));
    catalog.speech.approxBytes = 6;
    const ModelFolders folders(tempFile(QStringLiteral("models")), catalog);
    writeFile(QDir(tempPath()).relativeFilePath(folders.filePath(Engine::transcription, QStringLiteral("en-us/model.bin"))), "speech");
    ModelDownloadState::Services services;
    services.track = [](const QString &, const QVariantMap &) {};
    services.reportError = [](const ReportedError &, AppLog::Category, const QVariantMap &) {};
    services.availableBytes = [](const QString &) { return std::optional<qint64>(); };
    // The one service that differs in kind from the test before; the speech file and the unknown
    // free space are set up the same way.
    services.reachability = std::make_shared<OfflineReachability>();
    auto offline = std::make_unique<ModelDownloadState>(*defaults, folders, services);
    model.setDownloads(offline.get());
    state = std::move(offline);

    state->startIfNeeded();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->hasActiveRun(); }, 30'000));
    // Being offline is no status of its own. The state says failed, just as for a refused
    // connection, and it is the row that tells the two apart by its text, icon and tone.
    ASSERT_EQ(state->summaryStatus(), Status::failed);
    EXPECT_EQ(value(1, ModelsPaneModel::StatusTextRole), QStringLiteral("Offline"));
    EXPECT_EQ(value(1, ModelsPaneModel::StatusIconRole), QStringLiteral("wifi.slash"));
    EXPECT_EQ(value(1, ModelsPaneModel::ToneRole).toInt(), int(ModelsPaneModel::Tone::muted));
    EXPECT_TRUE(value(1, ModelsPaneModel::CanRetryRole).toBool());
    EXPECT_TRUE(value(1, ModelsPaneModel::FailureTextRole).toString().contains(QStringLiteral("offline")));
}
