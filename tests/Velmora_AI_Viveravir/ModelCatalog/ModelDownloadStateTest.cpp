/*
 * Drives the model download state through whole runs against a mirror server and checks what it
 * leaves in its statuses, stored flags, log, events and models folder. A test prepares the
 * catalog, the mirror or the free space first, then makes a state, starts it and lets the event
 * loop turn until the run ends. Flags and files outlive a state, so making another one stands for
 * the next launch. The last test calls the mapping from download errors to failure reasons
 * directly, with no server.
 */
#include "DownloadFixture.h"

#include <QNetworkReply>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <sys/mount.h>

using Status = ModelDownloadState::EngineStatus;
using Engine = ModelEngine;
using Reason = ModelDownloadState::FailureReason;

namespace {

class ModelDownloadStateTest : public DownloadFixture
{
};

} // namespace

TEST_F(ModelDownloadStateTest, FirstStartDownloadsBothModelsSpeechFirst)
{
    auto state = makeState();
    EXPECT_EQ(state->transcriptionStatus(), Status::queued);
    EXPECT_EQ(state->summaryStatus(), Status::queued);
    EXPECT_EQ(state->transcriptionProgress(), 0);
    EXPECT_FALSE(state->isComplete());
    EXPECT_FALSE(state->transcriptionReady());
    // With no engine downloading, the poller's tick names a dash in place of an engine.
    EXPECT_EQ(state->debugPollerTick().engine, QString::fromUtf8("—"));
    // Whatever the state queued on being made has run now, and none of it
    // started a run: every download belongs to one.
    QCoreApplication::processEvents();
    EXPECT_FALSE(state->hasActiveRun()) << "nothing downloads before startIfNeeded()";
    EXPECT_EQ(mirror.requests().size(), 0);

    // The record gate opens before the language model starts.
    std::optional<bool> gateWhenSummaryStarted;
    QObject::connect(state.get(), &ModelDownloadState::changed, [&] {
        // The signal fires many times in a run, so the optional keeps the first sighting alone. It
        // stays empty if the summary engine is never seen downloading, and the comparison with
        // true below then fails too.
        if (state->summaryStatus() == Status::downloading && !gateWhenSummaryStarted)
            gateWhenSummaryStarted = state->transcriptionReady();
    });
    QSignalSpy ready(state.get(), &ModelDownloadState::modelsReady);
    const qsizetype mark = logMark();
    state->startIfNeeded();
    ASSERT_TRUE(waitForRun(*state));

    EXPECT_EQ(state->transcriptionStatus(), Status::complete);
    EXPECT_EQ(state->summaryStatus(), Status::complete);
    EXPECT_TRUE(state->isComplete());
    EXPECT_TRUE(state->isReady(Engine::summary));
    EXPECT_EQ(gateWhenSummaryStarted, std::optional<bool>(true));
    EXPECT_FALSE(state->hasFailure());
    EXPECT_EQ(ready.count(), 1);
    EXPECT_EQ(state->downloadedBytes(), catalog.totalExpectedBytes());
    // The fallback is false, so a flag that was not stored fails the check just as a stored false
    // does.
    EXPECT_TRUE(defaults->boolValue(QString::fromUtf8(ModelDownloadState::completionKey)).valueOr(false));
    EXPECT_TRUE(defaults->boolValue(QString::fromUtf8(ModelDownloadState::transcriptionReadyKey)).valueOr(false));
    // The whole list is compared, so a repeated event, an extra one or a summary start ahead of
    // the speech completion would fail here.
    EXPECT_EQ(eventNames(), (QStringList{QStringLiteral("Dranivo Model Download Started:transcription"), QStringLiteral("Dranivo Model Download Completed:transcription"),
                                         QStringLiteral("Dranivo Model Download Started:summary"), QStringLiteral("Dranivo Model Download Completed:summary")}));

    // The loadable folders hold the files, byte for byte.
    const ModelFolders &folders = state->folders();
    EXPECT_EQ(readFile(folders.engineModelFolder(Engine::transcription) + QStringLiteral("/en-us.lm.bin")), readFile(debianModel + QStringLiteral("/en-us.lm.bin")));
    EXPECT_EQ(readFile(folders.engineModelFolder(Engine::summary) + QStringLiteral("/model.safetensors")), summaryFiles.value(QStringLiteral("model.safetensors")));
    // The total matches the two catalogs' file counts, which leaves no room for a file fetched
    // twice. It is an ASSERT because first() below needs a non-empty list.
    ASSERT_EQ(mirror.requests().size(), catalog.speech.files.size() + catalog.summary.files.size());
    EXPECT_EQ(mirror.requests().first().path, "/pocketsphinx-en-us/en-us/en-us/README");

    const QStringList log = downloadLog(mark);
    EXPECT_TRUE(log.contains(QStringLiteral("download run started")));
    EXPECT_TRUE(log.contains(QString::fromUtf8("transcription status: queued → downloading (0 bytes)")));
    EXPECT_TRUE(log.contains(QString::fromUtf8("transcription engine ready — record gate open")));
    // The pattern is anchored at both ends and must match one line: the exact byte total, then a
    // duration with one decimal, such as "total 12.3s".
    EXPECT_EQ(log.filter(QRegularExpression(QString::fromUtf8("^ALL models complete · ") + QString::number(catalog.totalExpectedBytes())
                                            + QString::fromUtf8(R"( bytes · total \d+\.\ds$)")))
                  .size(),
              1);

    // The next start finds everything on disk and starts nothing.
    auto again = makeState();
    EXPECT_TRUE(again->isComplete());
    EXPECT_EQ(again->summaryStatus(), Status::complete);
    EXPECT_EQ(again->summaryProgress(), 1.0);
    EXPECT_EQ(again->summaryBytes(), catalog.summary.approxBytes);
    again->startIfNeeded();
    EXPECT_FALSE(again->hasActiveRun());
}

