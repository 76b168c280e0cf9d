#include "NeuralStreamingRecognizer.h"

#include "Platform/Speech/SerialWorker.h"

#include <QFuture>

#include <algorithm>
#include <cmath>
#include <limits>

struct NeuralStreamingRecognizer::QuietPass
{
    long long openStart = 0; // where the open audio began when it started
    size_t samples = 0;      // of the open audio, all it hears
    long long speechEnd = 0; // the last loud frame's end then, in samples since the reset
    QFuture<SpeechResult<SpeechTranscript>> result;
};

NeuralStreamingRecognizer::Options NeuralStreamingRecognizer::Options::live()
{
    Options o;
    o.passAfterQuietSamples = 4'800; // 0.3 s
    o.leadingQuietSamples = 8'000;
    return o;
}

NeuralStreamingRecognizer::Options NeuralStreamingRecognizer::Options::dictation()
{
    Options o;
    o.splitAfterSamples = 24'000; // 1.5 s
    o.overlapSamples = 4'000;
    o.partialEverySamples = 24'000; // the cuts already show the text as it grows
    // Longer than the closure of a stop consonant, shorter than the pause
    // before a release.
    o.passAfterQuietSamples = 2'400;
    o.cutAtHeardQuiet = true;
    o.leadingQuietSamples = 8'000;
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
    m_options.passAfterQuietSamples = std::max<long long>(0, m_options.passAfterQuietSamples);
    m_options.leadingQuietSamples = std::max<long long>(0, m_options.leadingQuietSamples);
}

// A pass still running holds copies of what it needs; it ends before the
// recogniser does, and its worker with it.
NeuralStreamingRecognizer::~NeuralStreamingRecognizer() { dropQuietPass(); }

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
    if (m_partials) {
        resetPartialsIfDue();
        partialsFailed(m_partials->append(samples));
    }
    measure(samples);
    cutAtHeardQuietIfSpoken();
    settleQuietPass(false);
    dropLeadingQuiet();
    startQuietPassIfDue();
    return std::nullopt;
}

namespace {
const double kLoudestFallPerFrame = std::pow(10.0, -0.3 / 50);
} // namespace

bool NeuralStreamingRecognizer::isLoud(double meanSquare, double loudest)
{
    return meanSquare > 1e-7 && meanSquare >= loudest * 1e-3;
}

void NeuralStreamingRecognizer::measure(std::span<const float> samples)
{
    const int frame = loudnessFrame();
    for (float s : samples) {
        m_frameSum += double(s) * double(s);
        ++m_received;
        if (++m_frameFill < frame)
            continue;
        const double meanSquare = m_frameSum / frame;
        // The loudest frame's level falls 3 dB a second, so that a knock on
        // the microphone does not make the speech after it count as quiet
        // for long, while the noise of a pause stays quiet for seconds.
        m_loudest = std::max(m_loudest * kLoudestFallPerFrame, meanSquare);
        if (isLoud(meanSquare, m_loudest))
            m_speechEnd = m_received;
        m_levels.push_back(float(meanSquare));
        m_frameSum = 0;
        m_frameFill = 0;
    }
}

// The quiet is judged against the speech heard since, so that a room's
// noise before the first word counts as quiet once that word has been heard.
// Never while a pass runs: its words would no longer fit the open audio.
void NeuralStreamingRecognizer::dropLeadingQuiet()
{
    if (m_options.leadingQuietSamples <= 0 || m_quietPass)
        return;
    long long firstLoud = m_received; // none yet
    if (m_speechEnd > m_openStart) {
        const long long frame = loudnessFrame();
        for (size_t i = 0; i < m_levels.size(); ++i)
            if (isLoud(m_levels[i], m_loudest)) {
                firstLoud = (m_levelsFrom + (long long)i) * frame;
                break;
            }
    }
    const long long drop = firstLoud - m_options.leadingQuietSamples - m_openStart;
    if (drop <= 0)
        return;
    m_open.erase(m_open.begin(), m_open.begin() + drop);
    m_openStart += drop;
    m_keepAfter = std::max(0.0, m_keepAfter - double(drop) / m_options.sampleRate);
    // Words the last pass heard keep their times; what it heard of the
    // quiet alone goes with it.
    if ((long long)m_decodedSamples > drop) {
        m_decodedSamples -= size_t(drop);
    } else {
        m_decodedSamples = 0;
        m_partial.clear();
    }
    forgetLevelsBeforeOpen();
}

