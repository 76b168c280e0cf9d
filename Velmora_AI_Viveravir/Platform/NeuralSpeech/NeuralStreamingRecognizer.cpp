#include "NeuralStreamingRecognizer.h"

#include <algorithm>
#include <limits>

NeuralStreamingRecognizer::Options NeuralStreamingRecognizer::Options::dictation()
{
    Options o;
    o.splitAfterSamples = 24'000; // 1.5 s
    o.overlapSamples = 4'000;
    o.partialEverySamples = 24'000; // the cuts already show the text as it grows
    return o;
}

NeuralStreamingRecognizer::NeuralStreamingRecognizer(Load load, Options options,
                                                     std::unique_ptr<StreamingSpeechRecognizer> partials)
    : m_partials(std::move(partials)), m_load(std::move(load)), m_options(options)
{
    m_options.overlapSamples = std::max<long long>(0, m_options.overlapSamples);
    // A cut needs room on both sides of it.
    m_options.splitAfterSamples = std::max(m_options.splitAfterSamples, 4 * m_options.overlapSamples + m_options.sampleRate / 10);
    m_options.partialEverySamples = std::max<long long>(1, m_options.partialEverySamples);
}

std::optional<SpeechRecognizerError> NeuralStreamingRecognizer::loadModels(const QString &folder)
{
    if (!m_load)
        return speechError(QStringLiteral("No neural speech model can be loaded."));
    auto loaded = m_load(folder);
    if (auto *error = std::get_if<SpeechRecognizerError>(&loaded))
        return *error;
    m_transcribe = std::get<Transcribe>(std::move(loaded));
    reset();
    return std::nullopt;
}

std::optional<SpeechRecognizerError> NeuralStreamingRecognizer::append(std::span<const float> samples)
{
    if (!m_transcribe)
        return speechError(QStringLiteral("The speech model is not loaded."));
    m_open.insert(m_open.end(), samples.begin(), samples.end());
    if (m_partials)
        partialsFailed(m_partials->append(samples));
    return std::nullopt;
}

// The partials are only shown, never stored: a failing second recogniser is
// dropped and the model's own partial passes take over.
void NeuralStreamingRecognizer::partialsFailed(const std::optional<SpeechRecognizerError> &error)
{
    if (error)
        m_partials.reset();
}

long long NeuralStreamingRecognizer::quietestFrame(std::span<const float> samples, long long from, long long to, int frameSamples)
{
    from = std::clamp<long long>(from, 0, (long long)samples.size());
    to = std::clamp<long long>(to, from, (long long)samples.size());
    frameSamples = std::max(1, frameSamples);
    long long best = from;
    double bestEnergy = std::numeric_limits<double>::infinity();
    for (long long start = from; start + frameSamples <= to; start += frameSamples) {
        double energy = 0;
        for (long long i = start; i < start + frameSamples; ++i)
            energy += double(samples[size_t(i)]) * double(samples[size_t(i)]);
        if (energy < bestEnergy) {
            bestEnergy = energy;
            best = start;
        }
    }
    return best;
}

std::optional<SpeechRecognizerError> NeuralStreamingRecognizer::splitWhileLong()
{
    const double rate = m_options.sampleRate;
    while ((long long)m_open.size() > m_options.splitAfterSamples) {
        const long long size = (long long)m_open.size();
        const long long overlap = m_options.overlapSamples;
        // The cut falls in the later half, clear of the overlap at both ends.
        const long long cut = quietestFrame(m_open, std::max(size / 2, 2 * overlap), size - overlap);
        const long long headEnd = std::min(size, cut + overlap);
        auto head = m_transcribe(std::span<const float>(m_open.data(), size_t(headEnd)));
        ++m_passes;
        if (auto *error = std::get_if<SpeechRecognizerError>(&head))
            return *error;
        const double offset = double(m_openStart) / rate;
        const double cutSeconds = double(cut) / rate;
        for (const TimedWord &w : std::get<SpeechTranscript>(head).words) {
            const double middle = (w.start + w.end) / 2;
            if (middle >= m_keepAfter && middle < cutSeconds)
                m_final.push_back({w.text, w.start + offset, w.end + offset});
        }
        // Decoding goes on from the overlap before the cut; what it hears
        // there already belongs to the words just made final.
        const long long keepFrom = std::max<long long>(0, cut - overlap);
        m_open.erase(m_open.begin(), m_open.begin() + keepFrom);
        m_openStart += keepFrom;
        m_keepAfter = double(cut - keepFrom) / rate;
        m_partial.clear();
        m_decodedSamples = 0;
        // The second recogniser starts again at the cut, so that its text
        // follows the words just made final.
        if (m_partials) {
            m_partials->reset();
            partialsFailed(m_partials->append(std::span<const float>(m_open).subspan(size_t(cut - keepFrom))));
        }
    }
    return std::nullopt;
}

std::optional<SpeechRecognizerError> NeuralStreamingRecognizer::decodeOpen()
{
    auto pass = m_transcribe(m_open);
    ++m_passes;
    if (auto *error = std::get_if<SpeechRecognizerError>(&pass))
        return *error;
    const double offset = double(m_openStart) / m_options.sampleRate;
    m_partial.clear();
    for (const TimedWord &w : std::get<SpeechTranscript>(pass).words)
        if ((w.start + w.end) / 2 >= m_keepAfter)
            m_partial.push_back({w.text, w.start + offset, w.end + offset});
    m_decodedSamples = m_open.size();
    return std::nullopt;
}

std::optional<SpeechRecognizerError> NeuralStreamingRecognizer::processBufferedAudio()
{
    if (!m_transcribe)
        return speechError(QStringLiteral("The speech model is not loaded."));
    if (auto error = splitWhileLong())
        return error;
    if (m_partials)
        partialsFailed(m_partials->processBufferedAudio());
    if (m_partials)
        return std::nullopt;
    if ((long long)(m_open.size() - m_decodedSamples) < m_options.partialEverySamples)
        return std::nullopt;
    return decodeOpen();
}

std::variant<QString, SpeechRecognizerError> NeuralStreamingRecognizer::finish()
{
    if (!m_transcribe)
        return speechError(QStringLiteral("The speech model is not loaded."));
    if (auto error = splitWhileLong())
        return *error;
    // Only audio the last pass did not hear costs another pass.
    if (m_decodedSamples != m_open.size() && double(m_open.size()) / m_options.sampleRate > m_keepAfter)
        if (auto error = decodeOpen())
            return *error;
    return currentText();
}

std::vector<TimedWord> NeuralStreamingRecognizer::words() const
{
    std::vector<TimedWord> all = m_final;
    all.insert(all.end(), m_partial.begin(), m_partial.end());
    return all;
}

QString NeuralStreamingRecognizer::join(const std::vector<TimedWord> &words)
{
    QStringList pieces;
    for (const TimedWord &w : words)
        if (!w.text.isEmpty())
            pieces.append(w.text);
    return pieces.join(QLatin1Char(' '));
}

QString NeuralStreamingRecognizer::currentText()
{
    if (!m_partials || m_decodedSamples == m_open.size())
        return join(words());
    QStringList parts;
    for (const QString &part : {join(m_final), m_partials->currentText().trimmed()})
        if (!part.isEmpty())
            parts.append(part);
    return parts.join(QLatin1Char(' '));
}

void NeuralStreamingRecognizer::reset()
{
    m_open.clear();
    m_openStart = 0;
    m_keepAfter = 0;
    m_final.clear();
    m_partial.clear();
    m_decodedSamples = 0;
    m_passes = 0;
    if (m_partials)
        m_partials->reset();
}