TEST_F(ModelDownloadStateTest, FlagsAreCheckedAgainstTheDisk)
{
    auto state = makeState();
    state->startIfNeeded();
    ASSERT_TRUE(waitForRun(*state));
    // The first state goes before the disk changes beneath it. The comparison of flags and files
    // happens while the next state is being made, so no run is started here.
    state.reset();

    // A language-model file went missing: the flag is corrected, the gate stays open.
    QFile::remove(modelsDir + QStringLiteral("/models/test-org/tiny-lm/config.json"));
    qsizetype mark = logMark();
    state = makeState();
    EXPECT_FALSE(state->isComplete());
    EXPECT_TRUE(state->transcriptionReady());
    // The fallback is true here: the correction has to store false, as a key that was merely
    // removed would read as true and fail.
    EXPECT_FALSE(defaults->boolValue(QString::fromUtf8(ModelDownloadState::completionKey)).valueOr(true));
    EXPECT_TRUE(downloadLog(mark).contains(QString::fromUtf8("completion flag was set but models missing on disk — forcing download gate")));

    // Both models on disk, no flags: the gate opens from the disk, and the
    // first run completes without start or completion events.
    ASSERT_TRUE(writeFile(QStringLiteral("data/Velmora/models/models/test-org/tiny-lm/config.json"), summaryFiles.value(QStringLiteral("config.json"))).size());
    defaults->remove(QString::fromUtf8(ModelDownloadState::transcriptionReadyKey));
    defaults->remove(QString::fromUtf8(ModelDownloadState::completionKey));
    // The new state is built before the assignment destroys the old one, so both exist for a
    // moment over the same settings. The flags are therefore removed before this line, not after
    // it.
    state = makeState();
    EXPECT_TRUE(state->transcriptionReady());
    // Files on disk are enough to open the record gate, but completion is declared by a run, which
    // is why startIfNeeded() still has work to do below.
    EXPECT_FALSE(state->isComplete());
    // Drops the events of the first download, so that an empty list speaks for this run alone.
    events.clear();
    QSignalSpy ready(state.get(), &ModelDownloadState::modelsReady);
    state->startIfNeeded();
    ASSERT_TRUE(waitForRun(*state));
    EXPECT_TRUE(state->isComplete());
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(ready.count(), 1);

    // The speech model went missing with the gate flag set.
    QDir(state->engineModelFolder(Engine::transcription)).removeRecursively();
    // The run above stored the completion flag again. With it gone, the gate flag is the one left
    // to contradict the disk.
    defaults->remove(QString::fromUtf8(ModelDownloadState::completionKey));
    mark = logMark();
    state = makeState();
    EXPECT_FALSE(state->transcriptionReady());
    EXPECT_FALSE(defaults->boolValue(QString::fromUtf8(ModelDownloadState::transcriptionReadyKey)).valueOr(true));
    EXPECT_TRUE(downloadLog(mark).contains(
        QString::fromUtf8("transcription-ready flag was set but files missing on disk — forcing download gate")));
}