void NeuralStreamingRecognizer::forgetLevelsBeforeOpen()
{
    const long long frame = loudnessFrame();
    while (!m_levels.empty() && (m_levelsFrom + 1) * frame <= m_openStart) {
        m_levels.pop_front();
        ++m_levelsFrom;
    }
}

bool NeuralStreamingRecognizer::lastPassHeardTheEnd() const
{
    const long long quiet = m_options.passAfterQuietSamples;
    return quiet > 0 && m_decodedSamples > 0 && m_speechEnd >= 0 && m_speechEnd + quiet <= heardEnd();
}

bool NeuralStreamingRecognizer::openAudioHoldsSpeech() const
{
    // Speech in the overlap before keepAfter belongs to the words of the last cut.
    const long long kept = m_openStart + (long long)std::ceil(m_keepAfter * m_options.sampleRate);
    return m_options.passAfterQuietSamples <= 0 || m_speechEnd > kept;
}

void NeuralStreamingRecognizer::startQuietPassIfDue()
{
    if (m_options.passAfterQuietSamples <= 0 || m_quietPass || !m_transcribe)
        return;
    if (m_speechEnd < 0 || m_received - m_speechEnd < m_options.passAfterQuietSamples)
        return;
    if (!openAudioHoldsSpeech() || lastPassHeardTheEnd())
        return;
    auto pass = std::make_unique<QuietPass>();
    pass->openStart = m_openStart;
    pass->samples = m_open.size();
    pass->speechEnd = m_speechEnd;
    if (!m_passWorker)
        m_passWorker = std::make_unique<SerialWorker>();
    // Copies: the open audio grows (and may be cut) while the pass runs.
    pass->result = m_passWorker->run([transcribe = m_transcribe, audio = m_open] { return transcribe(audio); });
    ++m_passes;
    m_quietPass = std::move(pass);
}

void NeuralStreamingRecognizer::settleQuietPass(bool wait)
{
    if (!m_quietPass)
        return;
    if (!wait && !m_quietPass->result.isFinished())
        return;
    const std::unique_ptr<QuietPass> pass = std::move(m_quietPass);
    pass->result.waitForFinished();
    if (pass->result.resultCount() == 0)
        return;
    const SpeechResult<SpeechTranscript> heard = pass->result.result();
    // A failed pass is only an early one: the pass that needs its words runs
    // again and reports the failure.
    if (const auto *transcript = std::get_if<SpeechTranscript>(&heard))
        applyQuietPass(*pass, *transcript);
}

void NeuralStreamingRecognizer::dropQuietPass()
{
    if (!m_quietPass)
        return;
    m_quietPass->result.waitForFinished();
    m_quietPass.reset();
}

void NeuralStreamingRecognizer::applyQuietPass(QuietPass &pass, const SpeechTranscript &heard)
{
    if (pass.openStart != m_openStart || pass.samples > m_open.size())
        return; // cut meanwhile (cuts wait for it; kept for safety)
    takePass(heard, pass.samples);
    if (!m_options.cutAtHeardQuiet)
        return;
    m_heardQuiet = HeardQuiet{pass.speechEnd, pass.openStart + (long long)pass.samples};
    cutAtHeardQuietIfSpoken();
}

