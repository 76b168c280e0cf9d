/*
 * Turns a symbol name into a tinted picture. lookup finds the symbol's entry in a table read once
 * from the resources, readIcon loads the entry's SVG as a flat list of elements, and document
 * writes a range of them back as an SVG with fill and stroke of its own. render paints one or two
 * such documents into an image and colours the result last. The table and its index are function
 * statics, built at first use and unchanged afterwards.
 */
#include "IconTable.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

namespace IconTable {
namespace {

struct Element
{
    QString name;
    QXmlStreamAttributes attributes;
};

struct IconFile
{
    QString viewBox = QStringLiteral("0 0 24 24");
    QList<Element> elements;
};

// Keeps the direct children of the svg root with their attributes. Anything nested deeper is
// skipped, so an icon's shapes must not sit inside a group.
std::optional<IconFile> readIcon(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QXmlStreamReader xml(&file);
    IconFile icon;
    int depth = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            if (depth == 1) {
                if (xml.name() != QLatin1String("svg"))
                    return std::nullopt;
                const auto vb = xml.attributes().value(QLatin1String("viewBox"));
                if (!vb.isEmpty())
                    icon.viewBox = vb.toString();
            } else if (depth == 2) {
                icon.elements.append({xml.name().toString(), xml.attributes()});
            }
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
    // The loop also ends at a parse error, so this check is what keeps a half-read icon from being
    // drawn.
    if (xml.hasError() || icon.elements.isEmpty())
        return std::nullopt;
    return icon;
}

// Writes the elements from `from` up to but not including `to`. Fill and stroke are set on the
// root and inherited; black will do, because render uses only the coverage.
QByteArray document(const IconFile &icon, qsizetype from, qsizetype to, bool filled, double lineWidth)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartElement(QStringLiteral("svg"));
    w.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    w.writeAttribute(QStringLiteral("viewBox"), icon.viewBox);
    w.writeAttribute(QStringLiteral("fill"), filled ? QStringLiteral("#000000") : QStringLiteral("none"));
    w.writeAttribute(QStringLiteral("stroke"), QStringLiteral("#000000"));
    w.writeAttribute(QStringLiteral("stroke-width"), QString::number(lineWidth));
    w.writeAttribute(QStringLiteral("stroke-linecap"), QStringLiteral("round"));
    w.writeAttribute(QStringLiteral("stroke-linejoin"), QStringLiteral("round"));
    for (qsizetype i = from; i < to; ++i) {
        const Element &e = icon.elements.at(i);
        w.writeStartElement(e.name);
        for (const QXmlStreamAttribute &a : e.attributes) {
            // The icon's own colours would defeat the tint.
            if (a.name() == QLatin1String("fill") || a.name() == QLatin1String("stroke"))
                continue;
            w.writeAttribute(a.name().toString(), a.value().toString());
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    return out;
}

void paint(QImage &image, const QByteArray &svg, QPainter::CompositionMode mode)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setCompositionMode(mode);
    renderer.render(&p, QRectF(QPointF(0, 0), image.size()));
}

} // namespace

QList<Entry> parse(const QByteArray &text)
{
    QList<Entry> out;
    for (const QByteArray &raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> cols = line.split('\t');
        if (cols.size() < 2)
            continue;
        Entry e{QString::fromUtf8(cols.at(0).trimmed()), QString::fromUtf8(cols.at(1).trimmed()), 0};
        if (cols.size() >= 3) {
            const QByteArray f = cols.at(2).trimmed();
            // Text that is no number reads as 0, an outline; any negative number works like "all".
            e.filledElements = (f == "all") ? -1 : f.toInt();
        }
        out.append(e);
    }
    return out;
}

const QList<Entry> &entries()
{
    // If the resource can't be opened the table stays empty for good, and every lookup fails.
    static const QList<Entry> table = [] {
        QFile f(QStringLiteral(":/Velmora/Icons/icons.tsv"));
        return f.open(QIODevice::ReadOnly) ? parse(f.readAll()) : QList<Entry>{};
    }();
    return table;
}

std::optional<Entry> lookup(const QString &symbol)
{
    // Maps a symbol to its position in the table. When a symbol is listed twice, the later line
    // wins, since insert replaces the earlier position.
    static const QHash<QString, qsizetype> index = [] {
        QHash<QString, qsizetype> h;
        for (qsizetype i = 0; i < entries().size(); ++i)
            h.insert(entries().at(i).symbol, i);
        return h;
    }();
    const auto it = index.constFind(symbol);
    if (it == index.constEnd())
        return std::nullopt;
    return entries().at(*it);
}

QString resourcePath(const Entry &entry)
{
    return QStringLiteral(":/Velmora/Icons/") + entry.file + QStringLiteral(".svg");
}

QImage render(const QString &symbol, const QSize &size, const QColor &color, double lineWidth)
{
    const auto entry = lookup(symbol);
    if (!entry || size.isEmpty())
        return QImage();
    const auto icon = readIcon(resourcePath(*entry));
    if (!icon)
        return QImage();

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const qsizetype n = icon->elements.size();
    // With three elements, -1 and 5 both give 3, and 1 stays 1, so the ranges below never pass the
    // end of the list.
    const qsizetype filled = entry->filledElements < 0 ? n : std::min<qsizetype>(entry->filledElements, n);
    if (filled == 0) {
        paint(image, document(*icon, 0, n, false, lineWidth), QPainter::CompositionMode_SourceOver);
    } else {
        // With three elements and one filled, the first is painted solid, then the strokes of the
        // other two erase what they cover. The order matters: DestinationOut can only remove what
        // is already there.
        paint(image, document(*icon, 0, filled, true, lineWidth), QPainter::CompositionMode_SourceOver);
        if (filled < n)
            paint(image, document(*icon, filled, n, false, lineWidth), QPainter::CompositionMode_DestinationOut);
    }
    QPainter tint(&image);
    // SourceIn keeps the coverage and replaces the colour, so a half-covered edge pixel stays half
    // covered. It has to come after all the painting.
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(image.rect(), color);
    return image;
}

} // namespace IconTable