TEST_F(ModelDownloadStateTest, FailuresAreClassifiedAndRetried)
{
    // One way for a download to go wrong: the mirror path that misbehaves, and the engine and
    // reason the state must then show.
    struct Case
    {
        const char *name;
        QString urlPath;
        MirrorServer::Behaviour behaviour;
        Engine failed;
        Reason reason;
    };
    MirrorServer::Behaviour missing;
    missing.status = 404;
    MirrorServer::Behaviour corrupt;
    corrupt.corrupt = true;
    MirrorServer::Behaviour drops;
    // Cuts the connection after 100,000 bytes, so the file served at this path has to be longer
    // than that for the transfer to break off.
    drops.dropAfterBytes = 100'000;
    const Case cases[] = {
        {"404", QStringLiteral("/tiny-lm/tokenizer.json"), missing, Engine::summary, Reason::other(QStringLiteral("The server answered with HTTP status 404."))},
        {"hash mismatch", QStringLiteral("/pocketsphinx-en-us/en-us/en-us/mdef"), corrupt, Engine::transcription, Reason::corrupted()},
        {"connection dropped", QStringLiteral("/pocketsphinx-en-us/en-us/en-us/sendump"), drops, Engine::transcription, Reason::network()},
    };
    for (const Case &c : cases) {
        // The models go but the settings stay, so from the second case on the new state starts
        // with flags from a completed run and an empty disk, and has to correct them before it
        // downloads.
        QDir(modelsDir).removeRecursively();
        events.clear();
        reports.clear();
        mirror.setBehaviour(c.urlPath, c.behaviour);
        auto state = makeState();
        state->startIfNeeded();
        ASSERT_TRUE(waitForRun(*state)) << c.name;
        EXPECT_EQ(state->status(c.failed), Status::failed) << c.name;
        ASSERT_TRUE(state->hasFailure()) << c.name;
        EXPECT_EQ(*state->failure(), c.reason) << c.name << ": " << state->failure()->description().toStdString();
        // Speech runs first and its failure ends the run, so the summary engine is still waiting.
        // When the summary engine is the one that failed, speech is already done and there is
        // nothing to check here.
        if (c.failed == Engine::transcription) {
            EXPECT_EQ(state->summaryStatus(), Status::queued) << c.name << ": the language model is not attempted";
        }
        EXPECT_TRUE(eventNames().contains(QStringLiteral("Dranivo Model Download Failed:") + engineName(c.failed))) << c.name;
        ASSERT_EQ(reports.size(), 1) << c.name;
        EXPECT_EQ(reports.first().value(QStringLiteral("failure_reason")).toString(), c.reason.description()) << c.name;
        // The count in the report is that of retries made before this failure, so a first failure
        // reports 0, and the retry below raises the engine's count to 1.
        EXPECT_EQ(reports.first().value(QStringLiteral("retry_count")).toInt(), 0) << c.name;

        // Mended on the server, a retry requeues only the failed engine and finishes.
        mirror.setBehaviour(c.urlPath, {});
        state->retry();
        // Checked before the event loop turns again: retry() clears the failure and raises the
        // count at once, without waiting for the new run's outcome.
        EXPECT_FALSE(state->hasFailure());
        EXPECT_EQ(state->retryCount(c.failed), 1);
        ASSERT_TRUE(waitForRun(*state)) << c.name;
        EXPECT_TRUE(state->isComplete()) << c.name;
    }
    // message() is the sentence shown to the user, while description(), compared with the report
    // above, is the form used for diagnostics.
    EXPECT_EQ(Reason::network().message(), QStringLiteral("Connection interrupted. Check your internet and retry."));
    EXPECT_EQ(Reason::other(QStringLiteral("x")).message(), QStringLiteral("Download failed: x"));
}

