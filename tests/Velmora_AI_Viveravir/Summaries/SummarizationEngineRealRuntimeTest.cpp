// The engine over the real language-model runtime and a tiny generated 4-bit
// model, in the summary model's folder with the catalog's files.
#include "EngineLogs.h"
#include "ModelCatalog/ModelCatalog.h"
#include "ModelCatalog/ModelFolders.h"
#include "Platform/LanguageModel/LocalLanguageModelRuntime.h"
#include "Platform/LanguageModel/MatrixKernels.h"
#include "Summaries/SummarizationEngine.h"
#include "Velmora_AI_Viveravir/Platform/LanguageModel/TinyModel.h"
#include "support/TempDir.h"
#include "support/Waiting.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSemaphore>
#include <gtest/gtest.h>

namespace {

// The real runtime with its loads counted (and held until the test lets them
// go, when asked) and the last container it made watched.
class ObservedRuntime : public LanguageModelRuntime
{
public:
    // Counts the load before blocking on the gate, so a test that sees the count rise knows a load
    // has reached this point while it is held. The container is watched through a weak pointer,
    // because a shared one here would keep the model alive and hide whether the engine let go of
    // it.
    std::variant<std::shared_ptr<LanguageModelContainer>, LanguageModelError> load(const QString &folder) override
    {
        ++loads;
        if (holdLoads)
            gate.acquire();
        auto result = real.load(folder);
        // get_if gives null when the load returned an error, so a failed load leaves the
        // previously watched container in place.
        if (const auto *container = std::get_if<std::shared_ptr<LanguageModelContainer>>(&result)) {
            std::lock_guard guard(mutex);
            lastContainer = *container;
        }
        return result;
    }

    void releaseCachedMemory() override
    {
        ++releases;
        real.releaseCachedMemory();
    }

    std::weak_ptr<LanguageModelContainer> watchedContainer()
    {
        std::lock_guard guard(mutex);
        return lastContainer;
    }

    LocalLanguageModelRuntime real{LocalLanguageModelRuntime::Options{2, {}}};
    std::atomic<int> loads{0};
    std::atomic<int> releases{0};
    std::atomic<bool> holdLoads{false};
    QSemaphore gate;

private:
    std::mutex mutex;
    std::weak_ptr<LanguageModelContainer> lastContainer;
};

// Multiplies the tensor's elements in place; each takes two bytes, hence size() / 2 of them. The
// assertion leaves just this function, so on a wrong dtype the tensor stays unscaled and the
// caller goes on.
void scale(TinyModel::Tensor &tensor, float factor)
{
    ASSERT_EQ(tensor.dtype, "BF16");
    auto *values = reinterpret_cast<uint16_t *>(tensor.bytes.data());
    for (qsizetype i = 0; i < tensor.bytes.size() / 2; ++i)
        values[i] = floatToBfloat16(bfloat16ToFloat(values[i]) * factor);
}

// Gives each test its own complete model folder and one observed runtime, which the engines it
// makes share, so counts add up across them. The log capture is a member, so it is already
// collecting when the test makes its engine.
class SummarizationEngineRealRuntimeTest : public TempDirTest
{
protected:
    // The folder's path is worked out by ModelFolders from the catalog, so the folder name that
    // appears in error texts follows the catalog too.
    void SetUp() override
    {
        TempDirTest::SetUp();
        const ModelFolders folders(tempFile(QStringLiteral("models")), ModelCatalog::shippedCatalog(QUrl()));
        modelDir = folders.engineModelFolder(ModelEngine::summary);
        writeModelFolder();
    }

    // Exactly the catalog's files: the generator's where it makes them, an
    // index mapping every tensor to the single weights file as the model's
    // repository has it, and stand-ins for the rest (the runtime reads none).
    void writeModelFolder()
    {
        TinyModel::Spec spec;
        spec.format = TinyModel::Format::Q4;
        auto tensors = TinyModel::weights(spec);
        // Logits 2^20 times larger (exact in bfloat16): at the engine's
        // temperature every token but the likeliest then has no chance, so
        // the sampled reply is the greedy one.
        scale(tensors.at("model.norm.weight"), 1 << 20);
        // Kept as a member so that a test can write a shortened copy of the same bytes later.
        weights = TinyModel::safetensorsBytes(tensors);

        QJsonObject weightMap;
        for (const auto &entry : tensors)
            weightMap[QString::fromStdString(entry.first)] = QStringLiteral("model.safetensors");
        const QHash<QString, QByteArray> made{
            {QStringLiteral("model.safetensors"), weights},
            {QStringLiteral("model.safetensors.index.json"),
             QJsonDocument(QJsonObject{{QStringLiteral("metadata"), QJsonObject{{QStringLiteral("total_size"), double(weights.size())}}}, {QStringLiteral("weight_map"), weightMap}}).toJson()},
            {QStringLiteral("config.json"), QJsonDocument(TinyModel::config(spec)).toJson()},
            {QStringLiteral("tokenizer.json"), TinyModel::tokenizerJson()},
            {QStringLiteral("tokenizer_config.json"), TinyModel::chatMLTokenizerConfig()},
        };
        // Starts from an empty folder, so that calling this again undoes whatever a test removed
        // or overwrote.
        QDir(modelDir).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(modelDir));
        for (const QString &name : ModelCatalog::summaryModelEntry(QUrl()).files) {
            QFile file(QDir(modelDir).filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
            // A catalog file without generated content gets an empty JSON object if its name ends
            // in .json, which still parses, and a single newline otherwise.
            file.write(made.value(name, name.endsWith(QStringLiteral(".json")) ? QByteArray("{}\n") : QByteArray("\n")));
        }
    }

