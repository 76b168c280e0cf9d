/*
 * Drives each side's engine, voice detector and splitter over prepared audio and gathers the
 * finished lines in LiveSide::lines. The detector only marks a pause in pauseHit; the next tick
 * acts on it, after the engine's newest text has been ingested.
 */
#include "LivePipeline.h"
#include "support/Waiting.h"

namespace {

// The final text must reach the splitter before its commitment is reset, because the engine starts
// over with a new text.
void flushSide(LiveSide &side, int atMs)
{
    const QString finalText = Waiting::resultOf(side.engine.finishAndReset());
    side.lines << side.splitter.flush(finalText, atMs);
    side.splitter.resetCommitment();
    side.partial.clear();
}

} // namespace

void runLive(const std::vector<LiveSide *> &sides, const std::vector<std::vector<float>> &audio)
{
    constexpr size_t block = 1600; // 100 ms
    constexpr int tickMs = 250;
    const size_t total = audio.front().size();
    int nextTickMs = tickMs;
    for (size_t at = 0; at < total; at += block) {
        const size_t end = std::min(total, at + block);
        for (size_t s = 0; s < sides.size(); ++s) {
            std::vector<float> samples(audio[s].begin() + std::ptrdiff_t(at), audio[s].begin() + std::ptrdiff_t(end));
            sides[s]->engine.append(samples);
            auto found = Waiting::resultOf(sides[s]->vad.process(std::move(samples)));
            if (auto *segments = std::get_if<std::vector<LiveVADProcessor::SpeechSegment>>(&found); segments && !segments->empty())
                sides[s]->pauseHit = true;
        }
        const int nowMs = int(end * 1000 / 16000);
        // A block ends at 100, 200, 300 ms, so the tick for 250 runs once 300 ms of audio is in,
        // stamped 250.
        while (nowMs >= nextTickMs) {
            const int t = nextTickMs;
            nextTickMs += tickMs;
            for (LiveSide *side : sides) {
                const QString text = Waiting::resultOf(side->engine.processAndReadText());
                const int seenBefore = side->splitter.lastSeenLength;
                auto result = side->splitter.ingest(text, t);
                side->lines << result.bubbles;
                side->partial = result.tail;
                const bool grew = side->splitter.lastSeenLength > seenBefore;
                side->idleTicks = grew ? 0 : (side->partial.isEmpty() ? 0 : side->idleTicks + 1);
                // The mark is used up even when no text is open, so an old pause cannot flush
                // words that come later.
                const bool pause = std::exchange(side->pauseHit, false);
                if (!side->partial.isEmpty() && (pause || side->idleTicks >= 8)) {
                    flushSide(*side, t);
                    side->idleTicks = 0;
                }
            }
        }
    }
    const int stopMs = int(total * 1000 / 16000);
    for (LiveSide *side : sides)
        flushSide(*side, stopMs);
}
