/*
 * Serves the swatches from one static list of entries: given an entry name and an appearance, it
 * works out the colour, its hex label and its badge. The three lookups are layered, badgeFor() on
 * hex() and hex() on color(), so a name without a colour comes through as an invalid colour and
 * then as empty strings. Gray entries carry their value in the list, while the others are read
 * from the theme table by name. Badges are found by comparing hex texts, so labels and the reverse
 * gray lookup must both be spelled by hexString().
 */
#include "DesignSystem/ColorTokenSectionModel.h"

#include "Design/ThemeTable.h"

#include <QCoreApplication>
#include <QHash>
#include <QVariantMap>
#include <algorithm>
#include <cmath>

namespace {

// Goes from a gray's label back to its name. The keys pass through hexString() so that they match
// the labels looked up later character for character.
const QHash<QString, QString> &grayRampByHex()
{
    // Built once; function-local statics are initialised under a guard.
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> m;
        // Reads the first group alone: the gray ramp has to stay first in groupList(), and its
        // entries all need a fixed value, since `fixed` is dereferenced here unchecked.
        for (const auto &entry : ColorTokenSectionModel::groupList().first().entries)
            m.insert(ColorTokenSectionModel::hexString(ThemeTokens::fromHex(*entry.fixed)), QString::fromLatin1(entry.name));
        return m;
    }();
    return map;
}

// Searches the groups in page order and takes the first match, so a name used in two groups would
// only ever reach the earlier entry.
std::optional<ColorTokenSectionModel::Entry> entryNamed(const QString &name)
{
    for (const auto &group : ColorTokenSectionModel::groupList())
        for (const auto &entry : group.entries)
            if (name == QLatin1String(entry.name))
                return entry;
    return std::nullopt;
}

} // namespace

ColorTokenSectionModel::ColorTokenSectionModel(QObject *parent)
    : ColorTokenSectionModel(ThemeTable::installed(), parent)
{
}

// Keeps a reference, not a copy: the table must outlive the model.
ColorTokenSectionModel::ColorTokenSectionModel(const ThemeTable &table, QObject *parent)
    : QObject(parent)
    , m_table(table)
{
}

const QList<ColorTokenSectionModel::Group> &ColorTokenSectionModel::groupList()
{
    // An empty second value sends color() to the theme table under the same name. Captions are
    // only marked for translation here; groups() translates them.
    static const QList<Group> groups = {
        {QT_TRANSLATE_NOOP("ColorTokenSectionModel", "Gray ramp (primitive)"),
         {{"gray/50", 0xF9FAFB}, {"gray/100", 0xF3F4F6}, {"gray/200", 0xE5E7EB}, {"gray/300", 0xD1D5DB},
          {"gray/400", 0x9CA3AF}, {"gray/500", 0x6B7280}, {"gray/600", 0x4B5563}, {"gray/700", 0x374151},
          {"gray/800", 0x1F2A37}, {"gray/900", 0x111928}}},
        {QT_TRANSLATE_NOOP("ColorTokenSectionModel", "Brand"),
         {{"velmoraBlue", {}}, {"velmoraBlueHover", {}}, {"brandTint", {}}}},
        {QT_TRANSLATE_NOOP("ColorTokenSectionModel", "Backgrounds"),
         {{"appBackground", {}}, {"sidebarBackground", {}}, {"surfaceMuted", {}}, {"controlSurface", {}},
          {"chipBackground", {}}, {"calendarCardBackground", {}}, {"transcriptBubbleMe", {}}}},
        {QT_TRANSLATE_NOOP("ColorTokenSectionModel", "Borders"),
         {{"border", {}}, {"sidebarBorder", {}}, {"cardBorder", {}}, {"pillBorder", {}}, {"dashedBorder", {}}}},
        {QT_TRANSLATE_NOOP("ColorTokenSectionModel", "Text"),
         {{"textPrimary", {}}, {"textBody", {}}, {"textSecondary", {}}, {"textMuted", {}},
          {"textPlaceholder", {}}, {"textBadge", {}}, {"icon", {}}}},
        {QT_TRANSLATE_NOOP("ColorTokenSectionModel", "Tags"),
         {{"tagEngineering", {}}, {"tagDesign", {}}, {"tagPayments", {}}, {"tagAccounting", {}}, {"tagResearch", {}}}},
        {QT_TRANSLATE_NOOP("ColorTokenSectionModel", "Avatars"), {{"avatarBlue", {}}, {"avatarPurple", {}}}},
    };
    return groups;
}

QString ColorTokenSectionModel::hexString(const QColor &color)
{
    const QColor rgb = color.spec() == QColor::Rgb || !color.isValid() ? color : color.toRgb();
    // Clamping keeps a channel within two hex digits; 0.5 gives 127.5, which rounds to 128 and
    // prints as 80.
    const auto channel = [](double v) { return int(std::round(std::clamp(v, 0.0, 1.0) * 255.0)); };
    return QString::asprintf("#%02X%02X%02X", channel(rgb.redF()), channel(rgb.greenF()), channel(rgb.blueF()));
}

// The match is exact, so the text needs the leading # and upper-case digits: "#1F2A37" finds
// gray/800, "#1f2a37" finds nothing.
std::optional<QString> ColorTokenSectionModel::grayRampName(const QString &hex)
{
    const auto it = grayRampByHex().constFind(hex);
    if (it == grayRampByHex().cend())
        return std::nullopt;
    return *it;
}

QString ColorTokenSectionModel::badge(const QString &entryName, const QString &hex)
{
    const auto primitive = grayRampName(hex);
    return primitive && *primitive != entryName ? *primitive : QString();
}

// n columns need n * 150 + (n - 1) * 12, which solves to n <= (width + 12) / 162. A width of 312
// gives 2, 311 still gives 1, and anything narrower stays at one column.
int ColorTokenSectionModel::columnCount(double width)
{
    return std::max(1, int(std::floor((width + columnSpacing) / (minimumColumnWidth + columnSpacing))));
}

// Shares out what the gaps leave: 500 wide makes 3 columns of (500 - 24) / 3, about 158.7. A
// negative width yields 0.
double ColorTokenSectionModel::columnWidth(double width)
{
    const int n = columnCount(width);
    return std::max(0.0, (width - (n - 1) * columnSpacing) / n);
}

QVariantList ColorTokenSectionModel::groups() const
{
    QVariantList list;
    for (const auto &group : groupList()) {
        QStringList names;
        for (const auto &entry : group.entries)
            names << QString::fromLatin1(entry.name);
        list.append(QVariantMap{{QStringLiteral("caption"), QCoreApplication::translate("ColorTokenSectionModel", group.caption)},
                                {QStringLiteral("entries"), names}});
    }
    return list;
}

QColor ColorTokenSectionModel::color(const QString &name, bool dark) const
{
    const auto entry = entryNamed(name);
    if (!entry)
        return {};
    // A fixed value is the same in both appearances, so `dark` matters only for table tokens.
    if (entry->fixed)
        return ThemeTokens::fromHex(*entry->fixed);
    return m_table.color(name, dark).value_or(QColor());
}

QString ColorTokenSectionModel::hex(const QString &name, bool dark) const
{
    const QColor c = color(name, dark);
    return c.isValid() ? hexString(c) : QString();
}

QString ColorTokenSectionModel::badgeFor(const QString &name, bool dark) const
{
    const QString label = hex(name, dark);
    return label.isEmpty() ? QString() : badge(name, label);
}