    // Reports are dropped here: these tests judge the engine by its results, its state and its log
    // lines.
    std::unique_ptr<SummarizationEngine> makeEngine()
    {
        return std::make_unique<SummarizationEngine>(modelDir, runtime, [](const ReportedError &, AppLog::Category, const QVariantMap &) {});
    }

    // The runtime's own greedy reply to the prompt as one user message.
    QString greedyReply(const QString &prompt)
    {
        // A separate runtime, so that working out the expected text doesn't raise the load count
        // of the observed one or replace its watched container.
        LocalLanguageModelRuntime reference(LocalLanguageModelRuntime::Options{2, {}});
        auto container = std::get<std::shared_ptr<LanguageModelContainer>>(reference.load(modelDir));
        GenerationParameters greedy;
        greedy.temperature = 0;
        // std::get throws if the variant holds an error, so a failed reference run can't pass for
        // an empty reply.
        return std::get<QString>(container->respond({ChatMessage{ChatMessage::Role::User, prompt}}, greedy));
    }

    // Records a failure that doesn't end the test, since a fatal assertion can't be used in a
    // function that returns a value. The empty string lets the remaining checks run.
    static QString replyOf(const SummarizationResult &result)
    {
        if (const auto *error = std::get_if<SummarizationError>(&result)) {
            ADD_FAILURE() << error->localizedDescription().toStdString();
            return {};
        }
        return std::get<QString>(result);
    }

    QString modelDir;
    QByteArray weights;
    std::shared_ptr<ObservedRuntime> runtime = std::make_shared<ObservedRuntime>();
    SystemLogCapture capture;
};

const QString kFirstPrompt = QStringLiteral("Summarize: Ana ships the release on Friday; Ben writes the notes.");
const QString kSecondPrompt = QStringLiteral("Clean up: um so we uh meet at ten.");

TEST_F(SummarizationEngineRealRuntimeTest, ConcurrentRequestsShareOneLoadAndGetTheModelsReply)
{
    auto engine = makeEngine();
    // Taken before the requests, because the application log is shared by the whole process and
    // may hold lines of earlier tests.
    const QUuid logged = lastAppLogEntry();
    // Has to be set before the first request: while the load is stuck at the gate the model isn't
    // loaded, so the second request is made with that load still pending.
    runtime->holdLoads = true;
    QFuture<SummarizationResult> first = engine->generate(kFirstPrompt);
    QFuture<SummarizationResult> second = engine->generate(kSecondPrompt);
    const bool bothIn = Waiting::until([&] { return runtime->loads.load() > 0 && engine->isLoading(); });
    // One permit lets one load through; a second load would stay blocked at the gate.
    runtime->gate.release(1); // before any failure, so that the engine can wind down
    ASSERT_TRUE(bothIn) << "the first load never started";
    Waiting::resultOf(first);
    Waiting::resultOf(second);

    EXPECT_EQ(runtime->loads.load(), 1);
    EXPECT_TRUE(engine->isLoaded());
    EXPECT_FALSE(engine->isLoading());
    const QString reply = replyOf(first.result());
    EXPECT_FALSE(reply.isEmpty());
    EXPECT_EQ(reply, greedyReply(kFirstPrompt));
    EXPECT_EQ(replyOf(second.result()), greedyReply(kSecondPrompt));

    const QStringList lines = SystemLogCapture::engineLines();
    EXPECT_EQ(lines.filter(QStringLiteral("[SummarizationEngine] loading model from ") + modelDir).size(), 1);
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral(R"(^\[SummarizationEngine\] load done in \d+\.\d\ds$)"))).size(), 1);
    // Expecting one match relies on the two replies having different lengths: were both 40
    // characters long, for example, both lines would match. Changing the prompts or the tiny model
    // can upset this.
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^\\[SummarizationEngine\\] generated ") + QString::number(reply.size())
                                              + QStringLiteral(R"( chars in \d+\.\d\ds$)"))).size(), 1);
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral(R"(^\[SummarizationEngine\] generated \d+ chars in \d+\.\d\ds$)"))).size(), 2);
    const QStringList appLog = summarizationLog(logged);
    // The application log gives seconds with one decimal, where the system log lines above have
    // two.
    EXPECT_EQ(appLog.filter(QRegularExpression(QStringLiteral(R"(^summary model loaded in \d+\.\ds$)"))).size(), 1);
    EXPECT_EQ(appLog.filter(QRegularExpression(QStringLiteral("^generated ") + QString::number(reply.size()) + QStringLiteral(R"( chars in \d+\.\ds$)"))).size(), 1);
}

