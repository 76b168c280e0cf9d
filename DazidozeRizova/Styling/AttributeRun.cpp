/*
 * Merges the attribute sets that runs carry, turns font specs into real Qt fonts, and measures
 * text in them. The metric and width look-ups go through entry(), which finds or makes one record
 * per font and keeps it as long as the measurer lives. These caches change inside const methods
 * and take no lock, so a measurer must not be used by two threads at once.
 */
#include "AttributeRun.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>

namespace DazidozeRizova {

// Default runs share one empty set, so making them allocates nothing after the first, and reading
// through ptr needs no null check.
RunAttributes::RunAttributes()
{
    static const std::shared_ptr<const Attributes> none = std::make_shared<const Attributes>();
    ptr = none;
}

bool Attributes::isEmpty() const { return *this == Attributes{}; }

// A field counts as set when its optional or pointer holds something, whatever the value: a later
// taskCheckbox of false replaces true, while an absent one leaves it. A field added to Attributes
// needs its line here too, or merging drops it.
void Attributes::merge(const Attributes &later)
{
    const auto take = [](auto &mine, const auto &theirs) {
        if (theirs)
            mine = theirs;
    };
    take(font, later.font);
    take(foreground, later.foreground);
    take(background, later.background);
    take(paragraphStyle, later.paragraphStyle);
    take(kern, later.kern);
    take(baselineOffset, later.baselineOffset);
    take(link, later.link);
    take(underline, later.underline);
    take(strikethrough, later.strikethrough);
    take(strikethroughColor, later.strikethroughColor);
    take(spellingState, later.spellingState);
    take(nodeLinkID, later.nodeLinkID);
    take(taskCheckbox, later.taskCheckbox);
    take(bulletListMarker, later.bulletListMarker);
    take(blockquoteLevel, later.blockquoteLevel);
    take(thematicBreak, later.thematicBreak);
    take(renderedImage, later.renderedImage);
    take(imageBounds, later.imageBounds);
    take(latexIsBlock, later.latexIsBlock);
    take(latexBlockOffsetY, later.latexBlockOffsetY);
    take(scrollableBlockNaturalWidth, later.scrollableBlockNaturalWidth);
    take(scrollableBlockSourceID, later.scrollableBlockSourceID);
    take(scrollableBlockTotalHeight, later.scrollableBlockTotalHeight);
    take(scrollableBlockFullRange, later.scrollableBlockFullRange);
}

// Monospace wins over the family name, and an empty family gives the general system font.
QFont toQFont(const FontSpec &spec)
{
    QFont font = spec.monospace ? QFontDatabase::systemFont(QFontDatabase::FixedFont)
                                : (spec.family.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont)
                                                         : QFont(spec.family));
    // Qt refuses a point size of zero or less, so such a spec gets 0.1 instead.
    font.setPointSizeF(spec.pointSize > 0 ? spec.pointSize : 0.1);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    return font;
}

// Font lookups are slow and a pass measures few fonts many times.
FontMetricsTextMeasurer::Entry &FontMetricsTextMeasurer::entry(const FontSpec &font) const
{
    // The family last, and by its data first: the fonts asked for are
    // mostly copies of a few.
    const auto same = [&](const FontSpec &a) {
        return a.pointSize == font.pointSize && a.bold == font.bold && a.italic == font.italic
            && a.monospace == font.monospace && (a.family.isSharedWith(font.family) || a.family == font.family);
    };
    for (const Recent &r : recent)
        if (r.entry && same(r.font))
            return *r.entry;
    auto it = cache.find(font);
    if (it == cache.end())
        it = cache.insert(font, std::make_shared<Entry>(toQFont(font)));
    // The four slots are overwritten in turn, after slot 3 slot 0 again. Each holds a bare pointer
    // to an entry the cache owns; it stays good when the hash grows, as entries live behind shared
    // pointers and none is removed.
    Recent &slot = recent[nextRecent];
    nextRecent = (nextRecent + 1) % std::size(recent);
    slot = {font, it->get()};
    return *slot.entry;
}

qreal FontMetricsTextMeasurer::ascender(const FontSpec &font) const { return entry(font).ascent; }
// Qt gives the descent as a positive distance, the interface wants it negative: 3 becomes -3.
qreal FontMetricsTextMeasurer::descender(const FontSpec &font) const { return -entry(font).descent; }
qreal FontMetricsTextMeasurer::leading(const FontSpec &font) const { return entry(font).leading; }
qreal FontMetricsTextMeasurer::naturalLineHeight(const FontSpec &font) const
{
    const Entry &e = entry(font);
    return e.ascent + e.descent + e.leading;
}
qreal FontMetricsTextMeasurer::width(QStringView text, const FontSpec &font) const
{
    // A marker font rounds to no pixel on any usual screen and Qt lays it
    // out with no width; measuring it only decodes the glyph pictures of the
    // bitmap font Qt matches for that size.
    if (font.pointSize < 0.25)
        return 0;
    Entry &e = entry(font);
    if (const auto it = e.widths.find(text); it != e.widths.end())
        return it->second;
    // Bounded: a long session's distinct texts do not pile up.
    if (e.widths.size() >= 65536)
        e.widths.clear();
    QString key = text.toString();
    // Measured before the key is moved into the table.
    const qreal w = e.metrics.horizontalAdvance(key);
    e.widths.emplace(std::move(key), w);
    return w;
}
bool FontMetricsTextMeasurer::hasFamily(const QString &family) const
{
    if (!families)
        families = QFontDatabase::families();
    return families->contains(family);
}

} // namespace DazidozeRizova
