#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <span>
#include <variant>
#include <vector>

// A failure of the voice-activity detector, with a user-facing description.
struct VoiceActivityError
{
    QString description;
    QString localizedDescription() const { return description; }
};

// How loud one 10 ms frame of a stream was, as its detector measured it.
struct SoundFrame
{
    static constexpr int samples = 160;
    float levelDb = 0; // mean power in 16-bit units, in dB (0: none)
    // Every sample exactly zero: a gap in the audio itself (a player that
    // ran dry, a lost packet), never a speaker's pause.
    bool digitalSilence = false;
};

// Where speech probabilities come from: one stream per audio side, each
// keeping whatever it learns about its side (noise floor and the like).
class SpeechProbabilityStream
{
public:
    virtual ~SpeechProbabilityStream() = default;
    // The probability (0…1) that a chunk of 16 kHz mono samples holds speech.
    virtual std::variant<float, VoiceActivityError> probability(std::span<const float> chunk) = 0;
    // The frames the last probability() finished, in order: frames of
    // SoundFrame::samples laid from the stream's first sample on. Empty
    // when the model does not measure frames.
    virtual std::vector<SoundFrame> lastFrames() const { return {}; }
};

class SpeechProbabilityModel
{
public:
    virtual ~SpeechProbabilityModel() = default;
    virtual std::unique_ptr<SpeechProbabilityStream> makeStream() const = 0;
};

// How probabilities become speech start and end events.
struct VadSegmentationConfig
{
    float activationThreshold = 0.85f;
    float deactivationOffset = 0.15f;
    // Quiet audio after the first quiet chunk before speech counts as over.
    long long minSilenceSamples = 12000;

    float deactivationThreshold() const { return std::max(0.01f, activationThreshold - deactivationOffset); }
};

enum class VadEvent { speechStart, speechEnd };

// One side's stream state: its probability stream and where it stands in
// speech. Move-only; created by VoiceActivityDetector::initialState().
class VadStreamState
{
public:
    VadStreamState() = default;
    bool inSpeech() const { return m_inSpeech; }
    long long processedSamples() const { return m_processed; }
    // In speech that has fallen quiet (the wait for silence that ends it has
    // begun): the samples heard since its first quiet chunk, 0 right after it.
    std::optional<long long> quietFor() const
    {
        if (!m_inSpeech || !m_possibleEndAt)
            return std::nullopt;
        return m_processed - *m_possibleEndAt;
    }

private:
    friend class VoiceActivityDetector;
    std::unique_ptr<SpeechProbabilityStream> m_stream;
    bool m_inSpeech = false;
    std::optional<long long> m_possibleEndAt;
    long long m_processed = 0;
};

struct VadStepResult
{
    std::optional<VadEvent> event;
    float probability = 0.0f;
    // The stream's frames this step finished (SpeechProbabilityStream::lastFrames).
    std::vector<SoundFrame> frames;
};

// The voice-activity detector: chunk probabilities from its model, turned
// into events with hysteresis. It holds no per-stream state, so both sides
// can share one and call it from their own workers at the same time.
class VoiceActivityDetector
{
public:
    static constexpr int chunkSamples = 4096;

    explicit VoiceActivityDetector(std::shared_ptr<const SpeechProbabilityModel> model);

    // The detector over WebRTC's voice-activity decisions.
    static std::variant<std::shared_ptr<VoiceActivityDetector>, VoiceActivityError> createDefault();

    VadStreamState initialState() const;
    VadSegmentationConfig defaultSegmentationConfig() const { return {}; }

    // One step over exactly chunkSamples samples. On failure the state's
    // position and speech flag are unchanged.
    std::variant<VadStepResult, VoiceActivityError> process(std::span<const float> chunk, VadStreamState &state,
                                                            const VadSegmentationConfig &config) const;

    // Ends the speech under way, for a caller that knows better than the
    // silence rule that it is over; the next loud chunk starts speech again.
    void endSpeech(VadStreamState &state) const;

private:
    std::shared_ptr<const SpeechProbabilityModel> m_model;
};
