/*
 * Tests the engine that queues recogniser work on a worker thread and answers through futures,
 * first with real PocketSphinx model files and then with scripted recognisers. The scripted ones
 * give one word for each 100 samples and record every call, so the tests can compare both the text
 * and the exact order of calls. The later tests cover closing a stretch of speech aside: a second
 * worker finishes it while a spare recogniser takes over the stream. A gate holds a closing back
 * where a test needs the overlap. The recorders, closings and gates are declared before the
 * engine, so they outlive its workers.
 */
#include "Recording/Transcription/TranscriptionEngine.h"

#include "Platform/Speech/PocketSphinxRecognizer.h"
#include "support/ScriptedSpeechRecognizer.h"
#include "QtPrinting.h"
#include "support/TempDir.h"
#include "support/TestGate.h"
#include "support/Waiting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <mutex>
#include <thread>

#include <gtest/gtest.h>

namespace {

const QString modelDir = QStringLiteral(VELMORA_POCKETSPHINX_MODEL_DIR);

class TranscriptionEngineTest : public TempDirTest
{
};

TEST_F(TranscriptionEngineTest, LoadFailureNamesEveryMissingFileAndKeepsThePreviousRecognizer)
{
    // A model folder with the dictionary only.
    const QString folder = tempPath() + QStringLiteral("/partial");
    QDir().mkpath(folder + QStringLiteral("/en-us"));
    QFile::copy(modelDir + QStringLiteral("/cmudict-en-us.dict"), folder + QStringLiteral("/cmudict-en-us.dict"));
    // Opening a file does not create its folder, so this relies on the en-us folder made above.
    QFile empty(folder + QStringLiteral("/en-us/mdef"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly)); // present but empty counts as missing
    empty.close();

    TranscriptionEngine engine;
    // A good model is loaded first, so that the failed loads below have a recogniser to leave in
    // place.
    ASSERT_EQ(Waiting::resultOf(engine.load(modelDir)), std::nullopt);
    const auto failure = Waiting::resultOf(engine.load(folder));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, TranscriptionError::Kind::loadFailed);
    const QString description = failure->localizedDescription();
    EXPECT_TRUE(description.startsWith(QStringLiteral("Failed to load transcription model: missing "))) << description.toStdString();
    // Checks every missing file by name, so a message that stops at the first one fails. The
    // dictionary is there and must not be named.
    for (const QString &file : PocketSphinxRecognizer::requiredFiles()) {
        if (file != QStringLiteral("cmudict-en-us.dict")) {
            EXPECT_TRUE(description.contains(file)) << file.toStdString();
        }
    }
    EXPECT_FALSE(description.contains(QStringLiteral("cmudict")));
    // The folder comes back in its cleaned form, so the expected path is cleaned as well.
    EXPECT_EQ(Waiting::resultOf(engine.loadedFolder()), QDir::cleanPath(modelDir));

    // Every file present, but the language model cut short.
    const QString truncated = tempPath() + QStringLiteral("/truncated");
    for (const QString &file : PocketSphinxRecognizer::requiredFiles()) {
        // Some required files lie in subfolders, which have to exist before the copy.
        QDir().mkpath(QFileInfo(truncated + u'/' + file).path());
        ASSERT_TRUE(QFile::copy(modelDir + u'/' + file, truncated + u'/' + file)) << file.toStdString();
    }
    QFile lm(truncated + QStringLiteral("/en-us.lm.bin"));
    ASSERT_TRUE(lm.open(QIODevice::ReadWrite));
    // The file is there and not empty, so the check for missing files lets it through and the
    // failure has to come from reading it.
    lm.resize(5000);
    lm.close();
    const auto unreadable = Waiting::resultOf(engine.load(truncated));
    ASSERT_TRUE(unreadable);
    EXPECT_TRUE(unreadable->localizedDescription().contains(QStringLiteral("could not be read")));
    EXPECT_EQ(Waiting::resultOf(engine.loadedFolder()), QDir::cleanPath(modelDir));

