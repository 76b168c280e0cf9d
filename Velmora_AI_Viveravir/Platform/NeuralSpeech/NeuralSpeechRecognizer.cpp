/*
 * Turns buffered speech samples into text with word times, each pass running over the whole buffer
 * rather than just the new part. Samples collect in append(); processBufferedAudio() hands them
 * all to transcribe(), which goes from mel features through the encoder and a greedy search to
 * words. finish() runs that same pass if audio is still unheard and returns the text, but leaves
 * the buffer in place, so reset() has to come before the next utterance.
 */
#include "NeuralSpeechRecognizer.h"

#include "TdtDecoder.h"

#include <cmath>

namespace {

SpeechRecognizerError tooLong()
{
    return speechError(QStringLiteral("The utterance is longer than %1 minutes, the most the recogniser takes at once.")
                           .arg(NeuralSpeechRecognizer::kMaxUtteranceSeconds / 60));
}

} // namespace

NeuralSpeechRecognizer::NeuralSpeechRecognizer() : NeuralSpeechRecognizer(Options{}) {}

NeuralSpeechRecognizer::NeuralSpeechRecognizer(Options options)
    : m_options(options), m_pool(TdtModel::makePool(options.threads))
{
}

// The frontend and encoder read m_model, so it must stay declared before them in the class. m_pool
// stays null here; the model's own pool is used.
NeuralSpeechRecognizer::NeuralSpeechRecognizer(std::shared_ptr<TdtModel> model)
    : m_model(std::move(model))
    , m_frontend(std::make_unique<MelFrontend>(m_model->config(), &m_model->pool()))
    , m_encoder(std::make_unique<ConformerEncoder>(m_model))
{
}

std::optional<SpeechRecognizerError> NeuralSpeechRecognizer::loadModels(const QString &folder)
{
    if (!m_pool)
        m_pool = TdtModel::makePool(m_options.threads);
    auto loaded = TdtModel::load(folder, m_pool, m_options.load);
    // A failed load returns before the model, buffer or transcript is touched.
    if (auto *error = std::get_if<SpeechRecognizerError>(&loaded))
        return *error;
    m_model = std::get<std::shared_ptr<TdtModel>>(std::move(loaded));
    m_frontend = std::make_unique<MelFrontend>(m_model->config(), &m_model->pool());
    m_encoder = std::make_unique<ConformerEncoder>(m_model);
    reset();
    return std::nullopt;
}

std::optional<SpeechRecognizerError> NeuralSpeechRecognizer::append(std::span<const float> samples)
{
    if (!m_model)
        return speechError(QStringLiteral("The speech model is not loaded."));
    // At 16 kHz the limit is 300 * 16000 = 4,800,000 samples. A chunk that would pass it is
    // refused whole, and the buffer keeps what it had.
    if (m_audio.size() + samples.size() > size_t(kMaxUtteranceSeconds) * size_t(m_model->config().sampleRate))
        return tooLong();
    m_audio.insert(m_audio.end(), samples.begin(), samples.end());
    return std::nullopt;
}

SpeechResult<SpeechTranscript> NeuralSpeechRecognizer::transcribe(std::span<const float> samples) const
{
    if (!m_model)
        return speechError(QStringLiteral("The speech model is not loaded."));
    if (samples.size() > size_t(kMaxUtteranceSeconds) * size_t(m_model->config().sampleRate))
        return tooLong();
    // One NaN would spread through the per-feature normalisation into every frame.
    for (float s : samples)
        if (!std::isfinite(s))
            return speechError(QStringLiteral("The audio holds a sample that is not a finite number."));
    const FrameMatrix mel = m_frontend->compute(samples);
    const FrameMatrix encoded = m_encoder->encode(mel);
    TdtJointScorer scorer(m_model, encoded);
    const TdtModelConfig &c = m_model->config();
    const auto steps = greedyTdtSearch(scorer, {c.tokenOutputs(), c.durations, c.maxSymbolsPerFrame});
    return assembleTranscript(steps, c.vocabulary, c.frameSeconds());
}

std::optional<SpeechRecognizerError> NeuralSpeechRecognizer::processBufferedAudio()
{
    if (!m_model)
        return speechError(QStringLiteral("The speech model is not loaded."));
    // Also covers an empty buffer after a reset: 0 == 0, and the text stays empty.
    if (m_processedSamples == m_audio.size())
        return std::nullopt;
    auto result = transcribe(m_audio);
    // The count is left unchanged on failure, so the next call tries the same audio again.
    if (auto *error = std::get_if<SpeechRecognizerError>(&result))
        return *error;
    m_transcript = std::get<SpeechTranscript>(std::move(result));
    m_processedSamples = m_audio.size();
    return std::nullopt;
}

std::variant<QString, SpeechRecognizerError> NeuralSpeechRecognizer::finish()
{
    if (auto error = processBufferedAudio())
        return *error;
    return m_transcript.text;
}

void NeuralSpeechRecognizer::reset()
{
    m_audio.clear();
    // Must go back with the buffer: after 16000 processed samples, a new utterance of exactly
    // 16000 would otherwise count as already heard.
    m_processedSamples = 0;
    m_transcript = {};
}
