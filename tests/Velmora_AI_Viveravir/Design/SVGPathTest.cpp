/*
 * Checks the SVG path parser, its mapping into a rectangle, and the service marks drawn from such
 * paths. Text is split into tokens, built into move, line, cubic and close segments scaled from a
 * view box to a rectangle, and turned into a painter path for drawing. Most parser tests use a
 * view box and rectangle of equal size, so the expected points can be read straight from the path
 * text. Stray numbers set an error but keep what came before, whereas an unusable view box or
 * rectangle gives no segments. The last tests read path elements and fills from SVG text and
 * sample rendered marks.
 */
#include "Design/ServiceMarks.h"
#include "Design/SVGPath.h"
#include "Foundation/AppLog.h"

#include <gtest/gtest.h>

using SVGPath::FitMode;
using SVGPath::Segment;
using Kind = SVGPath::Segment::Kind;

namespace {

// These short builders write the expected segments: a move or a line holds one point, a cubic
// three and a close none.
Segment mv(double x, double y) { return {Kind::move, {QPointF(x, y)}}; }
Segment ln(double x, double y) { return {Kind::line, {QPointF(x, y)}}; }
// The points come in the order of the C command: first control point, second control point, end
// point.
Segment cu(double a, double b, double c, double d, double e, double f)
{
    return {Kind::cubic, {QPointF(a, b), QPointF(c, d), QPointF(e, f)}};
}
Segment cl() { return {Kind::close, {}}; }

// View box and rectangle of the same size: path units are points.
SVGPath::Result identity(const QString &d)
{
    // The scale is 1 and the offset 0, so the choice of stretch has no effect on the numbers.
    return SVGPath::build(d, QSizeF(100, 100), QRectF(0, 0, 100, 100), FitMode::stretch);
}

// Text for failure messages: ln(3, 4) becomes "L 3.000000,4.000000; ". With six decimals, two
// points that differ by less can look the same.
std::string describe(const QList<Segment> &segments)
{
    std::string out;
    for (const Segment &s : segments) {
        // The letter is picked by the kind's number, so the enum has to keep the order move, line,
        // cubic, close.
        out += "MLCZ"[int(s.kind)];
        for (const QPointF &p : s.points)
            out += " " + std::to_string(p.x()) + "," + std::to_string(p.y());
        out += "; ";
    }
    return out;
}

} // namespace

