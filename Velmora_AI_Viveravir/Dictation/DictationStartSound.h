#pragma once

#include <memory>
#include <vector>

class AudioBackend;

// The short rising cue played when a dictation starts: made once, kept on
// one playback stream, rewound on every play. Main thread only.
class DictationStartSound
{
public:
    static constexpr unsigned sampleRate = 44100;
    static constexpr float volume = 0.5f;

    explicit DictationStartSound(AudioBackend &backend);
    ~DictationStartSound();
    void play();

    static std::vector<float> samples();

private:
    struct Player;
    AudioBackend &m_backend;
    std::unique_ptr<Player> m_player;
    bool m_failed = false;
};
