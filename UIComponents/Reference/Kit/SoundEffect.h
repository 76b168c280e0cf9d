#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <optional>

// The reference build's sound resources, by their raw names. It declares
// them and plays none.
namespace SoundEffect {
Q_NAMESPACE

enum class Effect { introOpenLogo };
Q_ENUM_NS(Effect)

QString rawValue(Effect effect);
// Exactly a raw name: another spelling, case or a blank more gives none.
std::optional<Effect> fromRawValue(const QString &raw);
// The WAV file among the program's resources.
QUrl resource(Effect effect);

} // namespace SoundEffect
