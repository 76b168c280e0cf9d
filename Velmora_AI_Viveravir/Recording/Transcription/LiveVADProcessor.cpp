#include "Recording/Transcription/LiveVADProcessor.h"

#include <algorithm>

namespace {

int toMs(long long samples)
{
    return int(samples * 1000 / 16000);
}

long long toSamples(int ms) { return (long long)ms * 16000 / 1000; }

} // namespace

LiveVADProcessor::LiveVADProcessor(std::shared_ptr<const VoiceActivityDetector> manager, VadSegmentationConfig config,
                                   VadStreamState state)
    : m_manager(std::move(manager))
    , m_config(config)
    , m_state(std::move(state))
{
}

LiveVADProcessor::LiveVADProcessor(std::shared_ptr<const VoiceActivityDetector> manager)
    : LiveVADProcessor(manager, manager->defaultSegmentationConfig(), manager->initialState())
{
}

QFuture<LiveVADProcessor::ProcessResult> LiveVADProcessor::process(std::vector<float> samples)
{
    return m_worker.run([this, samples = std::move(samples)] { return processNow(samples); });
}

LiveVADProcessor::ProcessResult LiveVADProcessor::processNow(const std::vector<float> &samples, const std::vector<bool> &otherTalking)
{
    m_pending.insert(m_pending.end(), samples.begin(), samples.end());
    // A last part frame counts with the last flag.
    for (std::size_t at = 0; at < samples.size(); at += std::size_t(frameSamples)) {
        const std::size_t frame = at / std::size_t(frameSamples);
        const bool talking = !otherTalking.empty() && otherTalking[std::min(frame, otherTalking.size() - 1)];
        const std::size_t n = std::min(std::size_t(frameSamples), samples.size() - at);
        if (!m_pendingOther.empty() && m_pendingOther.back().second == talking)
            m_pendingOther.back().first += n;
        else
            m_pendingOther.emplace_back(n, talking);
    }
    std::vector<SpeechSegment> finished;
    // The chunks are taken from a running offset and the pending samples cut
    // once at the end: erasing each chunk from the front would make one long
    // call quadratic in its length.
    std::size_t taken = 0;
    struct DropTaken
    {
        std::vector<float> &pending;
        const std::size_t &taken;
        ~DropTaken() { pending.erase(pending.begin(), pending.begin() + std::ptrdiff_t(taken)); }
    } dropTaken{m_pending, taken};
    while (m_pending.size() - taken >= size_t(chunkSamples)) {
        std::vector<float> chunk(m_pending.begin() + std::ptrdiff_t(taken), m_pending.begin() + std::ptrdiff_t(taken) + chunkSamples);
        taken += std::size_t(chunkSamples);
        bool otherTalked = true;
        for (std::size_t left = std::size_t(chunkSamples); left > 0;) {
            auto &[n, talking] = m_pendingOther.front();
            const std::size_t take = std::min(n, left);
            otherTalked = otherTalked && talking;
            // A turn of the other side's begins where it talks again after
            // any pause its flags show, wherever in the chunk that falls
            // (otherTurnPauseMs).
            if (!talking) {
                m_otherQuietSamples += (long long)take;
            } else {
                if (m_otherQuietSamples >= toSamples(otherTurnPauseMs))
                    m_otherRunStartSample = m_processedSamples + (long long)(std::size_t(chunkSamples) - left);
                m_otherQuietSamples = 0;
            }
            left -= take;
            n -= take;
            if (n == 0)
                m_pendingOther.pop_front();
        }
        m_otherTalkChunks = otherTalked ? m_otherTalkChunks + 1 : 0;

        auto step = m_manager->process(chunk, m_state, m_config);
        if (auto *error = std::get_if<VoiceActivityError>(&step))
            return *error; // this chunk is lost; later samples stay pending

        if (m_speechBuffer)
            m_speechBuffer->insert(m_speechBuffer->end(), chunk.begin(), chunk.end());
        m_processedSamples += chunkSamples;

        const VadStepResult &result = std::get<VadStepResult>(step);
        int quietMs = endHangoverMs();
        std::optional<long long> pauseEnd;
        std::optional<VadEvent> event = result.event;
        if (result.probability >= m_config.activationThreshold)
            m_quietChunks = 0;
        else if (result.probability < m_config.deactivationThreshold())
            ++m_quietChunks;
        const bool otherTookTheFloor = !m_yieldOnlyToLaterTurns || m_otherRunStartSample > m_speechStartSample;
        if (!event && m_state.inSpeech() && m_otherTalkChunks >= otherTurnChunks && otherTookTheFloor
            && result.probability < m_config.deactivationThreshold() && m_quietChunks >= m_otherTurnQuietChunks) {
            // The other side has the floor and this side fell quiet.
            m_manager->endSpeech(m_state);
            event = VadEvent::speechEnd;
            quietMs = toMs((long long)m_quietChunks * chunkSamples);
        }
        if (followPause(result) && !event && m_state.inSpeech() && m_otherTalkChunks >= otherTurnChunks && otherTookTheFloor
            && m_speechBuffer && m_pause->start >= m_speechStartSample) {
            // A pause between phrases the chunks did not show: the stretch
            // ends in it, though not before this chunk (what came before has
            // been heard as part of this stretch), and the next phrase starts
            // after it.
            m_manager->endSpeech(m_state);
            event = VadEvent::speechEnd;
            pauseEnd = std::max((m_pause->start + m_pause->end) / 2, m_processedSamples - chunkSamples);
            quietMs = std::max(1, toMs(m_processedSamples - m_pause->start));
        }
        if (event == VadEvent::speechStart) {
            m_speechBuffer = std::move(chunk);
            m_speechStartSample = std::max(0LL, m_processedSamples - chunkSamples);
        } else if (event == VadEvent::speechEnd) {
            if (m_speechBuffer && !m_speechBuffer->empty()) {
                const std::size_t size = m_speechBuffer->size();
                long long endSample = m_processedSamples;
                if (pauseEnd) {
                    endSample = *pauseEnd;
                } else if (quietMs < endHangoverMs()) {
                    // Ended early under the other side's turn: the next
                    // phrase may already have begun in this chunk.
                    const std::size_t lastChunk = size - std::min(size, std::size_t(chunkSamples));
                    endSample -= (long long)(size - quietestFrame(*m_speechBuffer, lastChunk));
                } else if (m_pending.size() - taken < std::size_t(chunkSamples)) {
                    // After the full wait for silence the next phrase has
                    // not begun: the rest of the buffer that ended it goes with it.
                    endSample += (long long)(m_pending.size() - taken);
                }
                finished.push_back({std::move(*m_speechBuffer), toMs(m_speechStartSample), toMs(m_processedSamples), endSample, false,
                                    quietMs});
            }
            m_speechBuffer.reset();
            m_peakDb = 0;
            m_pause.reset();
        } else if (m_speechBuffer && toMs(m_processedSamples - m_speechStartSample) >= maxStretchMs) {
            finished.push_back(cutStretch());
        }
    }
    return finished;
}

