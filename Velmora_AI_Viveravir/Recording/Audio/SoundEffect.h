#pragma once

#include "Platform/Audio/AudioBackend.h"

#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

// Short sounds shipped with the application.
enum class SoundEffect { introOpenLogo };

namespace SoundEffects {

QString rawValue(SoundEffect effect);
// None for a raw value that names no sound.
std::optional<SoundEffect> fromRawValue(const QString &rawValue);

// The bundled resource of a sound: "<raw value>.wav" in the sounds folder.
inline constexpr const char *resourceFolder = ":/Velmora/Resources/Sounds";
inline constexpr const char *resourceExtension = "wav";

// Plays on the process's player (main thread only); never fails.
void play(SoundEffect effect, float volume = 1.0f);

} // namespace SoundEffects

// Keeps one player per sound, made on first play and reused, so a replay
// starts at once and from the beginning rather than overlapping. A sound
// whose file is missing or unreadable plays nothing, and the next play tries
// again. Main thread only.
class SoundEffectPlayer
{
public:
    explicit SoundEffectPlayer(AudioBackend &backend = AudioBackend::system(), QString folder = QString::fromLatin1(SoundEffects::resourceFolder));

    void play(SoundEffect effect, float volume);
    bool hasPlayer(SoundEffect effect) const { return m_players.count(effect) != 0; }

    static SoundEffectPlayer &shared();

private:
    struct Player
    {
        std::unique_ptr<PlaybackStream> stream;
        std::vector<float> samples;
    };

    AudioBackend &m_backend;
    QString m_folder;
    std::map<SoundEffect, Player> m_players;
};