// Speech after the quiet the last pass heard: the utterance is cut in the
// middle of that quiet, where no word lies, and the pass's words before it
// are final.
void NeuralStreamingRecognizer::cutAtHeardQuietIfSpoken()
{
    if (!m_heardQuiet || m_speechEnd <= m_heardQuiet->passEnd)
        return;
    const HeardQuiet quiet = *m_heardQuiet;
    m_heardQuiet.reset();
    const double rate = m_options.sampleRate;
    const long long cut = std::clamp<long long>((quiet.speechEnd + quiet.passEnd) / 2 - m_openStart, 0, (long long)m_open.size());
    const double cutSeconds = double(m_openStart + cut) / rate;
    for (const TimedWord &w : m_partial)
        if ((w.start + w.end) / 2 < cutSeconds)
            m_final.push_back(w);
    m_open.erase(m_open.begin(), m_open.begin() + cut);
    m_openStart += cut;
    forgetLevelsBeforeOpen();
    m_keepAfter = 0;
    m_partial.clear();
    m_decodedSamples = 0;
    if (m_partials) {
        m_partials->reset();
        partialsFailed(m_partials->append(m_open));
    }
}

void NeuralStreamingRecognizer::takePass(const SpeechTranscript &heard, size_t samples)
{
    const double offset = double(m_openStart) / m_options.sampleRate;
    m_partial.clear();
    for (const TimedWord &w : heard.words)
        if ((w.start + w.end) / 2 >= m_keepAfter)
            m_partial.push_back({w.text, w.start + offset, w.end + offset});
    m_decodedSamples = samples;
    m_heardQuiet.reset();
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
    settleQuietPass(true); // one pass at a time
    dropLeadingQuiet();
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
        forgetLevelsBeforeOpen();
        m_keepAfter = double(cut - keepFrom) / rate;
        m_partial.clear();
        m_decodedSamples = 0;
        m_heardQuiet.reset();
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
    settleQuietPass(true); // one pass at a time
    dropLeadingQuiet();
    auto pass = m_transcribe(m_open);
    ++m_passes;
    if (auto *error = std::get_if<SpeechRecognizerError>(&pass))
        return *error;
    takePass(std::get<SpeechTranscript>(pass), m_open.size());
    return std::nullopt;
}

std::optional<SpeechRecognizerError> NeuralStreamingRecognizer::processBufferedAudio()
{
    if (!m_transcribe)
        return speechError(QStringLiteral("The speech model is not loaded."));
    settleQuietPass(false);
    // A read never waits for the pass that runs beside it, and decodes
    // nothing while the last pass has heard the speech to its end.
    const bool decoded = m_quietPass || lastPassHeardTheEnd();
    if (!decoded)
        if (auto error = splitWhileLong())
            return error;
    if (m_partials) {
        resetPartialsIfDue();
        partialsFailed(m_partials->processBufferedAudio());
    }
    if (m_partials || decoded)
        return std::nullopt;
    if ((long long)(m_open.size() - m_decodedSamples) < m_options.partialEverySamples)
        return std::nullopt;
    return decodeOpen();
}

std::variant<QString, SpeechRecognizerError> NeuralStreamingRecognizer::finish()
{
    if (!m_transcribe)
        return speechError(QStringLiteral("The speech model is not loaded."));
    settleQuietPass(true);
    // Only quiet after what the last pass heard: its words are the answer.
    if (lastPassHeardTheEnd() || !openAudioHoldsSpeech())
        return join(words());
    if (auto error = splitWhileLong())
        return *error;
    // Only audio the last pass did not hear costs another pass.
    if (m_decodedSamples != m_open.size() && double(m_open.size()) / m_options.sampleRate > m_keepAfter)
        if (auto error = decodeOpen())
            return *error;
    return join(words());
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
    dropQuietPass(); // its words are of the old utterance
    m_open.clear();
    m_openStart = 0;
    m_keepAfter = 0;
    m_final.clear();
    m_partial.clear();
    m_decodedSamples = 0;
    m_passes = 0;
    m_frameSum = 0;
    m_frameFill = 0;
    m_loudest = 0;
    m_speechEnd = -1;
    m_received = 0;
    m_levels.clear();
    m_levelsFrom = 0;
    m_heardQuiet.reset();
    // Its reset ends its utterance with a last search, which nothing waits
    // for: it is made when the next audio comes, after the line this reset
    // follows is out.
    m_resetPartials = m_partials != nullptr;
}

void NeuralStreamingRecognizer::resetPartialsIfDue()
{
    if (!m_resetPartials)
        return;
    m_resetPartials = false;
    m_partials->reset();
}
