#pragma once

#include "ThemeTokens.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

// A table of colour and motion tokens, looked up by name. The application's
// table is built from ThemeTokens; another program (the reference build) lays
// its own kit over it, and a token the kit lacks keeps the application's
// value.
//
// A program installs its table once, before its first QML engine; every
// engine's Theme reads the installed table (each floating window has an
// engine of its own, so the table cannot live in one engine).
class ThemeTable
{
public:
    struct ColorValue
    {
        std::uint32_t light = 0;
        std::optional<std::uint32_t> dark; // none: the same in both appearances
    };

    ThemeTable() = default;
    static ThemeTable application();

    void setColor(const QString &name, std::uint32_t light, std::optional<std::uint32_t> dark = std::nullopt);
    void setMotion(const QString &name, const ThemeTokens::Motion &motion);

    // This table with every token of `over` in place of its own.
    ThemeTable overlaid(const ThemeTable &over) const;

    std::optional<ColorValue> colorValue(const QString &name) const;
    std::optional<QColor> color(const QString &name, bool darkAppearance) const;
    // The application's tokens by their enumerator, without a name lookup.
    QColor color(ThemeTokens::Color token, bool darkAppearance) const;
    std::optional<ThemeTokens::Motion> motion(const QString &name) const;
    QStringList colorNames() const;
    QStringList motionNames() const;

    // Installs the process's table. Refused (false) once a table is
    // installed or the default has been read, so every engine sees one table.
    static bool install(ThemeTable table);
    // The installed table; the application's when none was installed.
    static const ThemeTable &installed();

private:
    std::array<std::optional<ColorValue>, std::size_t(ThemeTokens::Color::count)> m_known;
    QHash<QString, ColorValue> m_other;
    QHash<QString, ThemeTokens::Motion> m_motions;
};