    // The temporary engine lives until the end of the full expression, so it is still there while
    // the result is awaited.
    const auto noFolder = Waiting::resultOf(TranscriptionEngine().load(tempPath() + QStringLiteral("/nowhere")));
    ASSERT_TRUE(noFolder);
    EXPECT_TRUE(noFolder->localizedDescription().contains(QStringLiteral("does not exist")));
}

TEST_F(TranscriptionEngineTest, RunsTheRecognizerOnItsWorkerInCallOrder)
{
    auto record = std::make_shared<ScriptedSpeechRecognizer::Record>();
    // Atomic because the engine calls the factory, possibly on its worker, while the test reads
    // the count from its own thread.
    std::atomic<int> made = 0;
    const QStringList script{QStringLiteral("hello"), QStringLiteral("there")};
    TranscriptionEngine engine([&]() -> std::unique_ptr<StreamingSpeechRecognizer> {
        ++made;
        return std::make_unique<ScriptedSpeechRecognizer>(script, 100, record);
    });

    // Nothing held: appends are dropped and reads are empty.
    EXPECT_EQ(Waiting::resultOf(engine.append({0.1f, 0.2f})), std::nullopt);
    EXPECT_EQ(Waiting::resultOf(engine.processAndReadText()), QString());
    EXPECT_EQ(Waiting::resultOf(engine.finishAndReset()), QString());

    ASSERT_EQ(Waiting::resultOf(engine.load(QStringLiteral("/models/a"))), std::nullopt);
    // The trailing slash is no difference once the path is cleaned, so no second recogniser is
    // made and the record shows one load.
    ASSERT_EQ(Waiting::resultOf(engine.load(QStringLiteral("/models/a/"))), std::nullopt); // same folder: kept
    EXPECT_EQ(made.load(), 1);

    // The future is ignored on purpose: calls run in the order they are made, so the read below
    // sees these samples. The 150 samples complete one word, and the 50 after them bring the total
    // to 200 and the second word.
    engine.append(std::vector<float>(150, 0.0f));
    // An empty block never reaches the recogniser, as the record below shows: it holds "append
    // 150" and "append 50" and nothing between them but the read.
    engine.append({});
    EXPECT_EQ(Waiting::resultOf(engine.processAndReadText()), QStringLiteral("hello"));
    engine.append(std::vector<float>(50, 0.0f));
    EXPECT_EQ(Waiting::resultOf(engine.finishAndReset()), QStringLiteral("hello there"));
    // After the reset the same recogniser starts from nothing, so the words given before do not
    // come back.
    EXPECT_EQ(Waiting::resultOf(engine.processAndReadText()), QString());
    EXPECT_EQ(record->callsSnapshot(),
              (QStringList{QStringLiteral("load /models/a"), QStringLiteral("append 150"), QStringLiteral("process"), QStringLiteral("text"), QStringLiteral("append 50"), QStringLiteral("finish"), QStringLiteral("reset"), QStringLiteral("process"), QStringLiteral("text")}));

    const QThread *mainThread = QThread::currentThread();
    // The callback returns the thread it ran on, which shows that work with the recogniser is done
    // off the caller's thread.
    EXPECT_NE(Waiting::resultOf(engine.withManager([](StreamingSpeechRecognizer *) { return QThread::currentThread(); })), mainThread);

    // A failed finish still resets; a failed process reads as empty.
    record->failFinish = SpeechRecognizerError{QStringLiteral("boom")};
    engine.append(std::vector<float>(300, 0.0f));
    EXPECT_EQ(Waiting::resultOf(engine.finishAndReset()), QString());
    // The reset must follow even a failed finish, or the samples of this stretch would run into
    // the next one.
    EXPECT_EQ(record->callsSnapshot().last(), QStringLiteral("reset"));
    record->failProcess = SpeechRecognizerError{QStringLiteral("boom")};
    EXPECT_EQ(Waiting::resultOf(engine.processAndReadText()), QString());

    Waiting::resultOf(engine.unload());
    EXPECT_EQ(Waiting::resultOf(engine.loadedFolder()), QString());
    EXPECT_EQ(Waiting::resultOf(engine.processAndReadText()), QString());
    // Set on the shared record, so it takes effect for the new recogniser that the next load
    // makes.
    record->failLoad = SpeechRecognizerError{QStringLiteral("bad weights")};
    EXPECT_EQ(Waiting::resultOf(engine.load(QStringLiteral("/models/b")))->localizedDescription(),
              QStringLiteral("Failed to load transcription model: bad weights"));
}

