/*
 * Runs the summarization engine over a scripted runtime, so that loading, replies and failures can
 * be set by the test. Requests go in through the blocking calls or through futures, and the
 * outcome is checked in the result, in what the runtime recorded, in the two logs and in the
 * reports sent to the error callback. The tests cover sharing one load, the text of each error,
 * retrying after a failed load, and when the model is kept or dropped. Model files are
 * placeholders, as the scripted runtime doesn't read them.
 */
#include "EngineLogs.h"
#include "ScriptedRuntime.h"
#include "Foundation/AppLog.h"
#include "Summaries/SummarizationEngine.h"
#include "support/TempDir.h"
#include "support/Waiting.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <mutex>

namespace {

class SummarizationEngineTest : public TempDirTest
{
protected:
    // The four files the engine's check asks for, with "{}" as content: with this runtime it
    // matters that they exist, not what is in them.
    void SetUp() override
    {
        TempDirTest::SetUp();
        modelDir = tempFile(QStringLiteral("Qwen-tiny"));
        for (const char *name : {"model.safetensors", "config.json", "tokenizer.json", "tokenizer_config.json"})
            writeFile(QStringLiteral("Qwen-tiny/") + QLatin1String(name), "{}");
    }

    // Uses modelDir as it is at this moment, so a test that wants another folder must change it
    // first. The callback refers to the fixture, so the engine must be gone before the fixture is;
    // the tests keep it in a local variable.
    std::unique_ptr<SummarizationEngine> makeEngine()
    {
        return std::make_unique<SummarizationEngine>(modelDir, runtime, [this](const ReportedError &e, AppLog::Category, const QVariantMap &d) {
            std::lock_guard guard(reportsLock);
            reports.append({e.description, d});
        });
    }

    QString modelDir;
    std::shared_ptr<ScriptedRuntime> runtime = std::make_shared<ScriptedRuntime>();
    // Written by the engine's threads, so read through reported().
    QList<QPair<QString, QVariantMap>> reported()
    {
        // Returns a copy made under the lock, so the caller can look through it while the engine
        // may still be adding reports.
        std::lock_guard guard(reportsLock);
        return reports;
    }

    std::mutex reportsLock;
    QList<QPair<QString, QVariantMap>> reports;
    SystemLogCapture capture;
};

} // namespace

TEST_F(SummarizationEngineTest, ConcurrentRequestsShareOneLoadAndGetTheReplyUnchanged)
{
    auto engine = makeEngine();
    const QUuid logged = lastAppLogEntry();
    // Set before the requests, so that the load stops at the gate and stays pending while the
    // second request is made.
    runtime->holdLoads = true;
    QFuture<SummarizationResult> first = engine->generate(QStringLiteral("prompt one"));
    QFuture<SummarizationResult> second = engine->generate(QStringLiteral("prompt two"));
    // Both requests are in: one is loading, the other waits on the same load.
    const bool bothIn = Waiting::until([&] { return runtime->loads.load() > 0 && engine->isLoading(); });
    runtime->gate.release(1); // before any failure, so that the engine can wind down
    ASSERT_TRUE(bothIn) << "the first load never started";
    Waiting::resultOf(first);
    Waiting::resultOf(second);

    EXPECT_EQ(runtime->loads.load(), 1);
    // The runtime's records are read here without its mutex, which relies on both requests having
    // finished above.
    EXPECT_EQ(runtime->loadedFolders, QStringList{modelDir});
    ASSERT_TRUE(std::holds_alternative<QString>(first.result()));
    // The scripted reply starts with one newline and ends with two, so trimming at either end
    // would show.
    EXPECT_EQ(std::get<QString>(first.result()), runtime->reply) << "no trimming of the reply";
    ASSERT_TRUE(std::holds_alternative<QString>(second.result()));
    EXPECT_FALSE(engine->isLoading());
    EXPECT_TRUE(engine->isLoaded());

    ASSERT_EQ(runtime->turns.size(), 2);
    QStringList prompts;
    for (const auto &turn : runtime->turns) {
        ASSERT_EQ(turn.size(), 1) << "one user message, no system message, no history";
        EXPECT_EQ(turn.first().role, ChatMessage::Role::User);
        prompts.append(turn.first().content);
    }
    // Which of the two requests reaches the model first isn't fixed, so the prompts are sorted
    // before comparing.
    prompts.sort();
    EXPECT_EQ(prompts, (QStringList{QStringLiteral("prompt one"), QStringLiteral("prompt two")}));
    // The engine's own generation settings, seen as the runtime received them; a deliberate change
    // in the engine has to be repeated here.
    EXPECT_EQ(runtime->lastParameters.maxNewTokens, 1500);
    EXPECT_FLOAT_EQ(runtime->lastParameters.temperature, 0.3f);
    EXPECT_EQ(runtime->lastParameters.prefillStepSize, 512);

    const QStringList lines = SystemLogCapture::engineLines();
    const QString length = QString::number(runtime->reply.size());
    EXPECT_EQ(lines.filter(QStringLiteral("[SummarizationEngine] loading model from ") + modelDir).size(), 1);
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral(R"(^\[SummarizationEngine\] load done in \d+\.\d\ds$)"))).size(), 1);
    // Both requests get the same scripted reply, so both lines carry the same length and two
    // matches are expected.
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^\\[SummarizationEngine\\] generated ") + length + QStringLiteral(R"( chars in \d+\.\d\ds$)"))).size(), 2);
    EXPECT_EQ(summarizationLog(logged).filter(QRegularExpression(QStringLiteral("^generated ") + length + QStringLiteral(R"( chars in \d+\.\ds$)"))).size(), 2);
}

