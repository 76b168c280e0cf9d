/*
 * Decides whether speech is recognised by the neural model on disk or by the fallback, and hands
 * out recognisers that follow that decision. The choice is made when a recogniser loads: decide()
 * has the model transcribe a clip of known text and accepts it if few enough words are wrong. The
 * result is kept until the model folder's signature changes, and the accepted model's weights are
 * shared by later recognisers. m_mutex serialises deciding and guards the model, while
 * m_decisionLock covers just the published result, so that asking for it never waits for a check.
 */
#include "Recording/Transcription/SpeechRecognizerChoice.h"

#include "Foundation/AppInfo.h"
#include "Foundation/AppLog.h"
#include "Foundation/UserDefaults.h"
#include "Platform/NeuralSpeech/NeuralSpeechRecognizer.h"
#include "Recording/Audio/WAVReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

void logTranscription(const QString &message, AppLog::Level level = AppLog::Level::Info)
{
    AppLog::log(AppLog::Category::transcription, message, level);
}

// Words for comparison, without case or punctuation. Apostrophes stay, so "Don't stop!" gives
// "don't" and "stop".
QStringList normalizedWords(const QString &text)
{
    static const QRegularExpression notWord(QStringLiteral("[^\\p{L}\\p{N}']+"));
    QString lowered = text.toLower();
    lowered.replace(notWord, QStringLiteral(" "));
    return lowered.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

std::optional<SpeechCheckClip> SpeechCheckClip::read(const QString &folder)
{
    QFile text(QDir(folder).filePath(QLatin1String(textFile)));
    if (!text.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The samples go to the model as they are, with no resampling or mixing down, so a clip in
    // another format is refused.
    const auto audio = WAVReader::read(QDir(folder).filePath(QLatin1String(audioFile)));
    if (!audio || audio->sampleRate != 16000 || audio->channels != 1 || audio->samples.empty())
        return std::nullopt;
    SpeechCheckClip clip;
    clip.text = QString::fromUtf8(text.readAll()).trimmed();
    clip.samples.reserve(audio->samples.size());
    // Scales 16-bit samples to -1 up to just under 1: 16384 becomes 0.5.
    for (std::int16_t s : audio->samples)
        clip.samples.push_back(float(s) / 32768.0f);
    // Without expected words the error rate could not grade anything, so such a clip counts as
    // absent.
    if (clip.text.isEmpty())
        return std::nullopt;
    return clip;
}

QString SpeechCheckClip::installedFolder()
{
    if (const auto configured = AppInfo::main().nonEmptyString(QStringLiteral("SpeechCheckClipFolder")))
        return *configured;
    return QFileInfo(AppInfo::locate(QCoreApplication::applicationDirPath())).path();
}

// Word-level edit distance divided by the number of expected words. "open the door" heard as "open
// door" lacks one word of three, about 0.33. Extra words count too, so the result can exceed 1.
double SpeechCheckClip::wordErrorRate(const QString &expected, const QString &heard)
{
    const QStringList a = normalizedWords(expected);
    const QStringList b = normalizedWords(heard);
    if (a.isEmpty())
        return b.isEmpty() ? 0.0 : 1.0;
    // One row of the distance table is enough: row[j] is the cost of turning the expected words so
    // far into the first j heard ones. For "open the door" against "open door" it goes 0 1 2, then
    // 1 0 1, 2 1 1 and 3 2 1; the last entry is the distance.
    std::vector<int> row(size_t(b.size()) + 1);
    for (size_t j = 0; j < row.size(); ++j)
        row[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int substitution = diagonal + (a[i - 1] == b[j - 1] ? 0 : 1);
            // Saves the previous row's value before it is overwritten; the next column needs it as
            // its diagonal.
            diagonal = row[size_t(j)];
            row[size_t(j)] = std::min({substitution, row[size_t(j)] + 1, row[size_t(j - 1)] + 1});
        }
    }
    return double(row.back()) / double(a.size());
}

// A recogniser that becomes the chosen one when it is loaded.
class SpeechRecognizerChoice::Chosen final : public StreamingSpeechRecognizer
{
public:
    // Shares ownership of the choice, so a recogniser can outlive whoever created the factory.
    Chosen(std::shared_ptr<SpeechRecognizerChoice> choice, Use use) : m_choice(std::move(choice)), m_use(use) {}

    // Builds and loads the new recogniser aside and stores it in m_inner only once it has loaded,
    // so after an error whatever was loaded before stays in use.
    std::optional<SpeechRecognizerError> loadModels(const QString &folder) override
    {
        // May run the whole self-check on the calling thread, or wait for one another thread has
        // begun.
        const Decision decision = m_choice->decide();
        std::unique_ptr<StreamingSpeechRecognizer> next;
        if (decision.neural) {
            // Deciding and fetching the pass lock separately, so a decision made in between may
            // have dropped the model. The pass is then empty and the fallback below takes over.
            if (auto pass = m_choice->passOverAcceptedModel()) {
                const auto options = m_use == Use::dictation ? NeuralStreamingRecognizer::Options::dictation()
                                                             : NeuralStreamingRecognizer::Options::live();
                // The loader ignores its path and returns the pass over weights already in memory,
                // so loading this recogniser does not read the model again. The partial recogniser
                // loads from `folder`, the caller's, not from the neural one.
                next = std::make_unique<NeuralStreamingRecognizer>(
                    [pass](const QString &) -> SpeechResult<NeuralStreamingRecognizer::Transcribe> { return pass; }, options,
                    partialRecognizer(folder));
                if (auto error = next->loadModels(decision.neuralFolder))
                    return error;
            }
        }
        if (!next) {
            next = m_choice->m_settings.makeFallback ? m_choice->m_settings.makeFallback(m_use) : nullptr;
            if (!next)
                return speechError(QStringLiteral("No speech recogniser is available."));
            if (auto error = next->loadModels(folder))
                return error;
        }
        m_inner = std::move(next);
        return std::nullopt;
    }
    std::optional<SpeechRecognizerError> append(std::span<const float> samples) override
    {
        return m_inner ? m_inner->append(samples) : notLoaded();
    }
    std::optional<SpeechRecognizerError> processBufferedAudio() override
    {
        return m_inner ? m_inner->processBufferedAudio() : notLoaded();
    }
    QString currentText() override { return m_inner ? m_inner->currentText() : QString(); }
    std::variant<QString, SpeechRecognizerError> finish() override
    {
        if (!m_inner)
            return *notLoaded();
        return m_inner->finish();
    }
    std::optional<SpeechRecognizerError> prepareFinish() override { return m_inner ? m_inner->prepareFinish() : notLoaded(); }
    std::optional<SpeechRecognizerError> resumeSpeech() override { return m_inner ? m_inner->resumeSpeech() : notLoaded(); }
    void reset() override
    {
        if (m_inner)
            m_inner->reset();
    }
    // Passes on the inner recognisers, not the wrappers. Does nothing unless the earlier one is
    // also a Chosen and both are loaded.
    void continueStreamOf(StreamingSpeechRecognizer &earlier, std::span<const float> missed) override
    {
        auto *other = dynamic_cast<Chosen *>(&earlier);
        if (m_inner && other && other->m_inner)
            m_inner->continueStreamOf(*other->m_inner, missed);
    }

private:
    // Live lines show pocketsphinx's words while someone speaks; the model
    // decodes each utterance once, at its end. None when it cannot load, and
    // none where no one sees the words before the line.
    std::unique_ptr<StreamingSpeechRecognizer> partialRecognizer(const QString &folder) const
    {
        if (m_use == Use::dictation || m_use == Use::recovery || !m_choice->m_settings.makeFallback)
            return nullptr;
        std::unique_ptr<StreamingSpeechRecognizer> partials = m_choice->m_settings.makeFallback(m_use);
        // loadModels() returns an error or nothing, so a true result means failure: the line then
        // goes without partial words, but the neural recogniser is still used.
        if (partials && partials->loadModels(folder))
            partials.reset();
        return partials;
    }

    static std::optional<SpeechRecognizerError> notLoaded() { return speechError(QStringLiteral("The speech model is not loaded.")); }

    std::shared_ptr<SpeechRecognizerChoice> m_choice;
    Use m_use;
    std::unique_ptr<StreamingSpeechRecognizer> m_inner;
};

// m_noticed is initialised from m_settings, so m_settings has to stay declared before it in the
// class.
SpeechRecognizerChoice::SpeechRecognizerChoice(Settings settings)
    : m_settings(std::move(settings))
    // Read once here: later the deciding worker keeps it, and the main
    // thread asks without touching the defaults.
    , m_noticed(m_settings.defaults ? m_settings.defaults->stringValue(QLatin1String(noticeKey)).valueOr(QString()) : QString())
{
}

StreamingSpeechRecognizerFactory SpeechRecognizerChoice::factory(Use use)
{
    // Needs the choice to be owned by a shared_ptr already. The factory then keeps it alive, and
    // creating a recogniser decides nothing until its models are loaded.
    std::shared_ptr<SpeechRecognizerChoice> self = shared_from_this();
    return [self, use]() -> std::unique_ptr<StreamingSpeechRecognizer> { return std::make_unique<Chosen>(self, use); };
}

// The decided name if the decision still fits the folder; the fallback's name if there is no model
// or this same one was turned down before, even in an earlier run; otherwise empty, as the outcome
// is not known yet.
QString SpeechRecognizerChoice::recognizerInUse() const
{
    // Never waits for a check under way: the main thread asks.
    const QString folder = m_settings.neuralFolder ? m_settings.neuralFolder() : QString();
    const QString signature = folder.isEmpty() ? QString() : folderSignature(folder);
    {
        std::lock_guard guard(m_decisionLock);
        if (m_decision && signature == m_signature)
            return m_decision->recognizer;
    }
    // toldSignature() takes m_decisionLock itself, which is why the block above ends first.
    return folder.isEmpty() || signature == toldSignature() ? m_settings.fallbackName : QString();
}

QString SpeechRecognizerChoice::toldSignature() const
{
    std::lock_guard guard(m_decisionLock);
    return m_noticed;
}

bool SpeechRecognizerChoice::rejectedBefore() const
{
    const QString folder = m_settings.neuralFolder ? m_settings.neuralFolder() : QString();
    return !folder.isEmpty() && folderSignature(folder) == toldSignature();
}

std::optional<SpeechRecognizerChoice::Decision> SpeechRecognizerChoice::lastDecision() const
{
    std::lock_guard guard(m_decisionLock);
    return m_decision;
}

// Path, then size and modification time of each file, with -1 and 0 for a missing one: a folder
// "/m" with a 10-byte config and no weights gives "/m:10:<time>:-1:0". When the weights arrive the
// signature changes and the model is checked afresh. Contents are not read.
QString SpeechRecognizerChoice::folderSignature(const QString &folder)
{
    // The downloaded files only: the quantised copy written at the first
    // load must not make the folder look new.
    QStringList parts{QDir::cleanPath(folder)};
    for (const char *name : {"config.json", "model.safetensors"}) {
        const QFileInfo info(QDir(folder).filePath(QLatin1String(name)));
        parts << QString::number(info.exists() ? info.size() : -1)
              << QString::number(info.exists() ? info.lastModified().toMSecsSinceEpoch() : 0);
    }
    return parts.join(QLatin1Char(':'));
}

// One caller at a time: others wait on m_mutex and then find the finished decision. m_decisionLock
// is taken inside m_mutex, never the other way round; keep that order, or two threads could block
// each other.
SpeechRecognizerChoice::Decision SpeechRecognizerChoice::decide()
{
    std::lock_guard guard(m_mutex);
    const QString folder = m_settings.neuralFolder ? m_settings.neuralFolder() : QString();
    const QString signature = folder.isEmpty() ? QString() : folderSignature(folder);
    // Read without m_decisionLock, which is enough here because both fields are written only
    // below, under m_mutex.
    if (m_decision && signature == m_signature)
        return *m_decision;

    // Let go before the new check, so that a folder that fails or has gone leaves no older model
    // for passOverAcceptedModel() to hand out.
    m_model.reset();
    Decision decision;
    if (folder.isEmpty()) {
        decision.reason = QStringLiteral("no neural speech model on disk");
    } else {
        logTranscription(QStringLiteral("neural speech model found at %1 — running its self-check").arg(folder));
        decision = check(folder);
    }
    decision.recognizer = decision.neural ? m_settings.neuralName : m_settings.fallbackName;
    {
        // Decision and signature change together, so a reader never matches the new signature to
        // the old decision.
        std::lock_guard published(m_decisionLock);
        m_decision = decision;
        m_signature = signature;
    }
    // Called with m_mutex still held but m_decisionLock free: the handler can ask
    // recognizerInUse() or lastDecision(), but must not wait for another decide().
    if (m_settings.decided)
        m_settings.decided(decision);

    if (decision.neural) {
        logTranscription(QStringLiteral("speech recogniser: %1 (self-check passed, word error rate %2)")
                             .arg(decision.recognizer)
                             .arg(decision.wordErrorRate, 0, 'f', 2));
        return decision;
    }
    logTranscription(QStringLiteral("speech recogniser: %1 — %2").arg(decision.recognizer, decision.reason),
                     folder.isEmpty() ? AppLog::Level::Info : AppLog::Level::Error);
    if (folder.isEmpty())
        return decision; // nothing to tell: the model simply has not arrived
    // A model that is there but fails: told once per model, not per launch.
    if (toldSignature() != signature) {
        if (m_settings.defaults)
            m_settings.defaults->setString(QLatin1String(noticeKey), signature);
        {
            // The copy in memory lets recognizerInUse() and rejectedBefore() see the rejection at
            // once, and works without any stored defaults.
            std::lock_guard published(m_decisionLock);
            m_noticed = signature;
        }
        if (m_settings.notifyFallback)
            // Short enough for a toast; the reason is in the log line above.
            m_settings.notifyFallback(QStringLiteral("Neural speech model not used"),
                                      QStringLiteral("It failed its check. See Settings › Models."));
    }
    return decision;
}

// Each early return leaves `neural` false with a reason for the log; m_model is set only after
// every step has passed. Expects m_mutex to be held, as decide() does.
SpeechRecognizerChoice::Decision SpeechRecognizerChoice::check(const QString &folder)
{
    Decision decision;
    decision.neuralFolder = folder;
    // Looked for first, since without a clip there is no point in loading the model.
    const std::optional<SpeechCheckClip> clip = m_settings.checkClip ? m_settings.checkClip() : std::nullopt;
    if (!clip) {
        decision.reason = QStringLiteral("the check clip is not installed");
        return decision;
    }
    auto loaded = TdtModel::load(folder, TdtModel::makePool(std::max(1, m_settings.threads)));
    if (auto *error = std::get_if<SpeechRecognizerError>(&loaded)) {
        decision.reason = QStringLiteral("it does not load (%1)").arg(error->description);
        return decision;
    }
    std::shared_ptr<TdtModel> model = std::get<std::shared_ptr<TdtModel>>(std::move(loaded));
    const NeuralSpeechRecognizer recognizer(model);
    auto heard = recognizer.transcribe(clip->samples);
    if (auto *error = std::get_if<SpeechRecognizerError>(&heard)) {
        decision.reason = QStringLiteral("it could not transcribe the check clip (%1)").arg(error->description);
        return decision;
    }
    const QString text = std::get<SpeechTranscript>(heard).text.trimmed();
    decision.wordErrorRate = SpeechCheckClip::wordErrorRate(clip->text, text);
    // A rate exactly at the limit still passes.
    if (decision.wordErrorRate > m_settings.maxWordErrorRate) {
        // Capped at 100 %, because extra words can push the rate above 1: 1.5 is shown as 100,
        // 0.333 as 33.
        decision.reason = QStringLiteral("it heard the check clip as \u201c%1\u201d, %2 % of its words wrong")
                              .arg(text.left(120))
                              .arg(int(std::lround(std::min(decision.wordErrorRate, 1.0) * 100)));
        return decision;
    }
    decision.neural = true;
    m_model = std::move(model);
    return decision;
}

// Empty when no model is accepted, which the caller must test before use. Waits on m_mutex while a
// check is running.
NeuralStreamingRecognizer::Transcribe SpeechRecognizerChoice::passOverAcceptedModel() const
{
    std::lock_guard guard(m_mutex);
    if (!m_model)
        return {};
    // Each recogniser its own frontend and encoder state over the shared weights.
    auto recognizer = std::make_shared<NeuralSpeechRecognizer>(m_model);
    // The function owns its recogniser through the shared pointer, so copies of one pass use the
    // same recogniser, while each call here makes a new one.
    return [recognizer](std::span<const float> samples) { return recognizer->transcribe(samples); };
}