// Scripted recognisers with a record each, in the order the engine made them.
struct MadeRecognizers
{
    // Guards the list, which the factory can fill on an engine thread while the test reads it.
    std::mutex lock;
    std::vector<std::shared_ptr<ScriptedSpeechRecognizer::Record>> records;

    StreamingSpeechRecognizerFactory factory()
    {
        // Keeps a pointer to this object, so the object must outlive every engine that was given
        // the factory.
        return [this]() -> std::unique_ptr<StreamingSpeechRecognizer> {
            auto record = std::make_shared<ScriptedSpeechRecognizer::Record>();
            std::lock_guard guard(lock);
            records.push_back(record);
            return std::make_unique<ScriptedSpeechRecognizer>(
                QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three"), QStringLiteral("four")}, 100, record);
        };
    }
    std::shared_ptr<ScriptedSpeechRecognizer::Record> at(size_t i)
    {
        std::lock_guard guard(lock);
        // Null for a recogniser not made yet, so a test checks count() before it uses the result.
        return i < records.size() ? records[i] : nullptr;
    }
    size_t count()
    {
        std::lock_guard guard(lock);
        return records.size();
    }
};

// Finishes and resets, on whichever thread runs it, and keeps the text.
struct Closings
{
    std::mutex lock;
    QStringList texts;
    std::vector<std::thread::id> threads;