bool LiveVADProcessor::followPause(const VadStepResult &step)
{
    if (m_otherTurnGapMs == 0)
        return false;
    const long long needed = toSamples(m_otherTurnGapMs);
    for (const SoundFrame &frame : step.frames) {
        const long long end = m_framedSamples + SoundFrame::samples;
        m_peakDb = std::max(m_peakDb, frame.levelDb);
        const bool pause = !frame.digitalSilence && frame.levelDb < m_peakDb - pauseBelowPeakDb;
        if (!pause) {
            m_pauseRun.reset();
        } else {
            if (!m_pauseRun)
                m_pauseRun = PauseRun{m_framedSamples, end, step.probability};
            m_pauseRun->end = end;
            m_pauseRun->chunkProbability = std::min(m_pauseRun->chunkProbability, step.probability);
            if (m_pauseRun->end - m_pauseRun->start >= needed)
                m_pause = m_pauseRun;
        }
        m_framedSamples = end;
    }
    return m_pause && m_pause->end > m_processedSamples - chunkSamples && m_pause->chunkProbability < m_config.activationThreshold;
}

LiveVADProcessor::SpeechSegment LiveVADProcessor::cutStretch()
{
    std::vector<float> &buffer = *m_speechBuffer;
    const std::size_t cutAt = quietestFrame(buffer, buffer.size() - std::min(buffer.size(), std::size_t(cutSearchMs) * 16));
    const long long endSample = m_speechStartSample + (long long)cutAt;
    SpeechSegment segment{std::vector<float>(buffer.begin(), buffer.begin() + std::ptrdiff_t(cutAt)), toMs(m_speechStartSample),
                          toMs(endSample), endSample, true, 0};
    // Still speech: the rest opens the next stretch.
    buffer.erase(buffer.begin(), buffer.begin() + std::ptrdiff_t(cutAt));
    m_speechStartSample += (long long)cutAt;
    return segment;
}

std::size_t LiveVADProcessor::quietestFrame(const std::vector<float> &samples, std::size_t from)
{
    std::size_t at = samples.size();
    double quietest = -1;
    for (std::size_t frame = from; frame + cutFrameSamples <= samples.size(); frame += cutFrameSamples) {
        double energy = 0;
        for (std::size_t i = frame; i < frame + cutFrameSamples; ++i)
            energy += double(samples[i]) * double(samples[i]);
        if (quietest < 0 || energy < quietest) {
            quietest = energy;
            at = frame + cutFrameSamples / 2;
        }
    }
    return at;
}

long long LiveVADProcessor::settledSamples() const
{
    const long long handedIn = m_processedSamples + (long long)m_pending.size();
    if (!m_speechBuffer)
        return handedIn;
    // One more chunk the other side talks through gives it the floor.
    const long long settled = m_otherTalkChunks >= otherTurnChunks - 1 ? m_processedSamples : handedIn;
    return std::min(settled, m_speechStartSample + (long long)(maxStretchMs - cutSearchMs) * 16);
}

QFuture<long long> LiveVADProcessor::processedSamples()
{
    return m_worker.run([this] { return m_processedSamples; });
}

QFuture<size_t> LiveVADProcessor::pendingCount()
{
    return m_worker.run([this] { return m_pending.size(); });
}
