#include "AttributeRun.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>

namespace DazidozeRizova {

bool Attributes::isEmpty() const { return *this == Attributes{}; }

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

QFont toQFont(const FontSpec &spec)
{
    QFont font = spec.monospace ? QFontDatabase::systemFont(QFontDatabase::FixedFont)
                                : (spec.family.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont)
                                                         : QFont(spec.family));
    font.setPointSizeF(spec.pointSize > 0 ? spec.pointSize : 0.1);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    return font;
}

// Font lookups are slow and a pass measures few fonts many times.
const QFontMetricsF &FontMetricsTextMeasurer::metrics(const FontSpec &font) const
{
    const QString key = QStringLiteral("%1|%2|%3%4%5")
                            .arg(font.family)
                            .arg(font.pointSize)
                            .arg(int(font.bold))
                            .arg(int(font.italic))
                            .arg(int(font.monospace));
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, std::make_shared<QFontMetricsF>(toQFont(font)));
    return **it;
}

qreal FontMetricsTextMeasurer::ascender(const FontSpec &font) const { return metrics(font).ascent(); }
qreal FontMetricsTextMeasurer::descender(const FontSpec &font) const { return -metrics(font).descent(); }
qreal FontMetricsTextMeasurer::leading(const FontSpec &font) const { return metrics(font).leading(); }
qreal FontMetricsTextMeasurer::width(QStringView text, const FontSpec &font) const
{
    return metrics(font).horizontalAdvance(text.toString());
}
bool FontMetricsTextMeasurer::hasFamily(const QString &family) const
{
    if (!families)
        families = QFontDatabase::families();
    return families->contains(family);
}

} // namespace DazidozeRizova
