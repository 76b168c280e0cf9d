#pragma once

#include "Platform/Speech/SerialWorker.h"
#include "Platform/Speech/VoiceActivityDetector.h"
#include "Recording/State/RecordingServices.h"

#include <QFuture>
#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

// Watches one side's 16 kHz stream and reports each finished stretch of
// speech; the live loop uses the reports as pause signals. Calls run in
// order on the processor's own worker.
class LiveVADProcessor
{
public:
    struct SpeechSegment
    {
        std::vector<float> samples; // whole chunks, from the one speech began in through the one it ended in
        int startMs = 0;
        int endMs = 0;
        // Where the stretch's line ends, in samples since the processor's
        // first: after the full wait for silence, the end of the samples
        // handed in with the chunk that ended it; after a short pause under
        // the other side's turn (which may hold the next phrase's onset at
        // the chunk's end), the quietest frame of that chunk; or the cut.
        // What was handed in before it belongs to this stretch, what came
        // after to the next.
        long long endSample = 0;
        // Cut because the stretch grew too long: it ends at `endMs` itself,
        // with no quiet hangover after it.
        bool cut = false;
        // The quiet audio before `endMs` that it took to tell the speech was over.
        int quietMs = endHangoverMs();
    };
    using ProcessResult = std::variant<std::vector<SpeechSegment>, VoiceActivityError>;

    static constexpr int chunkSamples = VoiceActivityDetector::chunkSamples;
    // A stretch of speech with no pause is cut once it reaches this length,
    // at its quietest frame of the last `cutSearchMs`, so that no line grows
    // without end; what follows the cut opens the next stretch.
    static constexpr int maxStretchMs = 20'000;
    static constexpr int cutSearchMs = 5'000;
    static constexpr int cutFrameSamples = 512;
    // While the other side talks, this side's pauses between phrases are
    // far shorter than the usual wait for silence (turns overlap): once the
    // other side has held the floor for this many chunks in a row (about a
    // second; a shorter stretch is a word said over this side, not a turn),
    // a quiet chunk here (or more, setOtherTurnQuietChunks) ends the speech at once.
    static constexpr int otherTurnChunks = 4;
    // Any pause of the other side's, a frame or longer, ends its turn: its
    // talk after it is a turn of its own (setYieldOnlyToLaterTurns). Judged
    // on its own frames, not on whole chunks: its pause between turns is
    // often shorter than a chunk, or broken by a moment's talk, and whether
    // it reached into one chunk or two would hang on where the chunks' grid
    // falls. (The echo canceller holds the user's talk on for about 300 ms
    // after each word, so a gap between words shows no pause.)
    static constexpr int otherTurnPauseMs = 16;
    // How long after the speech its end is reported, with the default
    // settings: the quiet chunks that fill the minimum silence, and the one
    // that completes it.
    static constexpr int endHangoverMs()
    {
        const long long quiet = VadSegmentationConfig{}.minSilenceSamples;
        return int(((quiet + chunkSamples - 1) / chunkSamples + 1) * chunkSamples * 1000 / 16000);
    }

    LiveVADProcessor(std::shared_ptr<const VoiceActivityDetector> manager, VadSegmentationConfig config, VadStreamState state);
    // With the detector's default settings and a fresh stream state.
    explicit LiveVADProcessor(std::shared_ptr<const VoiceActivityDetector> manager);

    // The speech segments that finished during this call, in order.
    QFuture<ProcessResult> process(std::vector<float> samples);

    // The same on the caller's thread, for callers that already run on a worker.
    // `otherTalking`: for each frame of `frameSamples` of the samples (a last
    // part frame included), whether the other side was talking then; empty
    // when not known, which counts as not talking. The frames are the echo
    // canceller's, whose view of the far end the "me" side passes on.
    static constexpr int frameSamples = EchoFrame::samples;
    ProcessResult processNow(const std::vector<float> &samples, const std::vector<bool> &otherTalking = {});

    // The samples handed in so far (counted from the first) before which no
    // stretch can end any more, on the caller's thread: all of them outside
    // speech and after the full wait for silence (which ends a stretch with
    // the buffer that ended it); under the other side's turn only the chunks
    // run, since a short pause may end the stretch anywhere in the next; and
    // no more of a long stretch than the part before its cut can fall.
    long long settledSamples() const;