TEST_F(ModelDownloadStateTest, NotEnoughSpaceFailsBothEnginesBeforeFetching)
{
    // The boundary value itself: if the models needed 100 bytes and the margin were 20, the 120
    // bytes offered here would still be refused. It is set before the run, which asks for the free
    // space before it fetches.
    available = catalog.totalExpectedBytes() + ModelDownloadState::freeSpaceMargin; // must be exceeded
    auto state = makeState();
    const qsizetype mark = logMark();
    state->startIfNeeded();
    ASSERT_TRUE(waitForRun(*state));
    EXPECT_EQ(state->transcriptionStatus(), Status::failed);
    EXPECT_EQ(state->summaryStatus(), Status::failed);
    EXPECT_EQ(*state->failure(), Reason::diskSpace());
    EXPECT_EQ(mirror.requests().size(), 0);
    EXPECT_TRUE(downloadLog(mark).contains(QString::fromUtf8("insufficient disk space — aborting download")));
    // One shortage is charged to both engines: each sends its own failure event, with no start
    // event before it, and each has its retry counted below.
    EXPECT_EQ(eventNames(), (QStringList{QStringLiteral("Dranivo Model Download Failed:transcription"), QStringLiteral("Dranivo Model Download Failed:summary")}));

    available.reset(); // the capacity cannot be read: go ahead
    state->retry();
    EXPECT_EQ(state->retryCount(Engine::transcription), 1);
    EXPECT_EQ(state->retryCount(Engine::summary), 1);
    ASSERT_TRUE(waitForRun(*state));
    EXPECT_TRUE(state->isComplete());
}

TEST_F(ModelDownloadStateTest, FullDiskDuringAWriteIsADiskSpaceFailure)
{
    QDir().mkpath(modelsDir);
    // A file system of 512 KiB is meant to fill up while the model is being written, which the
    // free-space check before a run cannot foresee. Mounting needs privileges, so the test is
    // skipped where they are lacking.
    if (::mount("tmpfs", QFile::encodeName(modelsDir).constData(), "tmpfs", 0, "size=512k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno) << ")";
    auto state = makeState();
    state->startIfNeeded();
    // The outcome is kept and asserted after the unmount. An ASSERT here would return from the
    // test on a timeout and leave the small file system mounted.
    const bool ended = waitForRun(*state);
    // Destroying the state first lets go of files it may have open on the mount. The lazy unmount
    // that follows detaches the folder even if something still uses it.
    state.reset();
    ::umount2(QFile::encodeName(modelsDir).constData(), MNT_DETACH);
    ASSERT_TRUE(ended);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.first().value(QStringLiteral("failure_reason")).toString(), QStringLiteral("diskSpace"));
}

TEST_F(ModelDownloadStateTest, FilesThatFallShortOfTheSizeAreCorrupted)
{
    // The catalog is changed before makeState(), so that the state judges the finished files by
    // the doubled size.
    catalog.summary.approxBytes *= 2; // what arrives is half of what the catalog expects
    auto state = makeState();
    const qsizetype mark = logMark();
    state->startIfNeeded();
    ASSERT_TRUE(waitForRun(*state));
    EXPECT_EQ(state->summaryStatus(), Status::failed);
    EXPECT_EQ(*state->failure(), Reason::corrupted());
    EXPECT_TRUE(downloadLog(mark).contains(QStringLiteral("summary finished but files look incomplete/corrupted")));
    // Each transfer succeeded and the size rule failed the model afterwards. That path sets the
    // failure and writes the log line but sends no error report, unlike the failed transfers
    // tested above.
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(ModelDownloadStateTest, PauseKeepsThePartialFileAndResumeContinuesIt)
{
    MirrorServer::Behaviour slow;
    // Small chunks of 8 KiB stretch the transfer, so that the pause lands while the file is still
    // incomplete.
    slow.chunkSize = 8 * 1024;
    const QString slowPath = QStringLiteral("/pocketsphinx-en-us/en-us/en-us/mdef");
    mirror.setBehaviour(slowPath, slow);
    auto state = makeState();
    const QString partial = state->folders().filePath(Engine::transcription, QStringLiteral("en-us/en-us/mdef.partial"));
    state->startIfNeeded();
    // Waits until bytes have reached the disk. A pause before that would leave nothing to resume,
    // and the range check at the end would have no offset to compare.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ResumableFileDownloader::fileSize(partial) > 0; }, 30'000));
    const qsizetype mark = logMark();
    state->pause();
    EXPECT_TRUE(state->isPaused());
    EXPECT_EQ(state->transcriptionStatus(), Status::paused);
    EXPECT_EQ(state->summaryStatus(), Status::queued);
    // pause() changes the status at once, but the run still has to wind down. The partial file is
    // measured after that, when its size no longer changes.
    ASSERT_TRUE(waitForRun(*state));
    EXPECT_FALSE(state->hasFailure()) << "a pause is no failure";
    EXPECT_EQ(state->transcriptionStatus(), Status::paused);
    const qint64 kept = ResumableFileDownloader::fileSize(partial);
    EXPECT_GT(kept, 0);
    EXPECT_TRUE(downloadLog(mark).filter(QRegularExpression(QStringLiteral(R"(^user paused download \(\d+ bytes so far\)$)"))).size() == 1);

    mirror.setBehaviour(slowPath, {});
    state->resume();
    EXPECT_TRUE(state->isResumingActiveEngine());
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->isComplete(); }, 60'000));
    EXPECT_FALSE(state->isPaused());
    EXPECT_TRUE(downloadLog(mark).contains(QStringLiteral("user resumed download")));
    const auto mdefRequests = mirror.requestsFor(slowPath);
    ASSERT_EQ(mdefRequests.size(), 2);
    // Byte offsets start at zero, so the kept size is also the first offset still needed: with
    // 40960 bytes on disk the header reads "bytes=40960-".
    EXPECT_EQ(mdefRequests.last().header("range"), "bytes=" + QByteArray::number(kept) + "-");
    EXPECT_EQ(eventNames().filter(QStringLiteral("Started:transcription")).size(), 1) << "a resumed engine sends no second start";

    // Once complete, pause and resume do nothing.
    state->pause();
    EXPECT_FALSE(state->isPaused());
}

