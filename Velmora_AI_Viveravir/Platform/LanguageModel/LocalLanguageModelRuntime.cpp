/*
 * Loads a model folder into a container and runs chat turns on it. Loading goes through the
 * configuration, weights, tokenizer, chat template and stop tokens in that order, and the first
 * required step that fails ends it with its error. A turn renders the messages to one prompt
 * string, encodes it, generates token ids and decodes them back to text. Each turn holds the
 * container's mutex and builds its own session, so nothing but the loaded model, tokenizer,
 * template and stop set carries over from one turn to the next.
 */
#include "LocalLanguageModelRuntime.h"
#include "Foundation/ModelMemory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <random>

namespace {

LanguageModelError missing(const QString &what)
{
    return languageModelError(LanguageModelError::Kind::MissingFile, what);
}

// An absent file gives MissingFile, while one that cannot be opened or does not hold a JSON object
// gives InvalidModel. A caller that treats the file as optional can ignore both by looking only
// for the object.
LanguageModelResult<QJsonObject> readJsonObject(const QDir &dir, const QString &name)
{
    QFile file(dir.filePath(name));
    if (!file.exists())
        return missing(QStringLiteral("The model folder has no %1.").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        return languageModelError(LanguageModelError::Kind::InvalidModel, QStringLiteral("%1 cannot be read.").arg(name));
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return languageModelError(LanguageModelError::Kind::InvalidModel, QStringLiteral("%1 is not a JSON object.").arg(name));
    return document.object();
}

// A token named in tokenizer_config.json: a string or an added-token object.
QString tokenText(const QJsonValue &value)
{
    // A value that is neither an object nor a string, such as null or an absent key, yields an
    // empty string and not an error.
    if (value.isObject())
        return value.toObject().value(QLatin1String("content")).toString();
    return value.toString();
}

// Takes the ids in either form the value may have, one number or an array of numbers; entries that
// are not numbers are skipped. The set merges ids that other sources have already named.
void addIds(std::set<int> &ids, const QJsonValue &value)
{
    if (value.isDouble())
        ids.insert(value.toInt());
    // toArray() gives an empty array for a single number, so the loop adds nothing after the
    // branch above has run.
    for (const QJsonValue &v : value.toArray())
        if (v.isDouble())
            ids.insert(v.toInt());
}

// A positive request is used as it stands, even above the core count. Otherwise one core is left
// free: 8 available cores give 7 threads, and a single core still gives 1.
int threadsFor(int requested)
{
    return requested > 0 ? requested : std::max(1, ThreadPool::availableCores() - 1);
}

} // namespace

LocalLanguageModelContainer::LocalLanguageModelContainer(std::shared_ptr<TransformerModel> model,
                                                         std::shared_ptr<BpeTokenizer> tokenizer,
                                                         ChatTemplate chatTemplate, std::set<int> stopTokens,
                                                         std::function<QDate()> today)
    : m_model(std::move(model))
    , m_tokenizer(std::move(tokenizer))
    , m_template(std::move(chatTemplate))
    , m_stopTokens(std::move(stopTokens))
    , m_today(std::move(today))
{
}

QString LocalLanguageModelContainer::renderPrompt(const QList<ChatMessage> &messages) const
{
    // The date is asked for on each render, so a container kept loaded past midnight puts the new
    // day in its next prompt. An empty m_today falls back to the local date.
    return m_template.render(messages, m_today ? m_today() : QDate::currentDate());
}

std::variant<QString, LanguageModelError> LocalLanguageModelContainer::respond(const QList<ChatMessage> &messages,
                                                                               const GenerationParameters &parameters,
                                                                               const CancellationToken *cancel)
{
    if (messages.isEmpty())
        return languageModelError(LanguageModelError::Kind::GenerationFailed, QStringLiteral("There is no message to answer."));
    const std::vector<int> prompt = m_tokenizer->encode(renderPrompt(messages));
    auto reply = generate(prompt, parameters, cancel);
    if (auto *error = std::get_if<LanguageModelError>(&reply))
        return *error;
    return m_tokenizer->decode(std::get<std::vector<int>>(reply), true);
}

// Feeds the prompt in chunks, then alternates between sampling a token and running the model on
// it. The loop ends at a stop token, at maxNewTokens or when the context is full. A cancelled or
// failed turn returns only the error; the tokens sampled so far are dropped.
std::variant<std::vector<int>, LanguageModelError> LocalLanguageModelContainer::generate(const std::vector<int> &prompt,
                                                                                         const GenerationParameters &parameters,
                                                                                         const CancellationToken *cancel)
{
    // A null token means the turn cannot be cancelled. The lambda keeps the bare pointer, so the
    // token has to outlive this call.
    const std::function<bool()> cancelled = [cancel] { return cancel && cancel->isCancelled(); };
    const LanguageModelError cancelledError =
        languageModelError(LanguageModelError::Kind::Cancelled, QStringLiteral("The reply was cancelled."));
    if (prompt.empty())
        return languageModelError(LanguageModelError::Kind::GenerationFailed, QStringLiteral("The prompt is empty."));
    // Held until the reply is finished, so a second caller waits here for a whole turn. That is
    // why cancellation is checked again right after: the caller may have given up while waiting.
    std::lock_guard<std::mutex> turn(m_turnMutex);
    if (cancelled())
        return cancelledError;

    // The smaller of the model's limit and a positive maxKVSize. With 32768 positions and a
    // maxKVSize of 4096 the context is 4096; zero or a negative size leaves the model's limit.
    int context = m_model->config().maxPositions;
    if (parameters.maxKVSize && *parameters.maxKVSize > 0)
        context = std::min(context, *parameters.maxKVSize);
    // A prompt that exactly fills the context is refused too, since no position would be left for
    // the reply: with a context of 4096, at most 4095 prompt tokens pass.
    if (int(prompt.size()) >= context)
        return languageModelError(LanguageModelError::Kind::GenerationFailed,
                                  QStringLiteral("The prompt of %1 tokens does not fit the model's context of %2 tokens.")
                                      .arg(prompt.size())
                                      .arg(context));

    auto session = m_model->newSession();
    std::vector<float> logits;
    // A prompt of 1300 tokens with the default step of 512 goes in as chunks of 512, 512 and 276.
    const int step = parameters.prefillStepSize > 0 ? parameters.prefillStepSize : 512;
    for (size_t offset = 0; offset < prompt.size(); offset += size_t(step)) {
        if (cancelled())
            return cancelledError;
        const int n = int(std::min(prompt.size() - offset, size_t(step)));
        // The chunks share one session, so they must go in prompt order. The logits left after the
        // last chunk are what the first reply token is sampled from.
        if (auto error = m_model->forward(*session, prompt.data() + offset, n, logits, false, cancelled))
            return *error;
    }

    // random_device yields 32 bits a call, so two draws fill the low and high halves of the seed.
    const quint64 seed = parameters.seed ? *parameters.seed : std::random_device{}() ^ (quint64(std::random_device{}()) << 32);
    TokenSampler sampler(parameters, seed);
    // The sampler is given the prompt and the reply together, while the returned reply starts
    // empty.
    std::vector<int> history = prompt, reply;
    while (int(reply.size()) < parameters.maxNewTokens) {
        const int token = sampler.next(logits, history);
        // Checked before the token is stored, so a stop token never becomes part of the reply.
        if (m_stopTokens.count(token))
            break;
        reply.push_back(token);
        history.push_back(token);
        // Leaves before the forward pass, because its logits would not be sampled again. This also
        // keeps the session from growing beyond the context.
        if (int(reply.size()) >= parameters.maxNewTokens || session->position() >= context)
            break;
        if (cancelled())
            return cancelledError;
        if (auto error = m_model->forward(*session, &token, 1, logits))
            return *error;
    }
    return reply;
}

LocalLanguageModelRuntime::LocalLanguageModelRuntime()
    : LocalLanguageModelRuntime(Options{})
{
}

LocalLanguageModelRuntime::LocalLanguageModelRuntime(Options options)
    : m_options(std::move(options))
{
}

std::variant<std::shared_ptr<LanguageModelContainer>, LanguageModelError> LocalLanguageModelRuntime::load(const QString &modelFolder)
{
    auto result = loadLocal(modelFolder);
    if (auto *error = std::get_if<LanguageModelError>(&result))
        return *error;
    return std::shared_ptr<LanguageModelContainer>(std::get<std::shared_ptr<LocalLanguageModelContainer>>(result));
}

std::variant<std::shared_ptr<LocalLanguageModelContainer>, LanguageModelError>
LocalLanguageModelRuntime::loadLocal(const QString &modelFolder)
{
    const QDir dir(modelFolder);
    if (!QFileInfo(modelFolder).isDir())
        return missing(QStringLiteral("The model folder %1 does not exist.").arg(modelFolder));

    auto configJson = readJsonObject(dir, QStringLiteral("config.json"));
    if (auto *error = errorOf(configJson))
        return *error;
    auto config = TransformerConfig::fromJson(std::get<QJsonObject>(configJson));
    if (auto *error = errorOf(config))
        return *error;

    // The weights first: they bound the vocabulary the tokenizer may name.
    auto model = TransformerModel::load(modelFolder, std::get<TransformerConfig>(config),
                                        TransformerModel::makePool(threadsFor(m_options.threads)));
    if (auto *error = errorOf(model))
        return *error;

    QFile tokenizerFile(dir.filePath(QStringLiteral("tokenizer.json")));
    if (!tokenizerFile.exists())
        return missing(QStringLiteral("The model folder has no tokenizer.json."));
    if (!tokenizerFile.open(QIODevice::ReadOnly))
        return languageModelError(LanguageModelError::Kind::InvalidModel, QStringLiteral("tokenizer.json cannot be read."));
    auto tokenizer = BpeTokenizer::fromJson(tokenizerFile.readAll(), std::get<TransformerConfig>(config).vocabSize);
    if (auto *error = errorOf(tokenizer))
        return *error;
    const auto bpe = std::get<std::shared_ptr<BpeTokenizer>>(tokenizer);

    // Required, unlike generation_config.json below: its absence fails the load.
    auto tokenizerConfig = readJsonObject(dir, QStringLiteral("tokenizer_config.json"));
    if (auto *error = errorOf(tokenizerConfig))
        return *error;
    const QJsonObject &tc = std::get<QJsonObject>(tokenizerConfig);
    // The template: in tokenizer_config.json (a string, or named templates of
    // which "default" is the chat one) or, in newer folders, chat_template.jinja.
    QString templateSource;
    const QJsonValue templateValue = tc.value(QLatin1String("chat_template"));
    if (templateValue.isString()) {
        templateSource = templateValue.toString();
    } else if (templateValue.isArray()) {
        // A list without a "default" entry leaves the source empty, so the separate template file
        // is tried next.
        for (const QJsonValue &named : templateValue.toArray())
            if (named.toObject().value(QLatin1String("name")).toString() == QLatin1String("default"))
                templateSource = named.toObject().value(QLatin1String("template")).toString();
    }
    if (templateSource.isEmpty()) {
        QFile jinja(dir.filePath(QStringLiteral("chat_template.jinja")));
        if (jinja.open(QIODevice::ReadOnly))
            templateSource = QString::fromUtf8(jinja.readAll());
    }
    if (templateSource.isEmpty())
        return languageModelError(LanguageModelError::Kind::UnsupportedModel, QStringLiteral("The model has no chat template."));
    auto chatTemplate = ChatTemplate::recognise(templateSource, tokenText(tc.value(QLatin1String("bos_token"))));
    if (auto *error = errorOf(chatTemplate))
        return *error;

    // Stop at the model's end-of-sequence tokens and the families' end-of-turn tokens.
    std::set<int> stops;
    for (int id : std::get<TransformerConfig>(config).eosTokenIds)
        stops.insert(id);
    // Optional: when the file is absent or unusable the error is ignored and the other sources
    // supply the stop tokens.
    auto generationConfig = readJsonObject(dir, QStringLiteral("generation_config.json"));
    if (auto *gc = std::get_if<QJsonObject>(&generationConfig))
        addIds(stops, gc->value(QLatin1String("eos_token_id")));
    if (const auto id = bpe->tokenId(tokenText(tc.value(QLatin1String("eos_token")))))
        stops.insert(*id);
    // A name counts only if the vocabulary has it and marks it special, so a token that merely has
    // the same text as ordinary vocabulary does not end replies.
    for (const char *name : {"<|im_end|>", "<|endoftext|>", "<|eot_id|>", "<|end_of_text|>", "<|eom_id|>"})
        if (const auto id = bpe->tokenId(QString::fromLatin1(name)); id && bpe->isSpecial(*id))
            stops.insert(*id);

    return std::make_shared<LocalLanguageModelContainer>(std::get<std::shared_ptr<TransformerModel>>(model), bpe,
                                                         std::get<ChatTemplate>(chatTemplate), std::move(stops),
                                                         m_options.today);
}

void LocalLanguageModelRuntime::releaseCachedMemory()
{
    // Sessions and scratch are freed with their turn; hand the freed heap back
    // to the system as well.
    returnFreedHeapMemory();
}
