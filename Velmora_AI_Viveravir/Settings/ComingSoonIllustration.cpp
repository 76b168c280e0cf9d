/*
 * Extracts path elements from an SVG text with regular expressions and gives each fill a light and
 * a dark colour. The bundled drawing goes through load, parse and svgColor once, and the QML list
 * is built from that shared result.
 */
#include "ComingSoonIllustration.h"

#include "Design/ThemeTokens.h"

#include <QFile>
#include <QRegularExpression>

namespace ComingSoonArt {

namespace {

Fill fixed(QRgb rgb) { return {QColor::fromRgb(rgb), QColor::fromRgb(rgb)}; }

// A token without a dark value uses its light one in both appearances.
Fill primaryText()
{
    const auto &t = ThemeTokens::token(ThemeTokens::Color::textPrimary);
    return {ThemeTokens::fromHex(t.light), ThemeTokens::fromHex(t.dark.value_or(t.light))};
}

// Returns nullopt when nothing matches, which stays distinct from a value that is present but
// empty.
std::optional<QString> attribute(const QString &tag, const QString &name)
{
    // Attribute names match case-sensitively, as in the file format.
    const QRegularExpression re(QRegularExpression::escape(name) + QStringLiteral("=\"([^\"]*)\""));
    const auto m = re.match(tag);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1);
}

} // namespace

Fill svgColor(const QString &text)
{
    const QString v = text.trimmed().toLower();
    if (v == QLatin1String("none"))
        return {Qt::transparent, Qt::transparent};
    // Plain black and white swap roles between appearances so the drawing keeps its contrast;
    // colours written in hex stay the same in both.
    if (v == QLatin1String("black"))
        return {QColor(0x11, 0x11, 0x11), QColor(0xF2, 0xF2, 0xF7)};
    if (v == QLatin1String("white"))
        return {QColor(0xFF, 0xFF, 0xFF), QColor(0x1C, 0x1C, 0x1E)};
    if (v.startsWith(QLatin1Char('#'))) {
        const QString hex = v.mid(1);
        bool ok = false;
        const uint value = hex.toUInt(&ok, 16);
        // Six digits fill the low 24 bits, and the OR sets the alpha byte to opaque.
        if (ok && hex.size() == 6)
            return fixed(0xFF000000u | value);
        // Each digit is doubled by multiplying by 17: "#1af" gives 17, 170 and 255, the same as
        // "#11aaff".
        if (ok && hex.size() == 3) {
            const uint r = (value >> 8) & 0xF, g = (value >> 4) & 0xF, b = value & 0xF;
            return fixed(qRgb(int(r * 17), int(g * 17), int(b * 17)));
        }
    }
    return primaryText();
}

QList<PathItem> parse(const QString &svgText)
{
    // Excluding ">" keeps a match inside one tag; a path with a separate closing tag is not picked
    // up.
    static const QRegularExpression pathTag(QStringLiteral("<path\\b[^>]*/>"));
    QList<PathItem> out;
    for (auto it = pathTag.globalMatch(svgText); it.hasNext();) {
        const QString tag = it.next().captured(0);
        const auto d = attribute(tag, QStringLiteral("d"));
        if (!d)
            continue;
        // A path without a fill counts as black, the SVG default, and so turns light in the dark
        // appearance.
        out.append({svgColor(attribute(tag, QStringLiteral("fill")).value_or(QStringLiteral("black"))), *d});
    }
    return out;
}

QList<PathItem> load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parse(QString::fromUtf8(file.readAll()));
}

const QList<PathItem> &shared()
{
    // Initialised on first use; an empty list from a failed load is kept for the rest of the
    // process too.
    static const QList<PathItem> paths = load(QStringLiteral(":/Velmora/Resources/coming-soon-illustration.svg"));
    return paths;
}

} // namespace ComingSoonArt

QVariantList ComingSoonIllustrationPaths::paths() const
{
    QVariantList out;
    for (const ComingSoonArt::PathItem &p : ComingSoonArt::shared())
        out << QVariantMap{{QStringLiteral("d"), p.d},
                           {QStringLiteral("light"), p.fill.light},
                           {QStringLiteral("dark"), p.fill.dark}};
    return out;
}