TEST_F(ModelDownloadStateTest, SpeechModelIsTakenFromTheSystemCopy)
{
    // A local source makes the engine copy its files from that folder. It has to be registered
    // before makeState(), which hands the services to the state.
    services.localSources.insert(Engine::transcription, debianModel);
    auto state = makeState();
    state->startIfNeeded();
    ASSERT_TRUE(waitForRun(*state));
    EXPECT_TRUE(state->isComplete());
    // The mirror serves both models, so a speech file fetched in spite of the local copy would
    // show up here under its own path prefix.
    for (const auto &request : mirror.requests())
        EXPECT_TRUE(request.path.startsWith("/tiny-lm/")) << request.path.constData();
    EXPECT_EQ(readFile(state->engineModelFolder(Engine::transcription) + QStringLiteral("/en-us/mdef")), readFile(debianModel + QStringLiteral("/en-us/mdef")));
}

TEST_F(ModelDownloadStateTest, FreshStartDeletesOnlyOurModelsFolder)
{
    auto state = makeState();
    state->startIfNeeded();
    ASSERT_TRUE(waitForRun(*state));
    // Three files a careless clean-up could take along: one beside the models folder, one in a
    // cache folder also called models, and one in the temporary folder.
    const QString neighbour = writeFile(QStringLiteral("data/Velmora/notes.sqlite"), "keep");
    const QString otherCache = writeFile(QStringLiteral("home/.cache/models/keep.bin"), "keep");
    const QString sharedTemp = writeFile(QStringLiteral("tmp/CFNetworkDownload_keep.tmp"), "keep");

    state->resetForFreshStart();
    EXPECT_FALSE(QFileInfo::exists(modelsDir));
    for (const QString &path : {neighbour, otherCache, sharedTemp})
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    // All of this is checked without turning the event loop, so the reset has to update statuses,
    // byte counts and stored flags before it returns.
    EXPECT_FALSE(state->isComplete());
    EXPECT_FALSE(state->transcriptionReady());
    EXPECT_EQ(state->transcriptionStatus(), Status::queued);
    EXPECT_EQ(state->downloadedBytes(), 0);
    EXPECT_FALSE(defaults->boolValue(QString::fromUtf8(ModelDownloadState::completionKey)).valueOr(true));
    EXPECT_FALSE(state->hasActiveRun()) << "a fresh start does not download by itself";
}

TEST_F(ModelDownloadStateTest, OnlyMissingOrEmptyFilesAreFetched)
{
    // The speech model is on disk but one file is empty (an earlier crash).
    ModelFolders folders(modelsDir, catalog);
    for (const QString &path : catalog.speech.files) {
        // QFile::copy() creates no folders and refuses an existing target, so the parent folder is
        // made first and the copy is asserted.
        QDir().mkpath(QFileInfo(folders.filePath(Engine::transcription, path)).path());
        ASSERT_TRUE(QFile::copy(debianPath(path), folders.filePath(Engine::transcription, path)));
    }
    QFile(folders.filePath(Engine::transcription, QStringLiteral("en-us/en-us/means"))).resize(0);
    // Another file has bytes, but not as many as the catalog says it has.
    QFile(folders.filePath(Engine::transcription, QStringLiteral("en-us/en-us/variances"))).resize(1000);
    auto state = makeState();
    // Both damaged files exist, so a check for existence alone would open the gate here. Size has
    // to count as well.
    EXPECT_FALSE(state->transcriptionReady());
    state->startIfNeeded();
    ASSERT_TRUE(waitForRun(*state));
    EXPECT_TRUE(state->isComplete());
    QList<QByteArray> speechRequests;
    for (const auto &r : mirror.requests())
        if (r.path.startsWith("/pocketsphinx-en-us/"))
            speechRequests.append(r.path);
    // Comparing whole lists checks three things at once: both damaged files are fetched, the
    // intact ones are not, and the order is kept.
    EXPECT_EQ(speechRequests, (QList<QByteArray>{"/pocketsphinx-en-us/en-us/en-us/means", "/pocketsphinx-en-us/en-us/en-us/variances"}));
    // The 1000 bytes left in the file must not survive as a wrong prefix or an early end, hence
    // the comparison with the source byte for byte.
    EXPECT_EQ(readFile(folders.filePath(Engine::transcription, QStringLiteral("en-us/en-us/variances"))), readFile(debianPath(QStringLiteral("en-us/en-us/variances"))));
}