TEST_F(SummarizationEngineRealRuntimeTest, UnloadFreesTheContainerAndTheNextRequestLoadsAgain)
{
    auto engine = makeEngine();
    const QString reply = replyOf(engine->generateNow(kFirstPrompt));
    // A weak pointer, so the test itself doesn't hold the model. It is still valid at first
    // because the engine keeps the container after the reply.
    const std::weak_ptr<LanguageModelContainer> container = runtime->watchedContainer();
    EXPECT_FALSE(container.expired());

    engine->unloadUnlessKeptWarmNow();
    EXPECT_TRUE(container.expired()) << "nothing else holds the model";
    EXPECT_FALSE(engine->isLoaded());
    EXPECT_EQ(runtime->releases.load(), 1);
    EXPECT_TRUE(SystemLogCapture::engineLines().contains(QStringLiteral("[SummarizationEngine] unloaded")));
    EXPECT_TRUE(summarizationLog().contains(QStringLiteral("summary model unloaded")));

    // The same text again shows that the reload gives a working model; the scaled logits make the
    // reply repeatable.
    EXPECT_EQ(replyOf(engine->generateNow(kFirstPrompt)), reply);
    EXPECT_EQ(runtime->loads.load(), 2);
}

TEST_F(SummarizationEngineRealRuntimeTest, TruncatedWeightsFailWithTheRuntimesDescription)
{
    QFile file(QDir(modelDir).filePath(QStringLiteral("model.safetensors")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Opening with WriteOnly has emptied the file, and all but the last 100 bytes go back in.
    // Tensor data sits at the end of a safetensors file, so the header now promises more than the
    // file holds.
    file.write(weights.left(weights.size() - 100));
    // Closed before loading, so that buffered bytes reach the disk and the runtime sees the
    // shortened file.
    file.close();
    // The expected wording comes from the runtime itself on the same folder. The test thus fixes
    // the engine's prefix and that the description is passed on, not the runtime's own phrasing.
    const auto runtimeError = std::get<LanguageModelError>(LocalLanguageModelRuntime().load(modelDir));
    ASSERT_EQ(runtimeError.kind, LanguageModelError::Kind::InvalidModel);

    auto engine = makeEngine();
    const SummarizationResult result = engine->generateNow(kFirstPrompt);
    ASSERT_TRUE(std::holds_alternative<SummarizationError>(result));
    EXPECT_EQ(std::get<SummarizationError>(result).localizedDescription(),
              QStringLiteral("Couldn't load summary model: ") + runtimeError.localizedDescription());
    EXPECT_FALSE(engine->isLoaded());
    EXPECT_FALSE(engine->isLoading());
}

// Each file of the catalog is either one the engine's check asks for, or one
// the runtime loads without: never a folder that passes the check and then
// lacks a file the runtime needs.
TEST_F(SummarizationEngineRealRuntimeTest, TheCatalogsFilesAreTheOnesTheEngineChecksAndTheRuntimeNeeds)
{
    // The names whose absence must stop the engine before it loads. Any other file in the catalog
    // has to be one the runtime can do without, so adding a file to the catalog or to the engine's
    // check may need a change here.
    const QStringList checked{QStringLiteral("model.safetensors"), QStringLiteral("config.json"), QStringLiteral("tokenizer.json"), QStringLiteral("tokenizer_config.json")};
    const QString folderName = QFileInfo(modelDir).fileName();
    const QStringList files = ModelCatalog::summaryModelEntry(QUrl()).files;
    for (const QString &name : checked)
        EXPECT_TRUE(files.contains(name)) << name.toStdString();
    for (const QString &name : files) {
        // Rebuilt in each round, so that exactly one file is missing at a time.
        writeModelFolder();
        ASSERT_TRUE(QFile::remove(QDir(modelDir).filePath(name)));
        // A new engine per round, so that a model loaded in an earlier round can't hide the
        // missing file.
        const std::optional<SummarizationError> error = makeEngine()->loadIfNeeded();
        if (checked.contains(name)) {
            ASSERT_TRUE(error) << name.toStdString();
            EXPECT_EQ(error->localizedDescription(), QStringLiteral("Summary model files missing: Missing ") + name + QStringLiteral(" in ") + folderName);
        } else {
            // The streamed text is evaluated only when the expectation fails, that is when there
            // is an error to dereference.
            EXPECT_FALSE(error) << name.toStdString() << ": " << error->localizedDescription().toStdString();
        }
    }
}

} // namespace
