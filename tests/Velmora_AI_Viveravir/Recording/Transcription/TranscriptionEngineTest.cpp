#include "Recording/Transcription/TranscriptionEngine.h"

#include "Platform/Speech/PocketSphinxRecognizer.h"
#include "support/ScriptedSpeechRecognizer.h"
#include "QtPrinting.h"
#include "support/TempDir.h"
#include "support/Waiting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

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
    QFile empty(folder + QStringLiteral("/en-us/mdef"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly)); // present but empty counts as missing
    empty.close();

    TranscriptionEngine engine;
    ASSERT_EQ(Waiting::resultOf(engine.load(modelDir)), std::nullopt);
    const auto failure = Waiting::resultOf(engine.load(folder));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, TranscriptionError::Kind::loadFailed);
    const QString description = failure->localizedDescription();
    EXPECT_TRUE(description.startsWith(QStringLiteral("Failed to load transcription model: missing "))) << description.toStdString();
    for (const QString &file : PocketSphinxRecognizer::requiredFiles()) {
        if (file != QStringLiteral("cmudict-en-us.dict")) {
            EXPECT_TRUE(description.contains(file)) << file.toStdString();
        }
    }
    EXPECT_FALSE(description.contains(QStringLiteral("cmudict")));
    EXPECT_EQ(Waiting::resultOf(engine.loadedFolder()), QDir::cleanPath(modelDir));

    // Every file present, but the language model cut short.
    const QString truncated = tempPath() + QStringLiteral("/truncated");
    for (const QString &file : PocketSphinxRecognizer::requiredFiles()) {
        QDir().mkpath(QFileInfo(truncated + u'/' + file).path());
        ASSERT_TRUE(QFile::copy(modelDir + u'/' + file, truncated + u'/' + file)) << file.toStdString();
    }
    QFile lm(truncated + QStringLiteral("/en-us.lm.bin"));
    ASSERT_TRUE(lm.open(QIODevice::ReadWrite));
    lm.resize(5000);
    lm.close();
    const auto unreadable = Waiting::resultOf(engine.load(truncated));
    ASSERT_TRUE(unreadable);
    EXPECT_TRUE(unreadable->localizedDescription().contains(QStringLiteral("could not be read")));
    EXPECT_EQ(Waiting::resultOf(engine.loadedFolder()), QDir::cleanPath(modelDir));

    const auto noFolder = Waiting::resultOf(TranscriptionEngine().load(tempPath() + QStringLiteral("/nowhere")));
    ASSERT_TRUE(noFolder);
    EXPECT_TRUE(noFolder->localizedDescription().contains(QStringLiteral("does not exist")));
}

TEST_F(TranscriptionEngineTest, RunsTheRecognizerOnItsWorkerInCallOrder)
{
    auto record = std::make_shared<ScriptedSpeechRecognizer::Record>();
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
    ASSERT_EQ(Waiting::resultOf(engine.load(QStringLiteral("/models/a/"))), std::nullopt); // same folder: kept
    EXPECT_EQ(made.load(), 1);

    engine.append(std::vector<float>(150, 0.0f));
    engine.append({});
    EXPECT_EQ(Waiting::resultOf(engine.processAndReadText()), QStringLiteral("hello"));
    engine.append(std::vector<float>(50, 0.0f));
    EXPECT_EQ(Waiting::resultOf(engine.finishAndReset()), QStringLiteral("hello there"));
    EXPECT_EQ(Waiting::resultOf(engine.processAndReadText()), QString());
    EXPECT_EQ(record->callsSnapshot(),
              (QStringList{QStringLiteral("load /models/a"), QStringLiteral("append 150"), QStringLiteral("process"), QStringLiteral("text"), QStringLiteral("append 50"), QStringLiteral("finish"), QStringLiteral("reset"), QStringLiteral("process"), QStringLiteral("text")}));

    const QThread *mainThread = QThread::currentThread();
    EXPECT_NE(Waiting::resultOf(engine.withManager([](StreamingSpeechRecognizer *) { return QThread::currentThread(); })), mainThread);

    // A failed finish still resets; a failed process reads as empty.
    record->failFinish = SpeechRecognizerError{QStringLiteral("boom")};
    engine.append(std::vector<float>(300, 0.0f));
    EXPECT_EQ(Waiting::resultOf(engine.finishAndReset()), QString());
    EXPECT_EQ(record->callsSnapshot().last(), QStringLiteral("reset"));
    record->failProcess = SpeechRecognizerError{QStringLiteral("boom")};
    EXPECT_EQ(Waiting::resultOf(engine.processAndReadText()), QString());

    Waiting::resultOf(engine.unload());
    EXPECT_EQ(Waiting::resultOf(engine.loadedFolder()), QString());
    EXPECT_EQ(Waiting::resultOf(engine.processAndReadText()), QString());
    record->failLoad = SpeechRecognizerError{QStringLiteral("bad weights")};
    EXPECT_EQ(Waiting::resultOf(engine.load(QStringLiteral("/models/b")))->localizedDescription(),
              QStringLiteral("Failed to load transcription model: bad weights"));
}

TEST(TranscriptionErrorTest, Descriptions)
{
    EXPECT_EQ(TranscriptionError::runFailed(QStringLiteral("x")).localizedDescription(), QStringLiteral("Transcription failed: x"));
    EXPECT_EQ(TranscriptionError::modelMissing().localizedDescription(), QStringLiteral("Transcription model is not downloaded."));
}

} // namespace