TEST_F(ModelDownloadStateTest, RetryAfterACorruptedModelFetchesItAgain)
{
    // The mirror serves a short weights file once: the model fails the
    // size rule, and the retry that the message offers must fetch it again.
    const QByteArray weights = summaryFiles.value(QStringLiteral("model.safetensors"));
    // The short file is sent as a full, successful answer: of 3000 bytes, say, 1000 arrive and the
    // transfer ends normally. Nothing but the size rule can notice.
    mirror.serve(QStringLiteral("/tiny-lm/model.safetensors"), weights.left(weights.size() / 3));
    auto state = makeState();
    state->startIfNeeded();
    ASSERT_TRUE(waitForRun(*state));
    ASSERT_EQ(state->summaryStatus(), Status::failed);
    ASSERT_EQ(*state->failure(), Reason::corrupted());

    mirror.serve(QStringLiteral("/tiny-lm/model.safetensors"), weights);
    state->retry();
    ASSERT_TRUE(waitForRun(*state));
    // The failure is read only if there is one, since a completed state has none to describe.
    EXPECT_TRUE(state->isComplete()) << (state->hasFailure() ? state->failure()->description().toStdString() : "");
    // One request for the short file and one for the full one. A retry that accepted the file
    // already in place would leave the count at 1.
    EXPECT_EQ(mirror.requestsFor(QStringLiteral("/tiny-lm/model.safetensors")).size(), 2);
    EXPECT_EQ(readFile(state->folders().filePath(Engine::summary, QStringLiteral("model.safetensors"))), weights);
}

TEST(ModelDownloadFailureReasonTest, ErrorsMapToTheReasonsUsersRead)
{
    using Error = ResumableFileDownloader::DownloadError;
    // The same detail text goes with each network code. Where the result is network() the text is
    // dropped, and in the TLS handshake case it comes back inside other(), which shows that the
    // code decides.
    auto network = [](QNetworkReply::NetworkError code) {
        Error e;
        e.kind = Error::Kind::network;
        e.networkError = int(code);
        e.detail = QStringLiteral("Connection refused");
        return e;
    };
    // For file errors the errno value decides: ENOSPC becomes the disk-space reason, while EACCES
    // keeps the detail text.
    auto file = [](int code) {
        Error e;
        e.kind = Error::Kind::file;
        e.posixError = code;
        e.detail = QStringLiteral("writing the download: failure");
        return e;
    };
    Error http;
    http.kind = Error::Kind::httpStatus;
    http.status = 500;
    Error checksum;
    checksum.kind = Error::Kind::checksumMismatch;
    struct Case
    {
        Error error;
        Reason reason;
    };
    const Case cases[] = {
        {network(QNetworkReply::ConnectionRefusedError), Reason::network()},
        {network(QNetworkReply::HostNotFoundError), Reason::network()},
        {network(QNetworkReply::RemoteHostClosedError), Reason::network()},
        {network(QNetworkReply::OperationCanceledError), Reason::network()},
        {network(QNetworkReply::SslHandshakeFailedError), Reason::other(QStringLiteral("Connection refused"))},
        {file(ENOSPC), Reason::diskSpace()},
        {file(EACCES), Reason::other(QStringLiteral("writing the download: failure"))},
        {http, Reason::other(QStringLiteral("The server answered with HTTP status 500."))},
        {checksum, Reason::corrupted()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ModelDownloadState::failureReason(c.error), c.reason) << c.reason.description().toStdString();
    EXPECT_EQ(Reason::other(QStringLiteral("a")).description(), QStringLiteral("other(\"a\")"));
}
