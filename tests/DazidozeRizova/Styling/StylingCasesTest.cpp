// One runner for the data files in cases/, in the form of the parser's:
//
//   ```````````````````````````````` example <title>
//   input lines
//   .
//   expected lines
//   ````````````````````````````````
//
// Input lines are joined with "\n"; "‸" marks the caret and is removed,
// "→" stands for a tab and "␣" for a space. The file's name is the
// operation: ast (the tree pass), full (every pass over the whole text),
// tables (the table parser), cells (table cell text), embeds (image-embed
// references) and wikilinks (storage to display text and back).
// VELMORA_REGEN_CASES=1 rewrites the expectations from the current output.
//
// Runs print as [start,end) "text" then their keys; colours by their theme
// name, with an alpha after "@"; fonts as family, size and traits, "sys" for
// the system font and "mono" for code. Styling uses a measurer with fixed
// proportions, so the figures do not depend on the installed fonts.

#include "Styling/ImageEmbedReference.h"
#include "Styling/MarkdownASTStyler.h"
#include "Styling/MarkdownStyler.h"
#include "Styling/WikiLinkService.h"

#include <QDir>
#include "support/MarkdownCaseFiles.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace DazidozeRizova;

namespace {

using MarkdownCaseFiles::Case;
using MarkdownCaseFiles::encodeVisible;

const ProportionalTextMeasurer measurer;

QList<Case> loadCases()
{
    return MarkdownCaseFiles::load(QStringLiteral(VELMORA_TEST_DIR "/cases"));
}

// Names a colour by its place in the theme so that expectations survive a change of the theme's
// values. The first entry that matches in red, green and blue wins, even if a later one would
// match in alpha too, so the order of the list is part of the output format.
QString colourName(const QColor &c, const MarkdownEditorTheme &theme)
{
    // Comes first because a fully transparent colour would otherwise match a theme colour by its
    // RGB and print as that name with "@0".
    if (c.alpha() == 0)
        return QStringLiteral("clear");
    const std::pair<QColor, const char *> named[] = {
        {theme.bodyText, "body"}, {theme.mutedText, "muted"}, {theme.disabledText, "disabled"},
        {theme.headingMarker, "headingMarker"}, {theme.link, "link"}, {theme.incompleteLink, "incomplete"},
        {theme.highlightColor, "highlight"}, {QColor(Qt::red), "red"},
    };
    for (const auto &[colour, name] : named) {
        if (colour == c)
            return QString::fromLatin1(name);
        // rgb() leaves alpha out, so a faded theme colour keeps its name. The figure is the
        // colour's own alpha, not its ratio to the theme's.
        if (colour.rgb() == c.rgb())
            return QString::fromLatin1(name) + u'@' + QString::number(c.alphaF(), 'g', 3);
    }
    return c.name(QColor::HexArgb);
}

QString fontName(const FontSpec &f)
{
    // The monospace flag outranks the family, and "sys" means that no family was set. A bold 10
    // point "Body" prints as "Body 10 b".
    QString s = f.monospace ? QStringLiteral("mono") : f.family.isEmpty() ? QStringLiteral("sys") : f.family;
    s += u' ' + QString::number(f.pointSize, 'g', 4);
    if (f.bold)
        s += QStringLiteral(" b");
    if (f.italic)
        s += QStringLiteral(" i");
    return s;
}

// Five significant digits keep floating-point noise out of the case files; 12.3456789 prints as
// 12.346.
QString number(qreal v) { return QString::number(v, 'g', 5); }

QString paragraphText(const ParagraphStyleSpec &p)
{
    QStringList parts;
    // Zero is left out, so a case cannot tell a figure set to zero from one never set. A style
    // with nothing to report prints as "{}".
    const auto add = [&](const char *name, qreal v) {
        if (v != 0)
            parts.append(QString::fromLatin1(name) + u'=' + number(v));
    };
    add("min", p.minimumLineHeight);
    add("max", p.maximumLineHeight);
    add("before", p.paragraphSpacingBefore);
    add("after", p.paragraphSpacing);
    add("head", p.headIndent);
    add("first", p.firstLineHeadIndent);
    add("tail", p.tailIndent);
    add("tab", p.defaultTabInterval);
    // Only the number of tab stops is shown; a change in their positions goes unnoticed by the
    // cases.
    if (!p.tabStops.isEmpty())
        parts.append(QStringLiteral("stops=%1").arg(p.tabStops.size()));
    if (p.lineBreak == ParagraphStyleSpec::LineBreak::charWrapping)
        parts.append(QStringLiteral("chars"));
    if (p.lineBreak == ParagraphStyleSpec::LineBreak::clipping)
        parts.append(QStringLiteral("clip"));
    return u'{' + parts.join(u' ') + u'}';
}

// Prints the attributes that are set, in a fixed order that the expectations depend on. A new
// attribute stays invisible to the cases until it is added here, and moving a line changes the
// expected text of every run that has it.
QString attributesText(const Attributes &a, const MarkdownEditorTheme &theme)
{
    QStringList parts;
    if (a.font)
        parts.append(QStringLiteral("font=") + fontName(*a.font));
    if (a.foreground)
        parts.append(QStringLiteral("fg=") + colourName(*a.foreground, theme));
    if (a.background)
        parts.append(QStringLiteral("bg=") + colourName(*a.background, theme));
    if (a.paragraphStyle)
        parts.append(QStringLiteral("para=") + paragraphText(*a.paragraphStyle));
    if (a.kern)
        parts.append(QStringLiteral("kern=") + number(*a.kern));
    if (a.link)
        parts.append(QStringLiteral("link=") + *a.link);
    if (a.underline)
        parts.append(QStringLiteral("underline"));
    if (a.strikethrough)
        parts.append(QStringLiteral("strike=") + colourName(a.strikethroughColor.value_or(QColor()), theme));
    if (a.spellingState)
        parts.append(QStringLiteral("nospell"));
    if (a.nodeLinkID)
        parts.append(QStringLiteral("nodeLinkID=") + *a.nodeLinkID);
    // The outer test asks whether the run is a checkbox at all, the inner one whether it is
    // ticked; an unticked box must print "open" rather than vanish.
    if (a.taskCheckbox)
        parts.append(QStringLiteral("taskCheckbox=") + QString::fromLatin1(*a.taskCheckbox ? "checked" : "open"));
    if (a.bulletListMarker)
        parts.append(QStringLiteral("bullet"));
    if (a.blockquoteLevel)
        parts.append(QStringLiteral("quote=%1").arg(*a.blockquoteLevel));
    if (a.thematicBreak)
        parts.append(QStringLiteral("rule"));
    if (a.renderedImage)
        parts.append(QStringLiteral("image=%1x%2").arg(number(a.renderedImage->size().width()), number(a.renderedImage->size().height())));
    if (a.imageBounds)
        parts.append(QStringLiteral("bounds=%1,%2,%3,%4")
                         .arg(number(a.imageBounds->x()), number(a.imageBounds->y()), number(a.imageBounds->width()),
                              number(a.imageBounds->height())));
    if (a.latexIsBlock)
        parts.append(QStringLiteral("block"));
    if (a.latexBlockOffsetY)
        parts.append(QStringLiteral("offsetY=") + number(*a.latexBlockOffsetY));
    if (a.scrollableBlockNaturalWidth)
        parts.append(QStringLiteral("scrollWidth=") + number(*a.scrollableBlockNaturalWidth));
    if (a.scrollableBlockTotalHeight)
        parts.append(QStringLiteral("scrollHeight=") + number(*a.scrollableBlockTotalHeight));
    if (a.scrollableBlockFullRange)
        parts.append(QStringLiteral("scrollRange=[%1,%2)").arg(a.scrollableBlockFullRange->location).arg(a.scrollableBlockFullRange->end()));
    return parts.join(u' ');
}

// Prints one line per run. The text must be the very string that was styled, with the caret mark
// already removed, or the ranges would cut out the wrong characters.
QString runsText(const AttributeRuns &runs, const QString &text, const MarkdownEditorTheme &theme)
{
    QStringList lines;
    for (const AttributeRun &r : runs) {
        QString shown = text.mid(r.range.location, r.range.length);
        // A raw line feed would spread one run over several lines of the expectation.
        shown.replace(u'\n', QStringLiteral("\\n"));
        // The note's text goes in last and together with the attributes: the two-argument arg()
        // fills both places in one pass, so a "%4" or "%1" within the text is not taken for a
        // placeholder.
        lines.append(QStringLiteral("[%1,%2) \"%3\" %4").arg(r.range.location).arg(r.range.end()).arg(shown, attributesText(r.attributes, theme)));
    }
    return lines.join(u'\n');
}

// A resolver that knows the names and identifiers starting with "ok".
class TestResolver final : public WikiLinkResolver {
public:
    std::optional<WikiLinkResolution> resolve(const QString &target, TextRange) const override
    {
        if (target.startsWith(u"ok"))
            return WikiLinkResolution{target, true};
        return std::nullopt;
    }
    // Knows a single identifier, so the wikilinks cases can cover both a link whose name is looked
    // up and one whose lookup fails.
    std::optional<QString> displayName(const QString &id) const override
    {
        return id == u"ok-1" ? std::optional(QStringLiteral("Renamed")) : std::nullopt;
    }
    QVariant fingerprint() const override { return 1; }
};

// Formulas render to red pictures 8 points wide per character.
class TestLatex final : public LatexRenderer {
public:
    std::optional<LatexRenderResult> render(const QString &latex, const MarkdownEditorTheme &, qreal size) const override
    {
        // Lets a case reach the path for a formula that does not render, by having "fail" anywhere
        // in it.
        if (latex.contains(u"fail"))
            return std::nullopt;
        // The width follows the source length, so "x^2" gives 24 by the requested size, and the
        // printed figures do not depend on a real LaTeX renderer.
        QImage image(int(latex.size() * 8), int(size), QImage::Format_ARGB32);
        image.fill(Qt::red);
        return LatexRenderResult{image, QSizeF(latex.size() * 8, size), -2};
    }
};

class TestImages final : public EmbeddedImageProvider {
public:
    std::optional<QImage> image(const EmbeddedImageRequest &request) const override
    {
        // The start of the name picks the outcome: "missing" gives no image, "wide" one of
        // 2000x1000, anything else 20x10. Both sizes have the ratio 2:1.
        if (request.name.startsWith(u"missing"))
            return std::nullopt;
        QImage image(request.name.startsWith(u"wide") ? 2000 : 20, request.name.startsWith(u"wide") ? 1000 : 10,
                     QImage::Format_ARGB32);
        image.fill(Qt::blue);
        return image;
    }
    QVariant fingerprint() const override { return 1; }
};

MarkdownEditorConfiguration testConfiguration()
{
    MarkdownEditorConfiguration config = MarkdownEditorConfiguration::defaults();
    config.services.wikiLinks = std::make_shared<TestResolver>();
    config.services.latex = std::make_shared<TestLatex>();
    config.services.images = std::make_shared<TestImages>();
    return config;
}

// "[[name]]" links whose display name starts with "id:" carry that identifier.
std::optional<QString> idOfLink(const QString &text, TextRange r)
{
    const QString link = text.mid(r.location, r.length);
    // The marker may stand anywhere in the link. The range must take in the closing "]]", because
    // the last two characters are cut off: for "[[id:42]]" the marker is at 2, the rest is "42]]"
    // and the result "42".
    const qsizetype at = link.indexOf(QStringLiteral("id:"));
    if (at < 0)
        return std::nullopt;
    return link.mid(at + 3).chopped(2);
}

QString runAst(const QString &input)
{
    QString text = input;
    // The mark's index is also the caret's place once the mark is gone: "a‸b" becomes "ab" with
    // the caret at 1. Without a mark it is -1, which is passed on as the caret. Only the first
    // mark is removed.
    const qint64 caret = text.indexOf(u'‸');
    if (caret >= 0)
        text.remove(caret, 1);
    MarkdownASTStyler::Input in;
    in.text = text;
    in.fontName = QStringLiteral("Body");
    in.fontSize = 10;
    in.caret = caret;
    in.configuration = testConfiguration();
    in.measurer = &measurer;
    // Captures the local text by reference, which is enough because the styler runs before this
    // function returns. It must be the stripped text, as the ranges refer to that.
    in.wikiLinkID = [&text](TextRange r) { return idOfLink(text, r); };
    return runsText(MarkdownASTStyler::apply(in), text, in.configuration.theme);
}

// Styles the whole text with every pass, then runs the tree pass alone on the same input to learn
// how many runs it adds, and prints only what follows them.
QString runFull(const QString &input)
{
    QString text = input;
    const qint64 caret = text.indexOf(u'‸');
    if (caret >= 0)
        text.remove(caret, 1);
    EmbeddedImageCache cache;
    FullStylingInput in;
    in.text = text;
    in.dirtyRanges = {{0, text.size()}};
    in.fontName = QStringLiteral("Body");
    in.fontSize = 10;
    in.caret = caret;
    in.tokens = parseDocumentCached(text);
    // Without a caret mark no token is active; the query is skipped rather than asked about
    // position -1.
    in.activeTokenIndices = caret >= 0 ? activeTokenIndices(caret, 0, *in.tokens, text, false) : QSet<qsizetype>{};
    in.configuration = testConfiguration();
    in.measurer = &measurer;
    // The cache is new for each case, so an image found in one cannot affect the next. It is held
    // by pointer and must outlive applyFullStyling().
    in.imageCache = &cache;
    in.wikiLinkIDProvider = [&text](TextRange r) { return idOfLink(text, r); };
    in.layout = MarkdownStyler::Layout{600, 5, 1};
    // Only what the token passes add after the tree pass is shown: the tree
    // pass has its own file.
    MarkdownASTStyler::Input ast;
    // These settings must match what the full styling hands to its tree pass. If one is changed
    // above and not here, the count can differ and the cut below falls in the wrong place.
    ast.text = text;
    ast.fontName = in.fontName;
    ast.fontSize = 10;
    ast.caret = caret;
    ast.wikiLinkID = in.wikiLinkIDProvider;
    ast.scopedRanges = in.dirtyRanges;
    ast.configuration = in.configuration;
    ast.measurer = &measurer;
    const qsizetype treeRuns = MarkdownASTStyler::apply(ast).size();
    const FullStylingResult result = applyFullStyling(in);
    // Relies on the order of the applied runs: one run first, then those of the tree pass, then
    // those of the token passes. If the tree pass gives 4 runs, the first 5 are dropped.
    AttributeRuns tokenRuns = result.applied.mid(1 + treeRuns);
    return runsText(tokenRuns, text, in.configuration.theme);
}

QString alignmentName(MarkdownTable::Alignment a)
{
    switch (a) {
    case MarkdownTable::Alignment::left: return QStringLiteral("left");
    case MarkdownTable::Alignment::center: return QStringLiteral("center");
    case MarkdownTable::Alignment::right: return QStringLiteral("right");
    }
    return {};
}

QString runTables(const QString &input)
{
    const auto table = MarkdownStyler::parseTable(input);
    // A text of its own, so a failed parse cannot be mistaken for a table without content.
    if (!table)
        return QStringLiteral("(no table)");
    QStringList out;
    // The quotes make empty and padded cells visible: a row of "1" and an empty cell prints as "1"
    // "".
    const auto cells = [](const QStringList &row) {
        QStringList quoted;
        for (const QString &c : row)
            quoted.append(u'"' + c + u'"');
        return quoted.join(u' ');
    };
    out.append(QStringLiteral("header: ") + cells(table->header));
    QStringList aligns;
    for (auto a : table->alignments)
        aligns.append(alignmentName(a));
    out.append(QStringLiteral("align: ") + aligns.join(u' '));
    for (const QStringList &row : table->rows)
        out.append(QStringLiteral("row: ") + cells(row));
    return out.join(u'\n');
}

QString runCells(const QString &input)
{
    // "header: " before the text makes it a header cell.
    const bool header = input.startsWith(QStringLiteral("header: "));
    // 8 is the length of "header: ", space included; the two must change together.
    const QString cell = header ? input.mid(8) : input;
    FontSpec base;
    base.family = QStringLiteral("Body");
    base.pointSize = 10;
    // A header cell differs from the base font only in being bold. Both fonts are passed on, so
    // they have to stay separate objects.
    FontSpec cellFont = base;
    cellFont.bold = header;
    const MarkdownEditorConfiguration config = testConfiguration();
    QStringList out;
    for (const TableCellSegment &seg :
         tableCellText(cell, cellFont, base, config.theme, QColor(Qt::red), *config.services.latex)) {
        QString line = u'"' + seg.text + QStringLiteral("\" font=") + fontName(seg.font) + QStringLiteral(" fg=")
            + colourName(seg.foreground, config.theme);
        if (seg.background)
            line += QStringLiteral(" bg=") + colourName(*seg.background, config.theme);
        if (seg.strikethrough)
            line += QStringLiteral(" strike");
        if (seg.formula)
            line += QStringLiteral(" formula=") + number(seg.formula->size.width()) + u'x' + number(seg.formula->size.height());
        out.append(line);
    }
    return out.isEmpty() ? QStringLiteral("(empty)") : out.join(u'\n');
}

QString runEmbeds(const QString &input)
{
    // Text that starts with "![[" is parsed as a whole embed, anything else as what stands between
    // the brackets, so one case file covers both entry points.
    const auto ref = input.startsWith(u"![[") ? ImageEmbedReference::fromEmbedText(input)
                                              : ImageEmbedReference::fromInnerText(input);
    if (!ref)
        return QStringLiteral("(no reference)");
    // Prints the parsed parts and, on a second line, the embed written again from them, so a case
    // also checks the way back. A missing identifier or width shows as "-".
    return QStringLiteral("name=%1 id=%2 width=%3\n%4")
        .arg(ref->name, ref->nodeID ? ref->nodeID->toString(QUuid::WithoutBraces).toUpper() : QStringLiteral("-"),
             ref->requestedWidth ? number(*ref->requestedWidth) : QStringLiteral("-"), ref->embedText());
}

QString runWikiLinks(const QString &input)
{
    TestResolver resolver;
    const auto display = WikiLinkService::displayText(input, [&](const QString &id) { return resolver.displayName(id); });
    QList<WikiLinkService::RangeKey> keys = display.map.keys();
    // Sorts by position so that the output follows the text and not the order in which the map
    // hands out its keys.
    std::sort(keys.begin(), keys.end(), [](auto a, auto b) { return a.location < b.location; });
    QStringList out{display.text};
    for (const auto &k : keys) {
        const auto &m = display.map[k];
        out.append(QStringLiteral("[%1,%2) id=%3 storage=[%4,%5)")
                       .arg(k.location).arg(k.location + k.length)
                       .arg(m.id.value_or(QStringLiteral("-")))
                       .arg(m.storageRange.location).arg(m.storageRange.end()));
    }
    // Goes back with the unedited display text and its own map, so this line shows whether a round
    // trip restores the storage text.
    const auto back = WikiLinkService::storageText(display.text, display.map);
    out.append(QStringLiteral("back: ") + back.text);
    return out.join(u'\n');
}

// Chooses the runner by the case's operation. It is also the callback that regenerates the files,
// so a comparison and a rewrite use the same output.
QString run(const Case &c)
{
    if (c.operation == u"ast")
        return runAst(c.input);
    if (c.operation == u"full")
        return runFull(c.input);
    if (c.operation == u"tables")
        return runTables(c.input);
    if (c.operation == u"cells")
        return runCells(c.input);
    if (c.operation == u"embeds")
        return runEmbeds(c.input);
    if (c.operation == u"wikilinks")
        return runWikiLinks(c.input);
    return QStringLiteral("unknown operation ") + c.operation;
}

// Loads the files once, on first use. The tests refer to cases by index and keep references into
// this list, so it must stay the same for the whole run.
const QList<Case> &allCases()
{
    static const QList<Case> cases = loadCases();
    return cases;
}

class StylingCases : public ::testing::TestWithParam<qsizetype> {};

TEST_P(StylingCases, matchesExpectation)
{
    const Case &c = allCases()[GetParam()];
    // Both sides are encoded alike, so tabs and spaces that decide a mismatch can be seen in the
    // failure message.
    EXPECT_EQ(encodeVisible(run(c)).toStdString(), encodeVisible(c.expected).toStdString())
        << c.file.toStdString() << ":" << c.line << " (" << c.title.toStdString() << ")\ninput: "
        << encodeVisible(c.input).toStdString();
}

std::vector<qsizetype> caseIndices()
{
    std::vector<qsizetype> out;
    for (qsizetype i = 0; i < allCases().size(); ++i)
        out.push_back(i);
    return out;
}

// GoogleTest needs unique names of letters, digits and underscores. The operation with the case's
// line, such as "tables_12", gives that as long as the operation itself has only such characters.
INSTANTIATE_TEST_SUITE_P(Files, StylingCases, ::testing::ValuesIn(caseIndices()),
                         [](const ::testing::TestParamInfo<qsizetype> &info) {
                             const Case &c = allCases()[info.param];
                             return c.operation.toStdString() + "_" + std::to_string(c.line);
                         });

TEST(StylingCaseFiles, everyFileHasCases)
{
    // Fails when the case directory is not found or is nearly empty, which would otherwise leave
    // the suite above with little or nothing to run. It also stops before a rewrite in that state.
    ASSERT_GT(allCases().size(), 30);
    // Only the variable's presence counts, so setting it to 0 or to nothing also triggers the
    // rewrite.
    if (!qEnvironmentVariableIsSet("VELMORA_REGEN_CASES"))
        return;
    // Rewrite the expectations in place from the current results.
    EXPECT_TRUE(MarkdownCaseFiles::regenerate(allCases(), run));
}

} // namespace
