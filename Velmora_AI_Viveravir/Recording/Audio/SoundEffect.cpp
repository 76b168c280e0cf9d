/*
 * Plays short bundled sounds through one playback stream per sound. The first play reads the WAV
 * file, opens a stream at its rate and caches both; later plays reuse them. The free functions map
 * sounds to file names and forward to a shared player built on first use.
 */
#include "SoundEffect.h"

#include "Recording/Audio/WAVReader.h"

#include <QDir>

#include <algorithm>

namespace SoundEffects {

QString rawValue(SoundEffect effect)
{
    switch (effect) {
    case SoundEffect::introOpenLogo: return QStringLiteral("intro-open-logo");
    }
    return {};
}

std::optional<SoundEffect> fromRawValue(const QString &raw)
{
    if (raw == QLatin1String("intro-open-logo"))
        return SoundEffect::introOpenLogo;
    return std::nullopt;
}

void play(SoundEffect effect, float volume)
{
    SoundEffectPlayer::shared().play(effect, volume);
}

} // namespace SoundEffects

SoundEffectPlayer::SoundEffectPlayer(AudioBackend &backend, QString folder) : m_backend(backend), m_folder(std::move(folder)) {}

SoundEffectPlayer &SoundEffectPlayer::shared()
{
    static SoundEffectPlayer player;
    return player;
}

void SoundEffectPlayer::play(SoundEffect effect, float volume)
{
    auto it = m_players.find(effect);
    if (it == m_players.end()) {
        const QString path = QDir(m_folder).filePath(SoundEffects::rawValue(effect) + QLatin1Char('.') + QLatin1String(SoundEffects::resourceExtension));
        const auto contents = WAVReader::read(path);
        // Only mono is accepted, since the stream is opened with a rate but no channel count.
        // Nothing is cached on a failure, so a later play tries again.
        if (!contents || contents->samples.empty() || contents->channels != 1)
            return;
        Player player;
        player.stream = m_backend.openPlayback(QStringLiteral("Velmora sound"), contents->sampleRate);
        if (!player.stream)
            return;
        player.samples.reserve(contents->samples.size());
        // Scales to the float range: -32768 becomes -1.0 and 16384 becomes 0.5.
        for (std::int16_t s : contents->samples)
            player.samples.push_back(float(s) / 32768.0f);
        it = m_players.emplace(effect, std::move(player)).first;
    }
    it->second.stream->play(it->second.samples, std::clamp(volume, 0.0f, 1.0f));
}