TEST_F(SummarizationEngineTest, EveryErrorCarriesItsText)
{
    // One way to fail: arrange changes the folder or the runtime's script before the engine is
    // made, and description is the full text the error must then carry.
    struct Case
    {
        const char *name;
        std::function<void()> arrange;
        QString description;
    };
    const Case cases[] = {
        {"folder missing", [&] { modelDir = tempFile(QStringLiteral("nowhere")); }, QStringLiteral("Summary model files missing: Model directory missing at ") + tempFile(QStringLiteral("nowhere"))},
        {"only config.json",
         [&] {
             // Three of the four files are missing here, yet the message names one, the weights.
             modelDir = tempFile(QStringLiteral("only-config"));
             writeFile(QStringLiteral("only-config/config.json"), "{}");
         },
         QStringLiteral("Summary model files missing: Missing model.safetensors in only-config")},
        {"tokenizer config missing",
         [&] {
             // With the other three files present, the check gets as far as the tokenizer's
             // configuration.
             modelDir = tempFile(QStringLiteral("no-tokcfg"));
             for (const char *n : {"model.safetensors", "config.json", "tokenizer.json"})
                 writeFile(QStringLiteral("no-tokcfg/") + QLatin1String(n), "{}");
         },
         QStringLiteral("Summary model files missing: Missing tokenizer_config.json in no-tokcfg")},
        {"a shard missing",
         [&] {
             // There is no model.safetensors here; the index takes its place. Its weight map sends
             // "a" to the first shard, which exists, and "b" to the second, which doesn't, so the
             // second is the one reported.
             modelDir = tempFile(QStringLiteral("sharded"));
             for (const char *n : {"config.json", "tokenizer.json", "tokenizer_config.json", "model-00001-of-00002.safetensors"})
                 writeFile(QStringLiteral("sharded/") + QLatin1String(n), "{}");
             writeFile(QStringLiteral("sharded/model.safetensors.index.json"),
                       R"({"weight_map":{"a":"model-00001-of-00002.safetensors","b":"model-00002-of-00002.safetensors"}})");
         },
         QStringLiteral("Summary model files missing: Missing model-00002-of-00002.safetensors in sharded")},
        {"runtime load fails",
         [&] { runtime->loadError = LanguageModelError{LanguageModelError::Kind::InvalidModel, QStringLiteral("The weights file is truncated.")}; },
         QStringLiteral("Couldn't load summary model: The weights file is truncated.")},
        {"turn fails",
         [&] { runtime->replyError = LanguageModelError{LanguageModelError::Kind::GenerationFailed, QStringLiteral("The model stopped.")}; },
         QStringLiteral("Summary generation failed: The model stopped.")},
    };
    // The arrange steps overwrite the fixture's modelDir, so the complete folder is remembered and
    // put back for each case. Together with clearing both scripted errors, this keeps one case
    // from leaking into the next.
    const QString goodDir = modelDir;
    for (const Case &c : cases) {
        modelDir = goodDir;
        runtime->loadError.reset();
        runtime->replyError.reset();
        c.arrange();
        // Made after arrange, since the folder is handed over on construction, and made anew so
        // that no case meets an already loaded model.
        auto engine = makeEngine();
        const SummarizationResult result = engine->generateNow(QStringLiteral("p"));
        ASSERT_TRUE(std::holds_alternative<SummarizationError>(result)) << c.name;
        EXPECT_EQ(std::get<SummarizationError>(result).localizedDescription(), c.description) << c.name;
        EXPECT_FALSE(engine->isLoading()) << c.name;
    }
}

