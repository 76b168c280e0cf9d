#include "ThemeTable.h"

#include "Foundation/AppLog.h"

#include <QLatin1String>
#include <atomic>
#include <mutex>

namespace {

QColor resolveValue(const ThemeTable::ColorValue &v, bool darkAppearance)
{
    return ThemeTokens::fromHex(darkAppearance && v.dark ? *v.dark : v.light);
}

struct InstalledTable
{
    std::mutex mutex;
    std::atomic<const ThemeTable *> table{nullptr};
};

InstalledTable &installedTable()
{
    static InstalledTable slot;
    return slot;
}

} // namespace

ThemeTable ThemeTable::application()
{
    ThemeTable t;
    for (const ThemeTokens::ColorToken &c : ThemeTokens::colors())
        t.setColor(QLatin1String(c.name), c.light, c.dark);
    t.setMotion(QStringLiteral("hoverAnimation"), ThemeTokens::hoverAnimation());
    t.setMotion(QStringLiteral("pressAnimation"), ThemeTokens::pressAnimation());
    t.setMotion(QStringLiteral("tabAnimation"), ThemeTokens::tabAnimation());
    t.setMotion(QStringLiteral("paletteOpenAnimation"), ThemeTokens::paletteOpenAnimation());
    t.setMotion(QStringLiteral("paletteCloseAnimation"), ThemeTokens::paletteCloseAnimation());
    t.setMotion(QStringLiteral("dismissAnimation"), ThemeTokens::dismissAnimation());
    t.setMotion(QStringLiteral("noticeAnimation"), ThemeTokens::noticeAnimation());
    t.setMotion(QStringLiteral("tooltipShowAnimation"), ThemeTokens::tooltipShowAnimation());
    t.setMotion(QStringLiteral("tooltipHideAnimation"), ThemeTokens::tooltipHideAnimation());
    return t;
}

void ThemeTable::setColor(const QString &name, std::uint32_t light, std::optional<std::uint32_t> dark)
{
    const ColorValue value{light & 0xFFFFFFu, dark ? std::optional(*dark & 0xFFFFFFu) : std::nullopt};
    if (const auto known = ThemeTokens::byName(name))
        m_known[std::size_t(*known)] = value;
    else
        m_other.insert(name, value);
}

void ThemeTable::setMotion(const QString &name, const ThemeTokens::Motion &motion)
{
    m_motions.insert(name, motion);
}

ThemeTable ThemeTable::overlaid(const ThemeTable &over) const
{
    ThemeTable t = *this;
    for (std::size_t i = 0; i < over.m_known.size(); ++i) {
        if (over.m_known[i])
            t.m_known[i] = over.m_known[i];
    }
    for (auto it = over.m_other.cbegin(); it != over.m_other.cend(); ++it)
        t.m_other.insert(it.key(), it.value());
    for (auto it = over.m_motions.cbegin(); it != over.m_motions.cend(); ++it)
        t.m_motions.insert(it.key(), it.value());
    return t;
}

std::optional<ThemeTable::ColorValue> ThemeTable::colorValue(const QString &name) const
{
    if (const auto known = ThemeTokens::byName(name))
        return m_known[std::size_t(*known)];
    const auto it = m_other.constFind(name);
    if (it == m_other.cend())
        return std::nullopt;
    return *it;
}

std::optional<QColor> ThemeTable::color(const QString &name, bool darkAppearance) const
{
    const auto v = colorValue(name);
    if (!v)
        return std::nullopt;
    return resolveValue(*v, darkAppearance);
}

QColor ThemeTable::color(ThemeTokens::Color token, bool darkAppearance) const
{
    const auto &v = m_known[std::size_t(token)];
    return v ? resolveValue(*v, darkAppearance) : QColor();
}

std::optional<ThemeTokens::Motion> ThemeTable::motion(const QString &name) const
{
    const auto it = m_motions.constFind(name);
    if (it == m_motions.cend())
        return std::nullopt;
    return *it;
}

QStringList ThemeTable::colorNames() const
{
    QStringList names;
    for (std::size_t i = 0; i < m_known.size(); ++i) {
        if (m_known[i])
            names << QLatin1String(ThemeTokens::colors()[i].name);
    }
    QStringList other = m_other.keys();
    other.sort();
    return names + other;
}

QStringList ThemeTable::motionNames() const
{
    QStringList names = m_motions.keys();
    names.sort();
    return names;
}

bool ThemeTable::install(ThemeTable table)
{
    InstalledTable &slot = installedTable();
    const std::lock_guard lock(slot.mutex);
    if (slot.table.load()) {
        AppLog::log(AppLog::Category::app, QStringLiteral("theme table already in use; a later one is ignored"));
        return false;
    }
    // Lives for the rest of the process, like the engines that read it.
    slot.table.store(new ThemeTable(std::move(table)));
    return true;
}

const ThemeTable &ThemeTable::installed()
{
    InstalledTable &slot = installedTable();
    if (const ThemeTable *t = slot.table.load())
        return *t;
    const std::lock_guard lock(slot.mutex);
    if (!slot.table.load())
        slot.table.store(new ThemeTable(application()));
    return *slot.table.load();
}
