#pragma once

#include "Parsing/TextRange.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QStringList>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <unordered_map>
#include <optional>

namespace DazidozeRizova {

// A picture drawn in place of source text. Its pixels are made on demand,
// at the ratio of the screen that shows it.
class Picture {
public:
    virtual ~Picture() = default;
    virtual QSizeF size() const = 0; // points
    virtual QImage image(qreal devicePixelRatio) const = 0;
};

// A picture that already has its pixels (a formula, an embedded image).
class StillPicture final : public Picture {
public:
    explicit StillPicture(QImage image, std::optional<QSizeF> size = std::nullopt)
        : pixels(std::move(image)), points(size.value_or(pixels.deviceIndependentSize()))
    {
    }
    QSizeF size() const override { return points; }
    QImage image(qreal) const override { return pixels; }

private:
    QImage pixels;
    QSizeF points;
};

// A font by name, size and traits; the editor turns it into a real font when
// it applies the runs.
struct FontSpec {
    QString family; // empty: the system font
    qreal pointSize = 13;
    bool bold = false;
    bool italic = false;
    bool monospace = false;
    friend bool operator==(const FontSpec &, const FontSpec &) = default;
};

inline size_t qHash(const FontSpec &f, size_t seed = 0)
{
    return qHashMulti(seed, f.family, f.pointSize, f.bold, f.italic, f.monospace);
}

struct ParagraphStyleSpec {
    enum class LineBreak { wordWrapping, charWrapping, clipping };
    qreal minimumLineHeight = 0;
    qreal maximumLineHeight = 0; // 0: none
    qreal lineSpacing = 0;
    qreal paragraphSpacing = 0;
    qreal paragraphSpacingBefore = 0;
    qreal headIndent = 0;
    qreal firstLineHeadIndent = 0;
    qreal tailIndent = 0;
    qreal defaultTabInterval = 0;
    QList<qreal> tabStops; // left-aligned
    LineBreak lineBreak = LineBreak::wordWrapping;
    friend bool operator==(const ParagraphStyleSpec &, const ParagraphStyleSpec &) = default;
};

// An optional value held behind a shared pointer: runs are copied often and
// most of them share a few fonts and paragraph styles. Compares by value.
template<typename T>
class SharedValue {
public:
    SharedValue() = default;
    SharedValue(std::nullopt_t) {}
    SharedValue(const T &value) : ptr(std::make_shared<const T>(value)) {}
    SharedValue &operator=(const T &value)
    {
        ptr = std::make_shared<const T>(value);
        return *this;
    }
    bool has_value() const { return bool(ptr); }
    explicit operator bool() const { return bool(ptr); }
    const T &operator*() const { return *ptr; }
    const T *operator->() const { return ptr.get(); }
    friend bool operator==(const SharedValue &a, const SharedValue &b)
    {
        return a.ptr == b.ptr || (a.ptr && b.ptr && *a.ptr == *b.ptr);
    }

private:
    std::shared_ptr<const T> ptr;
};

// The attributes one run sets; an absent field leaves what earlier runs set.
// Custom keys tell the layout fragments what to draw.
struct Attributes {
    SharedValue<FontSpec> font;
    std::optional<QColor> foreground;
    std::optional<QColor> background;
    SharedValue<ParagraphStyleSpec> paragraphStyle;
    std::optional<qreal> kern;
    std::optional<qreal> baselineOffset;
    SharedValue<QString> link;
    std::optional<int> underline;
    std::optional<int> strikethrough;
    std::optional<QColor> strikethroughColor;
    std::optional<int> spellingState;
    // Custom keys.
    SharedValue<QString> nodeLinkID;
    std::optional<bool> taskCheckbox;
    std::optional<bool> bulletListMarker;
    std::optional<int> blockquoteLevel;
    std::optional<bool> thematicBreak;
    // A picture drawn in place of the source: a formula, an image or a table.
    std::shared_ptr<const Picture> renderedImage;
    std::optional<QRectF> imageBounds; // points
    std::optional<bool> latexIsBlock;
    std::optional<qreal> latexBlockOffsetY;
    // A table picture wider than the column, for the sideways overlay.
    std::optional<qreal> scrollableBlockNaturalWidth;
    std::optional<quint64> scrollableBlockSourceID;
    std::optional<qreal> scrollableBlockTotalHeight;
    std::optional<TextRange> scrollableBlockFullRange;