TEST(SVGPathTokenize, SplitsNumbersLettersAndSigns)
{
    // A minus starts a new number unless it follows an exponent's e: "10-5" gives two numbers,
    // "1e-2" stays one. A plus or a second point does not split, so "1+2" and "0.5.5" pass through
    // whole and are left to the number reader. An e with no number before it is a letter.
    const struct { const char *data; QStringList tokens; } cases[] = {
        {"M0,0,10,10", {QStringLiteral("M"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("10")}},
        {"M10-5", {QStringLiteral("M"), QStringLiteral("10"), QStringLiteral("-5")}},
        {"M-5-5", {QStringLiteral("M"), QStringLiteral("-5"), QStringLiteral("-5")}},
        {"M1e-2 5", {QStringLiteral("M"), QStringLiteral("1e-2"), QStringLiteral("5")}},
        {"M1E2,3", {QStringLiteral("M"), QStringLiteral("1E2"), QStringLiteral("3")}},
        {"1+2", {QStringLiteral("1+2")}},
        {"M0.5.5 3", {QStringLiteral("M"), QStringLiteral("0.5.5"), QStringLiteral("3")}},
        {"  m\t1\n2z ", {QStringLiteral("m"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("z")}},
        {"e5", {QStringLiteral("e"), QStringLiteral("5")}},
        {"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SVGPath::tokenize(QString::fromUtf8(c.data)), c.tokens) << c.data;
}

// Malformed input in this table is repaired by fixed rules and not reported, so the cases pin
// those rules as well as the ordinary commands. A change to how a number is read shows up here as
// a moved point.
TEST(SVGPathBuild, CommandsInAbsoluteRelativeAndRepeatedForms)
{
    // Numbers with no command before them draw lines, and extra pairs after a move do too,
    // relative for m: "m10 10 5 5" ends at (15, 15). A missing or unreadable number counts as 0,
    // so "M10" goes to (10, 0), while "0.5.5" and the overflowing 1e999 both become 0. A close
    // returns the current point to the start of the subpath: after "M5 5 L10 10 Z", "l1 1" ends at
    // (6, 6).
    const struct { const char *data; QList<Segment> segments; } cases[] = {
        {"", {}},
        {"M0 0 L10 10", {mv(0, 0), ln(10, 10)}},
        {"M0,0,10,10", {mv(0, 0), ln(10, 10)}},
        {"0 0 10 10", {ln(0, 0), ln(10, 10)}},
        {"m10 10 5 5", {mv(10, 10), ln(15, 15)}},
        {"M0 0 10 10 20 0", {mv(0, 0), ln(10, 10), ln(20, 0)}},
        {"m5 5 10 0", {mv(5, 5), ln(15, 5)}},
        {"M0 0 H10 V10 H0 Z", {mv(0, 0), ln(10, 0), ln(10, 10), ln(0, 10), cl()}},
        {"M2 3 h4 v5 h-1", {mv(2, 3), ln(6, 3), ln(6, 8), ln(5, 8)}},
        {"M0 0 C1 2 3 4 5 6 7 8 9 10 11 12", {mv(0, 0), cu(1, 2, 3, 4, 5, 6), cu(7, 8, 9, 10, 11, 12)}},
        {"M10 10 c1 1 2 2 3 3", {mv(10, 10), cu(11, 11, 12, 12, 13, 13)}},
        {"M1 1 Z l2 0", {mv(1, 1), cl(), ln(3, 1)}},
        {"M5 5 L10 10 Z l1 1", {mv(5, 5), ln(10, 10), cl(), ln(6, 6)}},
        {"M10", {mv(10, 0)}},
        {"M10 L20 30", {mv(10, 0), ln(20, 30)}},
        {"M0 0 L", {mv(0, 0), ln(0, 0)}},
        {"M0.5.5 3", {mv(0, 3)}},
        {"M1+2 4", {mv(0, 4)}},
        {"M1e-3 2", {mv(0.001, 2)}},
        {"M-1.5e1 +2", {mv(-15, 2)}},
        {"M1e999 5", {mv(0, 5)}},
        // Unsupported commands (arcs, quadratics, smooth curves) draw nothing.
        {"M0 0 Q L5 5", {mv(0, 0), ln(5, 5)}},
        {"M0 0 A M3 3", {mv(0, 0), mv(3, 3)}},
        {"M0 0 S T L1 1", {mv(0, 0), ln(1, 1)}},
    };
    for (const auto &c : cases) {
        const SVGPath::Result r = identity(QString::fromUtf8(c.data));
        EXPECT_EQ(r.segments, c.segments) << c.data << " gave " << describe(r.segments);
        // Even the repaired numbers and the skipped commands leave the error unset.
        EXPECT_FALSE(r.error.has_value()) << c.data;
    }
}

TEST(SVGPathBuild, StrayNumbersStopWithWhatWasDrawn)
{
    // Numbers after a command that takes none cannot repeat it; the parse
    // keeps the part before them and says why.
    const struct { const char *data; QList<Segment> segments; } cases[] = {
        {"M0 0 L5 5 Z 3 4 L9 9", {mv(0, 0), ln(5, 5), cl()}},
        {"M1 1 z 7", {mv(1, 1), cl()}},
        {"M0 0 A 1 2 3 4 5 6 7", {mv(0, 0)}},
    };
    // In the first case the 3 after Z ends the parse, so the later L9 9 is not drawn. An
    // unsupported letter without numbers, as in the test above, lets the path go on.
    for (const auto &c : cases) {
        const SVGPath::Result r = identity(QString::fromUtf8(c.data));
        EXPECT_EQ(r.segments, c.segments) << c.data << " gave " << describe(r.segments);
        ASSERT_TRUE(r.error.has_value()) << c.data;
    }
}

TEST(SVGPathBuild, EndsSafelyAfterACloseOrAnEmptyViewBox)
{
    // Numbers after a close (or a letter that takes none) end the path at
    // once, however many follow, with what was drawn before them.
    const struct { const char *data; QList<Segment> segments; } afterClose[] = {
        {"Z 5", {cl()}},
        {"M0 0 Z 1 2 3 4 5 6 7 8 9 10 11 12", {mv(0, 0), cl()}},
        {"M2 2 L4 4 z -1e5 M9 9", {mv(2, 2), ln(4, 4), cl()}},
        {"M0 0 Q 1 2 3 4", {mv(0, 0)}},
    };
    for (const auto &c : afterClose) {
        const SVGPath::Result r = identity(QString::fromUtf8(c.data));
        EXPECT_EQ(r.segments, c.segments) << c.data << " gave " << describe(r.segments);
        EXPECT_TRUE(r.error.has_value()) << c.data;
    }
    // An empty view box maps nothing, whatever the path.
    for (const QSizeF box : {QSizeF(), QSizeF(0, 0)}) {
        // QSizeF() is -1 by -1 and the other is 0 by 0; both are refused. The result is empty even
        // though a drawable part comes before the stray 3, so the rule of keeping that part does
        // not hold here.
        const SVGPath::Result r = SVGPath::build(QStringLiteral("M0 0 L1 1 Z 3"), box, QRectF(0, 0, 40, 40), FitMode::fit);
        EXPECT_TRUE(r.segments.isEmpty());
        EXPECT_TRUE(r.error.has_value());
    }
    // The callers' common case: a 20 by 20 box fitted into 40 by 40.
    const SVGPath::Result fitted = SVGPath::build(QStringLiteral("M10 10 L20 20"), QSizeF(20, 20), QRectF(0, 0, 40, 40), FitMode::fit);
    // The scale is 40 / 20 = 2, which takes (10, 10) to (20, 20) and the far corner to (40, 40).
    EXPECT_EQ(fitted.segments, (QList<Segment>{mv(20, 20), ln(40, 40)}));
    EXPECT_EQ(identity(QStringLiteral("M1E2,3")).segments, (QList<Segment>{mv(100, 3)}));
}

TEST(SVGPathBuild, UnusableViewBoxOrRectangleGivesNothing)
{
    const QRectF rect(0, 0, 40, 40);
    // One bad side is enough to refuse the box. NaN is listed apart because each ordering
    // comparison with it is false, so a plain test for "zero or less" would let it through.
    for (const QSizeF box : {QSizeF(0, 10), QSizeF(10, 0), QSizeF(-5, 10), QSizeF(qInf(), 3), QSizeF(qQNaN(), 3)}) {
        const SVGPath::Result r = SVGPath::build(QStringLiteral("M0 0 L1 1"), box, rect, FitMode::fit);
        EXPECT_TRUE(r.segments.isEmpty());
        EXPECT_TRUE(r.error.has_value());
    }
    // The view box is good here, so the refusal comes from the rectangle's infinite width.
    const SVGPath::Result r = SVGPath::build(QStringLiteral("M0 0 L1 1"), QSizeF(2, 2),
                                             QRectF(0, 0, qInf(), 4), FitMode::fit);
    EXPECT_TRUE(r.segments.isEmpty());
    EXPECT_TRUE(r.error.has_value());
}

TEST(SVGPathBuild, FitsFillsAndStretchesIntoTheRectangle)
{
    // The origin and the far corner of the view box, mapped.
    const struct {
        // Fit takes the smaller scale and fill the larger, both centred. For 22 by 33 in 44 by 44
        // the scales are 2 and 4/3. Fit gives a width of 88/3, hence 22 minus and plus 44/3; fill
        // gives a height of 66, which overhangs by 11 at the top and the bottom. Stretch scales
        // each axis on its own. The last case shows the rectangle's own origin being added.
        QSizeF box; QRectF rect; FitMode mode; QPointF origin; QPointF corner;
    } cases[] = {
        {{22, 33}, {0, 0, 44, 44}, FitMode::fit, {22 - 44.0 / 3, 0}, {22 + 44.0 / 3, 44}},
        {{22, 33}, {0, 0, 44, 44}, FitMode::fill, {0, -11}, {44, 55}},
        {{22, 33}, {0, 0, 44, 44}, FitMode::stretch, {0, 0}, {44, 44}},
        {{20, 20}, {0, 0, 100, 50}, FitMode::fit, {25, 0}, {75, 50}},
        {{20, 20}, {0, 0, 100, 50}, FitMode::fill, {0, -25}, {100, 75}},
        {{20, 20}, {0, 0, 100, 50}, FitMode::stretch, {0, 0}, {100, 50}},
        {{20, 20}, {10, 5, 40, 40}, FitMode::fit, {10, 5}, {50, 45}},
    };
    for (const auto &c : cases) {
        // The path runs from one corner of the view box to the other, so its two points reveal
        // both scale and offset on each axis.
        const QString d = QStringLiteral("M0 0 L%1 %2").arg(c.box.width()).arg(c.box.height());
        const SVGPath::Result r = SVGPath::build(d, c.box, c.rect, c.mode);
        ASSERT_EQ(r.segments.size(), 2);
        // A small tolerance is needed because a scale such as 4/3 has no exact binary form.
        EXPECT_NEAR(r.segments[0].points[0].x(), c.origin.x(), 1e-9);
        EXPECT_NEAR(r.segments[0].points[0].y(), c.origin.y(), 1e-9);
        EXPECT_NEAR(r.segments[1].points[0].x(), c.corner.x(), 1e-9);
        EXPECT_NEAR(r.segments[1].points[0].y(), c.corner.y(), 1e-9);
    }
    // Control points are mapped like end points.
    const SVGPath::Result r = SVGPath::build(QStringLiteral("M10 10 C0 0 20 20 10 10"), QSizeF(20, 20),
                                             QRectF(0, 0, 40, 40), FitMode::fit);
    // With a scale of 2 and no offset, the control point (20, 20) lands on (40, 40) just as an end
    // point would.
    EXPECT_EQ(r.segments, (QList<Segment>{mv(20, 20), cu(0, 0, 40, 40, 20, 20)}));
}

TEST(SVGPathDrawing, BadDataIsLoggedOncePerPath)
{
    // The 9 after Z is the error. The marker after it lets the count pick out this path's messages
    // from a log shared with the rest of the process.
    const QString bad = QStringLiteral("M0 0 L4 4 Z 9 9 unique-marker");
    auto count = [&] {
        int n = 0;
        for (const auto &e : AppLog::sharedBuffer().snapshot())
            n += e.message.contains(QStringLiteral("unique-marker")) ? 1 : 0;
        return n;
    };
    const QPainterPath first = SVGPath::path(bad, QSizeF(4, 4), QRectF(0, 0, 8, 8), FitMode::fit);
    // The same text with a larger rectangle: the message is tied to the path, so a mark redrawn at
    // many sizes does not fill the log.
    SVGPath::path(bad, QSizeF(4, 4), QRectF(0, 0, 16, 16), FitMode::fit);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(first.elementCount(), 3); // move, line, closing line
    // Closing leads back to where the subpath began, so the drawing position is the start and not
    // the line's end at (8, 8).
    EXPECT_EQ(first.currentPosition(), QPointF(0, 0));
}

TEST(SVGPathDrawing, PathTextRoundTripsThroughTheParser)
{
    const QString d = QStringLiteral("M1 2 L3 4 C5 6 7 8 9 10 Z");
    const SVGPath::Result r = identity(d);
    // The segments are compared, not the text, so the writer may space or format its numbers
    // differently from the input.
    const SVGPath::Result again = identity(SVGPath::toPathText(r.segments));
    EXPECT_EQ(again.segments, r.segments);
}

TEST(SVGPathShapes, ContinuousRectStaysInsideItsFrame)
{
    const QRectF frame(0, 0, 120, 40);
    // Both corner styles must reach all four sides of the frame, not merely stay within them.
    for (const bool capsule : {false, true}) {
        const QPainterPath p = SVGPath::toPainterPath(SVGPath::continuousRect(frame, 12, capsule));
        const QRectF bounds = p.boundingRect();
        EXPECT_NEAR(bounds.left(), 0, 1e-6);
        EXPECT_NEAR(bounds.right(), 120, 1e-6);
        EXPECT_NEAR(bounds.top(), 0, 1e-6);
        EXPECT_NEAR(bounds.bottom(), 40, 1e-6);
        EXPECT_TRUE(p.contains(QPointF(60, 20)));
        EXPECT_FALSE(p.contains(QPointF(0.5, 0.5))) << "corner must be rounded";
    }
    // A frame without width gives no segments at all.
    EXPECT_TRUE(SVGPath::continuousRect(QRectF(0, 0, 0, 10), 4, false).isEmpty());
}

TEST(ServiceMarks, ReadsSelfClosingPathsWithTheirFills)
{
    using ServiceMarks::FillRule;
    const QString svg = QStringLiteral(
        "<svg><path d=\"M0 0 H4 V4 Z\" fill=\"#1A56DB\"/><path fill=\"none\" d=\"M1 1 H2 Z\"/>"
        "<path d=\"M2 2 H3 Z\"/><path fill=\"#abc\"/><path d=\"M0 0 H1 Z\" fill=\"white\" /><path d=\"M5 5 H6 Z\"></path>"
        "<path d=\"M0 0 H1 Z\" fill=\"#12345\"/></svg>");
    // Seven path elements go in and five come out, so the indexes below count the kept ones:
    // marks[3] is the white path and marks[4] the one with five digits. The attributes may stand
    // in either order.
    const auto marks = ServiceMarks::parse(svg, FillRule::provider);
    ASSERT_EQ(marks.size(), 5) << "an element without d and one that is not self-closing are skipped";
    EXPECT_EQ(marks[0].pathData, QStringLiteral("M0 0 H4 V4 Z"));
    EXPECT_EQ(marks[0].color, QColor("#1A56DB"));
    // A fill of "none" keeps its entry but makes it fully transparent.
    EXPECT_EQ(marks[1].color.alpha(), 0);
    EXPECT_EQ(marks[2].color, QColor(Qt::black)) << "no fill: black for a service mark";
    EXPECT_EQ(marks[3].color, QColor(Qt::white));
    EXPECT_TRUE(marks[4].followsText) << "five digits name no colour";

    // The same text under the other rule: a missing fill and the named colour white both follow
    // the text here, where the provider rule gave black and white.
    const auto calendar = ServiceMarks::parse(svg, FillRule::calendar);
    EXPECT_TRUE(calendar[2].followsText) << "no fill: the text colour for the calendar's marks";
    EXPECT_TRUE(calendar[3].followsText);
    // Spaces and tabs around the value are dropped, and each of the three digits is doubled, so
    // #ABC reads as #AABBCC.
    EXPECT_EQ(ServiceMarks::fill(QStringLiteral(" #ABC\t"), FillRule::calendar).color, QColor(0xAA, 0xBB, 0xCC));
}

TEST(ServiceMarks, EachMeetingServiceHasItsMark)
{
    struct Case
    {
        const char *name;
        QPoint probe; // in a 32 × 32 image
        QColor colour;
    };
    // Each probe is a pixel that the mark's own colour should cover completely. None of the
    // expected colours is the black passed in, so a match has to come from the mark's fill.
    for (const Case &c : {Case{"zoom-icon", {3, 16}, QColor("#2D8CFF")}, Case{"teams-icon", {5, 26}, QColor("#5059C9")},
                          Case{"google-meet-icon", {28, 16}, QColor("#FFBA00")}}) {
        // Checked before drawing, so that a mark that was not found is reported as such and not as
        // a wrong colour.
        ASSERT_FALSE(ServiceMarks::outlines(QString::fromLatin1(c.name), ServiceMarks::FillRule::provider).isEmpty()) << c.name;
        const QImage image = ServiceMarks::image(QString::fromLatin1(c.name), ServiceMarks::FillRule::provider, {32, 32},
                                                 {16, 16}, 2, Qt::black);
        ASSERT_EQ(image.size(), QSize(32, 32));
        EXPECT_EQ(image.pixelColor(c.probe).rgb(), c.colour.rgb()) << c.name;
    }
    // An unknown name gives an empty list, which callers can test for.
    EXPECT_TRUE(ServiceMarks::outlines(QStringLiteral("no-such-mark"), ServiceMarks::FillRule::provider).isEmpty());
}
