/*
 * Cuts a WAV stream into consecutive four-second blocks of 16 kHz mono floats, with the resampling
 * spread over worker threads. The constructor derives the block margins from the file's rate and
 * gives each worker a stream and a resampler of its own. next() keeps a queue of futures filled
 * and takes the front one, so blocks come out in order whichever worker finishes first. The
 * workers read the rate, length and start without a lock, which works because these are settled
 * before the first block is queued; a seek() therefore has to come before the first next().
 */
#include "Recording/State/SpeechBlockReader.h"

#include "Platform/Speech/SerialWorker.h"
#include "Recording/Audio/WAVReader.h"
#include "Resampler.h"

#include <QThread>

#include <algorithm>
#include <numeric>

struct SpeechBlockReader::Worker
{
    Worker(std::unique_ptr<WAVStream> stream, std::uint32_t rate) : wav(std::move(stream)), resampler(rate, speechRate) {}

    std::unique_ptr<WAVStream> wav;
    SpeexAEC::Resampler resampler;
    std::vector<std::int16_t> raw;
    std::vector<float> mono;
    SerialWorker thread; // last: a block being read finishes before the rest goes
};

SpeechBlockReader::SpeechBlockReader(const QString &path, std::unique_ptr<WAVStream> wav, int workers) : m_path(path)
{
    if (!wav || wav->sampleRate() == 0)
        return;
    m_rate = wav->sampleRate();
    m_inputSamples = wav->sampleCount();
    // At 44100 Hz the common divisor with 16000 is 100, so 441 input samples make 160 output
    // samples, and the margin is 4410 / 441 = 10 periods, or 4410 samples.
    const qint64 common = std::gcd(qint64(m_rate), qint64(speechRate));
    m_period = qint64(m_rate) / common;
    m_periodOut = qint64(speechRate) / common;
    // A tenth of a second or so, far longer than the filter reaches.
    m_margin = m_rate == std::uint32_t(speechRate) ? 0 : std::max<qint64>(1, qint64(m_rate) / 10 / m_period) * m_period;
    if (workers <= 0)
        workers = m_rate == std::uint32_t(speechRate) ? 1 : std::clamp(QThread::idealThreadCount() - 1, 1, 3);
    m_workers.push_back(std::make_unique<Worker>(std::move(wav), m_rate));
    m_valid = m_workers.front()->resampler.isValid();
    for (int i = 1; i < workers && m_valid; ++i) {
        auto stream = WAVStream::open(m_path);
        // A helper must have the same rate and reach at least as far as the first stream, or its
        // blocks would differ from the other workers'.
        if (!stream || stream->sampleRate() != m_rate || stream->sampleCount() < m_inputSamples)
            break; // fewer helpers, same blocks
        m_workers.push_back(std::make_unique<Worker>(std::move(stream), m_rate));
    }
}

SpeechBlockReader::~SpeechBlockReader()
{
    // The queued reads hold `this` and a reference to their worker, so they must end before the
    // members go.
    for (auto &block : m_ahead)
        block.waitForFinished();
}

bool SpeechBlockReader::isValid() const { return m_valid; }

qint64 SpeechBlockReader::lengthMs() const { return m_rate ? m_inputSamples * 1000 / qint64(m_rate) : 0; }

bool SpeechBlockReader::seek(qint64 sample)
{
    // Queued blocks work out their position from m_start on the workers, so it must not move once
    // one is queued.
    if (!m_valid || !m_ahead.empty() || m_nextBlock > 0)
        return false;
    m_start = std::clamp<qint64>(sample * qint64(m_rate) / speechRate, 0, m_inputSamples);
    return true;
}

void SpeechBlockReader::queueNext()
{
    // Round robin: with three workers, blocks 0, 3 and 6 go to worker 0. Its stream, buffers and
    // resampler have no lock and rely on its thread running those blocks one at a time.
    Worker &worker = *m_workers[std::size_t(m_nextBlock % qint64(m_workers.size()))];
    const qint64 block = m_nextBlock++;
    m_ahead.push_back(worker.thread.run([this, &worker, block] { return read(worker, block); }));
}

void SpeechBlockReader::next(std::vector<float> &out)
{
    out.clear();
    if (!m_valid)
        return;
    // Two blocks a worker ahead, so a worker woken late seldom holds up the reading.
    while (m_ahead.size() < 2 * m_workers.size())
        queueNext();
    out = m_ahead.front().takeResult();
    m_ahead.pop_front();
}

// On a worker's thread.
std::vector<float> SpeechBlockReader::read(Worker &worker, qint64 block) const
{
    std::vector<float> out;
    const qint64 blockInput = qint64(m_rate) * blockSeconds;
    const qint64 from = m_start + block * blockInput;
    // Blocks are queued without regard to the length; one that starts past the end comes back
    // empty, which is how the caller learns of the end.
    if (from >= m_inputSamples)
        return out;
    const qint64 before = std::min(m_margin, from) / m_period * m_period;
    const qint64 to = std::min(m_inputSamples, from + blockInput + m_margin);
    worker.raw.clear();
    if (!worker.wav->seek(from - before))
        return out;
    worker.wav->read(std::size_t(to - from + before), worker.raw);
    worker.mono.resize(worker.raw.size());
    for (std::size_t i = 0; i < worker.raw.size(); ++i)
        worker.mono[i] = float(worker.raw[i]) / 32768.0f;
    if (m_rate == std::uint32_t(speechRate)) {
        out.assign(worker.mono.begin(), worker.mono.begin() + std::min<qint64>(qint64(worker.mono.size()), blockInput));
        return out;
    }
    // The filter still holds samples from this worker's previous block, which do not lead into
    // this one.
    worker.resampler.reset();
    worker.resampler.process(worker.mono.data(), worker.mono.size(), out);
    // What the margins added: the outputs before the block and after it.
    const qint64 skip = std::min<qint64>(qint64(out.size()), before / m_period * m_periodOut);
    out.erase(out.begin(), out.begin() + skip);
    const bool last = from + blockInput >= m_inputSamples;
    // The last block keeps its whole tail, as no later block would supply it.
    if (!last && qint64(out.size()) > qint64(speechRate) * blockSeconds)
        out.resize(std::size_t(speechRate) * blockSeconds);
    return out;
}