    // Whether a stretch of speech is open, on the caller's thread: outside
    // one, everything handed in so far is settled for good.
    bool inSpeech() const { return m_speechBuffer.has_value(); }
    // Whether the open stretch has been quiet for `quietChunksBeforeEndIsNear`
    // chunks of the wait for silence that ends it, on the caller's thread:
    // unless its speech goes on, it ends after the rest of that wait. (One
    // quiet chunk is often only a gap between words.)
    static constexpr int quietChunksBeforeEndIsNear = 2;
    bool endMayBeNear() const
    {
        const std::optional<long long> quiet = m_state.quietFor();
        return m_speechBuffer.has_value() && quiet && *quiet >= (long long)(quietChunksBeforeEndIsNear - 1) * chunkSamples;
    }
    // The samples run through the detector so far, whole chunks: a stream
    // started again from there keeps the chunks' grid.
    long long detectedSamples() const { return m_processedSamples; }

    // Quiet chunks in a row that end the speech under the other side's turn; 1 unless set.
    void setOtherTurnQuietChunks(int chunks) { m_otherTurnQuietChunks = std::max(1, chunks); }
    // Whether only the other side's talk that began after this side's
    // speech ends it early (off unless set): this side then yields to a
    // turn taken over it, not to the end of one it started under.
    void setYieldOnlyToLaterTurns(bool only) { m_yieldOnlyToLaterTurns = only; }
    // Under the other side's turn, this side's pause between two phrases
    // may be a little longer than a chunk and still fill none of the grid's:
    // a run of the detector's own frames this long (0, the default: only
    // quiet chunks count) that fall `pauseBelowPeakDb` under the stretch's
    // loudest then ends the speech too, where the detector heard the
    // chunks it spans as less than whole speech. Digital silence breaks
    // such a run (a player's or the network's gap is no pause of the
    // speaker's), and a detector that measures no frames never ends one.
    void setOtherTurnGapMs(int ms) { m_otherTurnGapMs = std::max(0, ms); }
    static constexpr float pauseBelowPeakDb = 24.0f;

    // Counters as of now, read on the worker (for tests and diagnostics).
    QFuture<long long> processedSamples();
    QFuture<size_t> pendingCount();

private:
    // Ends the open stretch at its quietest frame near its end.
    SpeechSegment cutStretch();
    // The middle of the quietest `cutFrameSamples` frame of `samples` from `from` on.
    static std::size_t quietestFrame(const std::vector<float> &samples, std::size_t from);
    // Follows the frames of one step for a pause under the other side's
    // turn; true when one long enough reaches into this chunk.
    bool followPause(const VadStepResult &step);

    // A run of pause frames (setOtherTurnGapMs), in samples since the first.
    struct PauseRun
    {
        long long start = 0;
        long long end = 0;
        float chunkProbability = 1; // the lowest of the chunks it spans
    };

    std::shared_ptr<const VoiceActivityDetector> m_manager;
    VadSegmentationConfig m_config;
    VadStreamState m_state;
    long long m_processedSamples = 0;
    std::vector<float> m_pending;
    // The other side talking over the pending samples, as runs of
    // (samples, talking) in order.
    std::deque<std::pair<std::size_t, bool>> m_pendingOther;
    int m_otherTalkChunks = 0; // chunks in a row the other side talked through
    int m_otherTurnQuietChunks = 1;
    bool m_yieldOnlyToLaterTurns = false;
    int m_otherTurnGapMs = 0;
    long long m_framedSamples = 0; // where the detector's next frame starts
    float m_peakDb = 0; // the loudest frame since the last stretch ended
    std::optional<PauseRun> m_pauseRun; // the frames' run going on
    std::optional<PauseRun> m_pause; // the last run that grew long enough
    long long m_otherRunStartSample = 0; // where the other side's current turn began
    long long m_otherQuietSamples = (long long)otherTurnPauseMs * 16; // how long the other side has not talked
    int m_quietChunks = 0; // quiet chunks since the speech was last loud
    std::optional<std::vector<float>> m_speechBuffer;
    long long m_speechStartSample = 0;
    SerialWorker m_worker; // last: finishes queued work before the fields go
};