    std::function<void(StreamingSpeechRecognizer *)> closing()
    {
        return [this](StreamingSpeechRecognizer *recognizer) {
            // Finishes before it takes the lock. With the lock held, count() would block for as
            // long as a gate holds the finish, and the test could never get to opening the gate.
            const QString text = TranscriptionEngine::finishAndResetNow(recognizer);
            std::lock_guard guard(lock);
            texts << text;
            // Written under the same lock as the text, so the two lists have the same length and
            // order.
            threads.push_back(std::this_thread::get_id());
        };
    }
    qsizetype count()
    {
        std::lock_guard guard(lock);
        return texts.size();
    }
    QStringList textsSnapshot()
    {
        std::lock_guard guard(lock);
        return texts;
    }
    std::vector<std::thread::id> threadsSnapshot()
    {
        std::lock_guard guard(lock);
        return threads;
    }
};

TEST_F(TranscriptionEngineTest, AClosingAsideRunsOnItsOwnWorkerWhileTheSpareDecodesTheNextSpeech)
{
    MadeRecognizers made;
    Closings closings;
    TestGate gate;
    TranscriptionEngine engine(made.factory(), TranscriptionEngine::Closing::aside);
    ASSERT_EQ(Waiting::resultOf(engine.load(QStringLiteral("/models/a"))), std::nullopt);
    ASSERT_EQ(made.count(), 2u) << "the recogniser and its spare";
    // Makes the first recogniser wait at the gate inside finish. It is set after the load, which
    // makes the recogniser, and before anything finishes.
    made.at(0)->atFinish = [&] { gate.pass(); };

    engine.appendAndDecode(std::vector<float>(200, 0.0f));
    engine.closeAside(closings.closing());
    // Waits until the closing has really reached the gate; without this the checks below could run
    // before it had begun.
    ASSERT_TRUE(Waiting::until([&] { return gate.arrived() == 1; }));

    // The first stretch's closing is held: the next speech is decoded all the same, by the spare.
    EXPECT_EQ(Waiting::resultOf(engine.appendAndDecode(std::vector<float>(300, 0.0f))), std::nullopt);
    // Runs without waiting for the closing and is told that one is under way, unlike withManager()
    // below. It reads the spare, whose 300 samples make three words.
    const auto [text, closing] = Waiting::resultOf(engine.withManagerWhileClosing([](StreamingSpeechRecognizer *recognizer, bool closing) {
        return std::pair{TranscriptionEngine::processAndReadTextNow(recognizer), closing};
    }));
    EXPECT_EQ(text, QStringLiteral("one two three"));
    EXPECT_TRUE(closing);
    EXPECT_EQ(closings.count(), 0);

    // Work with the recogniser as such (a flush, a stop) comes after the closing.
    QFuture<qsizetype> closedBefore = engine.withManager([&](StreamingSpeechRecognizer *) { return closings.count(); });
    gate.open();
    // Awaited only after the gate is open; the other way round neither would ever go on.
    EXPECT_EQ(Waiting::resultOf(closedBefore), 1);

    // The second stretch goes aside in turn, and the first recogniser hears the third.
    engine.closeAside(closings.closing());
    engine.appendAndDecode(std::vector<float>(100, 0.0f));
    // Returns only when the closings queued before it are done, so both texts are there for the
    // next check. The 100 samples were heard by the first recogniser, in use again.
    EXPECT_EQ(Waiting::resultOf(engine.finishAndReset()), QStringLiteral("one"));
    ASSERT_EQ(closings.count(), 2);
    EXPECT_EQ(closings.textsSnapshot(), (QStringList{QStringLiteral("one two"), QStringLiteral("one two three")}));
    const std::vector<std::thread::id> threads = closings.threadsSnapshot();
    EXPECT_NE(threads[0], std::this_thread::get_id());
    // Both closings ran on the same thread, which is neither the test's nor the one that decodes.
    EXPECT_EQ(threads[0], threads[1]) << "one closing worker";
    EXPECT_NE(threads[0], Waiting::resultOf(engine.withManager([](StreamingSpeechRecognizer *) { return std::this_thread::get_id(); })));
    // Each follows what the other heard before it takes the stream over.
    EXPECT_EQ(made.at(0)->callsSnapshot(),
              (QStringList{QStringLiteral("load /models/a"), QStringLiteral("append 200"), QStringLiteral("process"), QStringLiteral("finish"),
                           QStringLiteral("reset"), QStringLiteral("follow 300 from 0"), QStringLiteral("append 100"), QStringLiteral("process"),
                           QStringLiteral("finish"), QStringLiteral("reset")}));
    EXPECT_EQ(made.at(1)->callsSnapshot(),
              (QStringList{QStringLiteral("load /models/a"), QStringLiteral("follow 200 from 0"), QStringLiteral("append 300"),
                           QStringLiteral("process"), QStringLiteral("process"), QStringLiteral("text"), QStringLiteral("finish"),
                           QStringLiteral("reset")}));

    // Unloading drops both; a new load makes both again.
    Waiting::resultOf(engine.unload());
    EXPECT_EQ(Waiting::resultOf(engine.loadedFolder()), QString());
    ASSERT_EQ(Waiting::resultOf(engine.load(QStringLiteral("/models/b"))), std::nullopt);
    // The records of dropped recognisers stay in the list, so two loads of two recognisers each
    // make four.
    EXPECT_EQ(made.count(), 4u);
}

// Which recogniser hears which stretch, and what each closing gives, are
// the same whether each closing is done before the next speech comes, held
// until every stretch has been handed over (the worker then waits for a
// recogniser's previous closing before it hears again), or run in place.
TEST_F(TranscriptionEngineTest, WhatIsDecodedDoesNotDependOnWhenTheClosingsRun)
{
    // With 100 samples a word these give 2, 3, 1, 4 and 2 words; the 50 samples left over in the
    // last stretch are not enough for a third.
    const std::vector<size_t> stretches{200, 300, 100, 400, 250};
    struct Outcome
    {
        QStringList closed;
        QString last;
        std::vector<QStringList> calls;
    };
    const auto run = [&](TranscriptionEngine::Closing mode, bool hold) {
        MadeRecognizers made;
        Closings closings;
        TestGate gate;
        Outcome out;
        {
            TranscriptionEngine engine(made.factory(), mode);
            // EXPECT and not ASSERT: a fatal check returns without a value, which a lambda that
            // returns an Outcome cannot do.
            EXPECT_EQ(Waiting::resultOf(engine.load(QStringLiteral("/models/a"))), std::nullopt);
            // Every recogniser made by the load is held, so with two of them neither can finish
            // before the gate opens.
            for (size_t i = 0; hold && i < made.count(); ++i)
                made.at(i)->atFinish = [&] { gate.pass(); };
            for (const size_t samples : stretches) {
                engine.appendAndDecode(std::vector<float>(samples, 0.0f));
                engine.closeAside(closings.closing());
            }
            engine.appendAndDecode(std::vector<float>(150, 0.0f));
            // Only asked for here and awaited after the gate opens. Waiting at once would never
            // end in the held run, where this finish stands behind closings that need the gate.
            QFuture<QString> last = engine.finishAndReset();
            gate.open();
            out.last = Waiting::resultOf(last);
            // Read after the last finish, which comes after all the closings, so the list is
            // complete.
            out.closed = closings.textsSnapshot();
            for (size_t i = 0; i < made.count(); ++i)
                out.calls.push_back(made.at(i)->callsSnapshot());
        }
        return out;
    };

    // The run in place is the reference: one recogniser, one worker and no overlap, so its texts
    // follow from the sample counts alone.
    const Outcome inPlace = run(TranscriptionEngine::Closing::inPlace, false);
    const QStringList expected{QStringLiteral("one two"), QStringLiteral("one two three"), QStringLiteral("one"),
                               QStringLiteral("one two three four"), QStringLiteral("one two")};
    EXPECT_EQ(inPlace.closed, expected);
    EXPECT_EQ(inPlace.last, QStringLiteral("one"));
    EXPECT_EQ(inPlace.calls.size(), 1u);

    const Outcome atOnce = run(TranscriptionEngine::Closing::aside, false);
    const Outcome held = run(TranscriptionEngine::Closing::aside, true);
    for (const Outcome *aside : {&atOnce, &held}) {
        EXPECT_EQ(aside->closed, expected);
        EXPECT_EQ(aside->last, QStringLiteral("one"));
        // Stops the test here if a recogniser is missing, since both records are indexed below.
        ASSERT_EQ(aside->calls.size(), 2u);
    }
    // Compares the complete call lists, not only the texts, so timing may not change even the
    // order of finish, reset and follow.
    EXPECT_EQ(atOnce.calls, held.calls);
    // Turn by turn: the first recogniser hears stretches 1, 3 and 5 and the rest after them.
    EXPECT_EQ(atOnce.calls[0].filter(QStringLiteral("append")),
              (QStringList{QStringLiteral("append 200"), QStringLiteral("append 100"), QStringLiteral("append 250")}));
    EXPECT_EQ(atOnce.calls[1].filter(QStringLiteral("append")),
              (QStringList{QStringLiteral("append 300"), QStringLiteral("append 400"), QStringLiteral("append 150")}));
    // And before each of its turns it follows the stretch the other heard.
    EXPECT_EQ(atOnce.calls[0].filter(QStringLiteral("follow")),
              (QStringList{QStringLiteral("follow 300 from 0"), QStringLiteral("follow 400 from 0")}));
    EXPECT_EQ(atOnce.calls[1].filter(QStringLiteral("follow")),
              (QStringList{QStringLiteral("follow 200 from 0"), QStringLiteral("follow 100 from 0"), QStringLiteral("follow 250 from 0")}));
}

// What the spare follows before it takes the stream over is the audio the
// recogniser in use was given since the last hand-over, however it was
// given and through a held closing, and of a long stretch only its last
// 30 seconds; closing in place keeps none of it.
TEST_F(TranscriptionEngineTest, TheSpareFollowsWhatTheOtherHeardSinceTheLastHandOver)
{
    // The scripted audio is taken as 16 kHz, so 3 seconds are 48000 samples and the 30 that are
    // kept are 480000.
    constexpr size_t second = 16000;
    struct Case
    {
        const char *name;
        TranscriptionEngine::Closing mode;
        // The numbering shows where the followed audio starts: of 32 blocks the first two are
        // dropped, so the kept part begins with 2.
        int seconds; // in one-second blocks, each block's samples its own number
        bool appendOnly; // given by append() rather than appendAndDecode()
        QStringList followed;
    };
    const Case cases[] = {
        {"a short stretch", TranscriptionEngine::Closing::aside, 3, false, {QStringLiteral("follow 48000 from 0")}},
        {"appended, decoded at a tick", TranscriptionEngine::Closing::aside, 3, true, {QStringLiteral("follow 48000 from 0")}},
        {"a stretch longer than 30 s", TranscriptionEngine::Closing::aside, 32, false, {QStringLiteral("follow 480000 from 2")}},
        {"closed in place", TranscriptionEngine::Closing::inPlace, 3, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MadeRecognizers made;
        Closings closings;
        TestGate gate;
        TranscriptionEngine engine(made.factory(), c.mode);
        ASSERT_EQ(Waiting::resultOf(engine.load(QStringLiteral("/models/a"))), std::nullopt);
        for (int s = 0; s < c.seconds; ++s) {
            std::vector<float> block(second, float(s));
            // Both ways must feed the audio kept for the spare. With append() alone nothing is
            // decoded here, yet the same 48000 samples are expected.
            if (c.appendOnly)
                engine.append(std::move(block));
            else
                engine.appendAndDecode(std::move(block));
        }
        // The first closing is held until the next hand-overs are asked for.
        made.at(0)->atFinish = [&] { gate.pass(); };
        engine.closeAside(closings.closing());
        // The values 0.5 and 0.25 match no block number, so the record tells these short stretches
        // from the first one.
        engine.appendAndDecode(std::vector<float>(100, 0.5f));
        if (c.mode == TranscriptionEngine::Closing::aside) {
            // The first recogniser follows only what came since.
            engine.closeAside(closings.closing());
            // Falls to the first recogniser again, whose closing is still held. It can hear these
            // samples only after the gate opens, having followed the 100 at 0.5.
            engine.appendAndDecode(std::vector<float>(50, 0.25f));
            engine.closeAside(closings.closing());
        }
        // Nothing may be awaited before this: in place, the held finish blocks the engine's own
        // worker.
        gate.open();
        Waiting::resultOf(engine.finishAndReset());
        if (c.mode == TranscriptionEngine::Closing::inPlace) {
            ASSERT_EQ(made.count(), 1u);
            // With a single recogniser there is no spare to bring up to date, so no follow may be
            // recorded at all.
            EXPECT_EQ(made.at(0)->callsSnapshot().filter(QStringLiteral("follow")), QStringList());
            continue;
        }
        ASSERT_EQ(made.count(), 2u);
        // Exactly one follow, of the 100 samples: its own first stretch is not given to it again.
        EXPECT_EQ(made.at(0)->callsSnapshot().filter(QStringLiteral("follow")), QStringList{QStringLiteral("follow 100 from 0.5")});
        // The spare follows twice: the first stretch, cut to 30 seconds where it is longer, and
        // then the 50 samples the other heard.
        EXPECT_EQ(made.at(1)->callsSnapshot().filter(QStringLiteral("follow")), (c.followed + QStringList{QStringLiteral("follow 50 from 0.25")}));
    }
}

TEST(TranscriptionErrorTest, Descriptions)
{
    // The detail passed in is put after a fixed prefix, while a missing model has a fixed text.
    EXPECT_EQ(TranscriptionError::runFailed(QStringLiteral("x")).localizedDescription(), QStringLiteral("Transcription failed: x"));
    EXPECT_EQ(TranscriptionError::modelMissing().localizedDescription(), QStringLiteral("Transcription model is not downloaded."));
}

} // namespace
