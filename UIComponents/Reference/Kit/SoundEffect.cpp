/*
 * Names each effect once; the reverse lookup and the resource address are both built from that
 * name.
 */
#include "SoundEffect.h"

namespace SoundEffect {

QString rawValue(Effect effect)
{
    switch (effect) {
    case Effect::introOpenLogo: return QStringLiteral("intro-open-logo");
    }
    return QString();
}

std::optional<Effect> fromRawValue(const QString &raw)
{
    // An effect missing from this list is not found by its name.
    for (Effect e : {Effect::introOpenLogo}) {
        if (raw == rawValue(e))
            return e;
    }
    return std::nullopt;
}

QUrl resource(Effect effect)
{
    return QUrl(QStringLiteral("qrc:/Velmora/Resources/Sounds/%1.wav").arg(rawValue(effect)));
}

} // namespace SoundEffect
