/*
 * Synthesises the start cue and plays it, opening the stream on the first play() and reusing it
 * after that.
 */
#include "Dictation/DictationStartSound.h"

#include "Platform/Audio/AudioBackend.h"

#include <cmath>
#include <numbers>

struct DictationStartSound::Player
{
    std::unique_ptr<PlaybackStream> stream;
    std::vector<float> samples;
};

DictationStartSound::DictationStartSound(AudioBackend &backend) : m_backend(backend) {}
// Defined here because unique_ptr needs the complete Player type to delete it.
DictationStartSound::~DictationStartSound() = default;

std::vector<float> DictationStartSound::samples()
{
    // Two soft notes a fifth apart, about a third of a second in all.
    const double notes[] = {660.0, 990.0};
    // 44100 * 0.16 = 7056 frames a note, 14112 for both.
    const int noteFrames = int(sampleRate * 0.16);
    std::vector<float> out;
    out.reserve(std::size_t(noteFrames) * 2);
    for (double frequency : notes) {
        for (int i = 0; i < noteFrames; ++i) {
            const double t = double(i) / sampleRate;
            // An 8 ms ramp from zero avoids a click at the start of each note; the decay brings it
            // down to about a tenth by its end.
            const double attack = std::min(1.0, t / 0.008);
            const double decay = std::exp(-t * 14.0);
            out.push_back(float(0.6 * attack * decay * std::sin(2 * std::numbers::pi * frequency * t)));
        }
    }
    return out;
}

void DictationStartSound::play()
{
    if (m_failed)
        return;
    if (!m_player) {
        auto stream = m_backend.openPlayback(QStringLiteral("Dictation start"), sampleRate);
        if (!stream) {
            m_failed = true; // sessions start silently
            return;
        }
        m_player = std::make_unique<Player>(Player{std::move(stream), samples()});
    }
    m_player->stream->play(m_player->samples, volume);
}
