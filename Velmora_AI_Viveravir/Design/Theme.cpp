#include "Theme.h"

#include "AppFonts.h"
#include "Platform/DesktopSettings.h"

Theme::Theme(DesktopSettings *settings, const ThemeTable *table, QObject *parent)
    : QObject(parent), m_settings(settings), m_table(table ? table : &ThemeTable::installed())
{
    if (m_settings) {
        connect(m_settings, &DesktopSettings::darkModeChanged, this, [this] {
            if (m_appearanceOverride == FollowDesktop)
                emit appearanceChanged();
        });
        connect(m_settings, &DesktopSettings::reduceMotionChanged, this, [this] {
            if (m_motionOverride == FollowDesktop)
                emit reduceMotionChanged();
        });
    }
}

Theme *Theme::create(QQmlEngine *, QJSEngine *)
{
    // The engine owns the singleton; every engine gets its own overrides.
    AppFonts::registerBundledFonts();
    return new Theme(&DesktopSettings::shared());
}

bool Theme::dark() const
{
    switch (m_appearanceOverride) {
    case Off: return false;
    case On: return true;
    case FollowDesktop: break;
    }
    return m_settings && m_settings->darkMode();
}

bool Theme::reduceMotion() const
{
    switch (m_motionOverride) {
    case Off: return false;
    case On: return true;
    case FollowDesktop: break;
    }
    return m_settings && m_settings->reduceMotion();
}

void Theme::setAppearanceOverride(Override value)
{
    if (value == m_appearanceOverride)
        return;
    m_appearanceOverride = value;
    emit appearanceChanged();
}

void Theme::setReduceMotionOverride(Override value)
{
    if (value == m_motionOverride)
        return;
    m_motionOverride = value;
    emit reduceMotionChanged();
}

QString Theme::brandFamily() const
{
    return AppFonts::family();
}

QColor Theme::adaptive(uint light, uint dark, double opacity, bool darkAppearance) const
{
    return ThemeTokens::adaptive(light, dark, opacity, darkAppearance);
}

QColor Theme::token(const QString &name, bool darkAppearance) const
{
    return m_table->color(name, darkAppearance).value_or(QColor());
}

QVariantMap Theme::motion(const QString &name) const
{
    const auto m = m_table->motion(name);
    return m ? m->toVariant() : QVariantMap();
}

static ThemeMotion typed(const ThemeTokens::Motion &m)
{
    ThemeMotion value;
    value.duration = m.durationMs;
    for (qreal v : m.bezierCurve)
        value.bezierCurve.append(v);
    value.delay = m.delayMs;
    return value;
}

ThemeMotion Theme::motionValue(const QString &name) const
{
    const auto m = m_table->motion(name);
    return m ? typed(*m) : ThemeMotion();
}

QVariantMap Theme::spring(double response, double dampingFraction) const
{
    return ThemeTokens::spring(response, dampingFraction).toVariant();
}

ThemeMotion Theme::springMotion(double response, double dampingFraction, bool reduceMotion) const
{
    return typed(ThemeTokens::springUnlessReduced(response, dampingFraction, reduceMotion));
}
