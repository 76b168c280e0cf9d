#include "ThemeTokens.h"

#include <cmath>
#include <numbers>

namespace ThemeTokens {

const ColorToken &token(Color color)
{
    return colors()[std::size_t(color)];
}

std::optional<Color> byName(const QString &name)
{
    const auto all = colors();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (name == QLatin1String(all[i].name))
            return Color(i);
    }
    return std::nullopt;
}

QColor fromHex(std::uint32_t hex, double opacity)
{
    QColor c = QColor::fromRgbF(float(((hex >> 16) & 0xFF) / 255.0), float(((hex >> 8) & 0xFF) / 255.0),
                                float((hex & 0xFF) / 255.0), float(opacity));
    return c;
}

QColor adaptive(std::uint32_t light, std::uint32_t dark, double opacity, bool darkAppearance)
{
    return fromHex(darkAppearance ? dark : light, opacity);
}

QColor resolve(Color color, bool darkAppearance)
{
    const ColorToken &t = token(color);
    if (!t.dark)
        return fromHex(t.light);
    return adaptive(t.light, *t.dark, 1.0, darkAppearance);
}

QVariantMap Motion::toVariant() const
{
    QVariantList curve;
    for (qreal v : bezierCurve)
        curve.append(v);
    QVariantMap map{{QStringLiteral("duration"), durationMs}, {QStringLiteral("bezierCurve"), curve}};
    if (delayMs > 0)
        map.insert(QStringLiteral("delay"), delayMs);
    return map;
}

Motion cubic(double x1, double y1, double x2, double y2, double seconds)
{
    return Motion{int(std::lround(seconds * 1000.0)), {x1, y1, x2, y2, 1.0, 1.0}};
}

Motion easeOut(double seconds)
{
    return cubic(0.0, 0.0, 0.58, 1.0, seconds);
}

Motion spring(double response, double dampingFraction)
{
    const double w0 = 2.0 * std::numbers::pi / response;
    const double zeta = std::min(dampingFraction, 0.999);
    const double a = zeta * w0;
    const double b = w0 * std::sqrt(1.0 - zeta * zeta);
    const double envelope = std::sqrt(1.0 + (a / b) * (a / b));
    const double settle = std::log(1000.0 * envelope) / a;

    auto position = [&](double t) { return 1.0 - std::exp(-a * t) * (std::cos(b * t) + (a / b) * std::sin(b * t)); };
    auto velocity = [&](double t) { return std::exp(-a * t) * std::sin(b * t) * (w0 * w0) / b; };

    // Denser samples at the start, where the curve bends most.
    const int segments = 10;
    Motion m;
    m.durationMs = int(std::lround(settle * 1000.0));
    auto u = [&](int i) { const double f = double(i) / segments; return f * f; };
    for (int i = 0; i < segments; ++i) {
        const double u0 = u(i), u1 = u(i + 1), du = u1 - u0;
        const double x0 = position(u0 * settle), x1 = (i + 1 == segments) ? 1.0 : position(u1 * settle);
        const double d0 = velocity(u0 * settle) * settle, d1 = (i + 1 == segments) ? 0.0 : velocity(u1 * settle) * settle;
        m.bezierCurve << u0 + du / 3.0 << x0 + d0 * du / 3.0 << u1 - du / 3.0 << x1 - d1 * du / 3.0 << u1 << x1;
    }
    return m;
}

Motion springUnlessReduced(double response, double dampingFraction, bool reduceMotion)
{
    return reduceMotion ? cubic(0.42, 0.0, 0.58, 1.0, 0.2) : spring(response, dampingFraction);
}

Motion hoverAnimation() { return easeOut(0.14); }
Motion pressAnimation() { return easeOut(0.10); }
Motion tabAnimation() { return spring(0.32, 0.86); }
Motion paletteOpenAnimation() { return cubic(0.23, 1.0, 0.32, 1.0, 0.18); }
Motion paletteCloseAnimation() { return cubic(0.4, 0.0, 1.0, 1.0, 0.12); }
Motion dismissAnimation() { return cubic(0.23, 1.0, 0.32, 1.0, 0.18); }
Motion noticeAnimation() { return easeOut(0.20); }
Motion tooltipShowAnimation() { return cubic(0.23, 1.0, 0.32, 1.0, 0.14); }
Motion tooltipHideAnimation() { return cubic(0.23, 1.0, 0.32, 1.0, 0.10); }

} // namespace ThemeTokens