    bool isEmpty() const;
    // Sets every field `later` sets.
    void merge(const Attributes &later);
    friend bool operator==(const Attributes &, const Attributes &) = default;
};

// A run's attributes, held behind a shared pointer: a pass makes hundreds of
// thousands of runs over a long text, most of them with one of a few sets
// (a muted marker, spelling off), so a run copies as a range and a pointer.
// Always holds a set, the empty one by default. Compares by value.
class RunAttributes {
public:
    RunAttributes();
    RunAttributes(const Attributes &attributes) : ptr(std::make_shared<const Attributes>(attributes)) {}
    RunAttributes(Attributes &&attributes) : ptr(std::make_shared<const Attributes>(std::move(attributes))) {}
    const Attributes &operator*() const { return *ptr; }
    const Attributes *operator->() const { return ptr.get(); }
    operator const Attributes &() const { return *ptr; }
    friend bool operator==(const RunAttributes &a, const RunAttributes &b) { return a.ptr == b.ptr || *a.ptr == *b.ptr; }

private:
    std::shared_ptr<const Attributes> ptr;
};

struct AttributeRun {
    TextRange range;
    RunAttributes attributes;
    friend bool operator==(const AttributeRun &, const AttributeRun &) = default;
};

using AttributeRuns = QList<AttributeRun>;

} // namespace DazidozeRizova

// Every member moves by a plain copy of its bytes (values, shared pointers),
// so the run lists grow by moving memory.
Q_DECLARE_TYPEINFO(DazidozeRizova::Attributes, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(DazidozeRizova::RunAttributes, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(DazidozeRizova::AttributeRun, Q_RELOCATABLE_TYPE);

namespace DazidozeRizova {

// Font measurement, injected so that styling tests as plain data.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual qreal ascender(const FontSpec &font) const = 0;
    virtual qreal descender(const FontSpec &font) const = 0; // negative below the baseline
    virtual qreal leading(const FontSpec &font) const = 0;
    virtual qreal width(QStringView text, const FontSpec &font) const = 0;
    // Whether a font of this family exists; unknown ones fall back to the system font.
    virtual bool hasFamily(const QString &family) const = 0;

    virtual qreal naturalLineHeight(const FontSpec &font) const { return ascender(font) - descender(font) + leading(font); }
};

// The font a spec names; needs the GUI application object.
QFont toQFont(const FontSpec &spec);

// The installed fonts; needs the GUI application object.
class FontMetricsTextMeasurer final : public TextMeasurer {
public:
    qreal ascender(const FontSpec &font) const override;
    qreal descender(const FontSpec &font) const override;
    qreal leading(const FontSpec &font) const override;
    qreal width(QStringView text, const FontSpec &font) const override;
    bool hasFamily(const QString &family) const override;
    qreal naturalLineHeight(const FontSpec &font) const override; // one look-up of the font, not three

private:
    // One font's metrics and the widths measured in it. Passes measure the
    // same few fonts and the same markers and cell texts over and over, and
    // text shaping is the dearest part of styling.
    // Looked up by a view of the text, so that a width measured before
    // costs no copy of it.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(QStringView text) const noexcept { return qHash(text); }
    };
    // The vertical metrics are read once: each read asks the font cache.
    struct Entry {
        explicit Entry(const QFont &font)
            : metrics(font), ascent(metrics.ascent()), descent(metrics.descent()), leading(metrics.leading())
        {
        }
        QFontMetricsF metrics;
        qreal ascent, descent, leading;
        std::unordered_map<QString, qreal, TextHash, std::equal_to<>> widths;
    };
    Entry &entry(const FontSpec &font) const;
    mutable QHash<FontSpec, std::shared_ptr<Entry>> cache;
    // The last few fonts asked for: a table's cells and a list's markers
    // switch between a handful, and a hash of the family each time is dear.
    struct Recent {
        FontSpec font;
        Entry *entry = nullptr;
    };
    mutable Recent recent[4];
    mutable qsizetype nextRecent = 0;
    mutable std::optional<QStringList> families;
};

// Fixed proportions of the point size, for tests and benchmarks.
class ProportionalTextMeasurer final : public TextMeasurer {
public:
    qreal ascender(const FontSpec &font) const override { return font.pointSize * 0.8; }
    qreal descender(const FontSpec &font) const override { return -font.pointSize * 0.2; }
    qreal leading(const FontSpec &) const override { return 0; }
    qreal width(QStringView text, const FontSpec &font) const override
    {
        return text.size() * font.pointSize * (font.bold ? 0.6 : 0.5);
    }
    bool hasFamily(const QString &family) const override { return family == u"Body" || family == u"Mono"; }
};

} // namespace DazidozeRizova