TEST_F(SummarizationEngineTest, FailedLoadIsRetriedFromTheFileCheck)
{
    auto engine = makeEngine();
    runtime->loadError = LanguageModelError{LanguageModelError::Kind::InvalidModel, QStringLiteral("bad")};
    EXPECT_TRUE(std::holds_alternative<SummarizationError>(engine->generateNow(QStringLiteral("p"))));
    EXPECT_FALSE(engine->isLoaded());

    // The scripted load error is still set, so the kind of the next error tells the two apart:
    // modelNotFound means that the file check came first and stopped the request.
    QFile::remove(modelDir + QStringLiteral("/tokenizer.json"));
    const SummarizationResult missing = engine->generateNow(QStringLiteral("p"));
    ASSERT_TRUE(std::holds_alternative<SummarizationError>(missing));
    EXPECT_EQ(std::get<SummarizationError>(missing).kind, SummarizationError::Kind::modelNotFound);
    EXPECT_EQ(runtime->loads.load(), 1) << "no load without the files";

    writeFile(QStringLiteral("Qwen-tiny/tokenizer.json"), "{}");
    runtime->loadError.reset();
    EXPECT_TRUE(std::holds_alternative<QString>(engine->generateNow(QStringLiteral("p"))));
    // The first failed load and this successful one; the attempt without the tokenizer file added
    // none.
    EXPECT_EQ(runtime->loads.load(), 2);
}

TEST_F(SummarizationEngineTest, KeepWarmDecidesWhetherTheModelIsDropped)
{
    auto engine = makeEngine();
    // Compared by count, because earlier tests in the process may have left unload lines in the
    // shared log.
    const int logged = summarizationLog().size();
    engine->unloadUnlessKeptWarmNow();
    EXPECT_EQ(summarizationLog().size(), logged) << "nothing loaded, nothing logged";

    engine->setKeepWarmForDictationNow(true);
    EXPECT_TRUE(engine->isLoaded());
    engine->setKeepWarmForDictationNow(true); // already loaded: completes at once
    // Two calls give two completion lines, while the load count below stays at one.
    EXPECT_EQ(SystemLogCapture::engineLines().filter(QStringLiteral("[SummarizationEngine] pre-warm complete")).size(), 2);
    EXPECT_EQ(runtime->loads.load(), 1);

    EXPECT_TRUE(std::holds_alternative<QString>(engine->generateNow(QStringLiteral("p"))));
    // With the flag on this must leave the model alone, even right after a request has used it.
    engine->unloadUnlessKeptWarmNow();
    EXPECT_TRUE(engine->isLoaded()) << "kept warm for dictation";

    engine->setKeepWarmForDictationNow(false);
    EXPECT_FALSE(engine->isLoaded()) << "turning keep-warm off unloads at once";
    // One release for the one real unload: neither the call with nothing loaded nor the one while
    // kept warm may add to it.
    EXPECT_EQ(runtime->cacheReleases.load(), 1);
    EXPECT_TRUE(summarizationLog().contains(QStringLiteral("summary model unloaded")));
    EXPECT_TRUE(SystemLogCapture::engineLines().contains(QStringLiteral("[SummarizationEngine] unloaded")));

    EXPECT_TRUE(std::holds_alternative<QString>(Waiting::resultOf(engine->generate(QStringLiteral("again")))));
    // The same steps through the versions that return futures. Waiting for the unload matters, as
    // the state is read on the next line.
    Waiting::resultOf(engine->unloadUnlessKeptWarm());
    EXPECT_FALSE(engine->isLoaded());
    // The first load was the pre-warm; switching it off dropped the model, so "again" had to load
    // a second time.
    EXPECT_EQ(runtime->loads.load(), 2);
}

TEST_F(SummarizationEngineTest, PrewarmFailureIsReportedNotRaised)
{
    modelDir = tempFile(QStringLiteral("absent"));
    auto engine = makeEngine();
    // The future completes although the pre-warm fails, and carries no error: the failure shows in
    // the log and in the report.
    Waiting::resultOf(engine->setKeepWarmForDictation(true));
    EXPECT_TRUE(engine->keepWarmForDictation()) << "the flag stays on";
    EXPECT_TRUE(SystemLogCapture::engineLines().contains(
        QStringLiteral("[SummarizationEngine] pre-warm failed: modelNotFound(\"Model directory missing at ") + modelDir + QStringLiteral("\")")));
    // Read before the request below, so that the single report can come only from the pre-warm.
    const auto reports = reported();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.first().second, (QVariantMap{{QStringLiteral("phase"), QStringLiteral("prewarm")}}));

    // The failed pre-warm doesn't block later requests; this one meets the missing folder itself
    // and hands the error to its caller.
    const SummarizationResult result = engine->generateNow(QStringLiteral("p"));
    ASSERT_TRUE(std::holds_alternative<SummarizationError>(result));
    EXPECT_EQ(std::get<SummarizationError>(result).kind, SummarizationError::Kind::modelNotFound);
}
