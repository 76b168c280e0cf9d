/*
 * Path text is split into tokens, each command takes its numbers from them, and PathPen turns the
 * result into segments already mapped into the target rectangle; toPainterPath and toPathText then
 * write those segments out. continuousRect makes segments of the same kind from geometry, without
 * parsing. A problem does not throw: build returns an error beside the segments drawn so far, and
 * path and mapped log it and still hand back that partial shape. The state shared between calls is
 * the C locale handle and reportOnce's set of reported problems, which a mutex guards.
 */
#include "SVGPath.h"

#include "Foundation/AppLog.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace SVGPath {
namespace {

bool isSeparator(QChar c)
{
    return c == QLatin1Char(',') || c.isSpace();
}

// Qt sets the process locale from the environment, so a plain strtod would
// read "1.5" wrongly under a comma-decimal locale.
locale_t cLocale()
{
    // Made on first use and kept for the life of the process; a local static is initialised just
    // once even when several threads arrive together.
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return loc;
}

// A whole-token decimal literal; anything else (and an out-of-range value,
// which would put infinities into the path) is a missing argument.
std::optional<double> readNumber(const QString &token)
{
    // The letter test keeps strtod from accepting words such as "inf" and "nan" as numbers.
    if (token.isEmpty() || token.front().isLetter())
        return std::nullopt;
    const QByteArray bytes = token.toLatin1();
    if (bytes.size() != token.size() || bytes.contains('\0'))
        return std::nullopt;
    const char *begin = bytes.constData();
    char *end = nullptr;
    const double value = strtod_l(begin, &end, cLocale());
    // strtod stops at the first character it cannot use, so a token read only in part is refused
    // whole. A lone "-" leaves end at the start and is refused too.
    if (end != begin + bytes.size() || end == begin)
        return std::nullopt;
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

// How many numbers one use of the command takes. 0 stands for Z and for unsupported letters alike,
// and build relies on it to stop when a number follows either.
int argumentCount(QChar command)
{
    switch (command.unicode()) {
    case 'M': case 'm': case 'L': case 'l': return 2;
    case 'H': case 'h': case 'V': case 'v': return 1;
    case 'C': case 'c': return 6;
    default: return 0;
    }
}

struct Mapping
{
    double ox = 0, oy = 0, kx = 1, ky = 1;
    QPointF operator()(double x, double y) const { return QPointF(ox + kx * x, oy + ky * y); }
};

bool finite(double v) { return std::isfinite(v); }

// Where the view box lands in the target rectangle: scaled by the fit and
// centred.
Mapping fittedMapping(const QSizeF &viewBox, const QRectF &rect, FitMode fit)
{
    // Divides by the view box, so build must have refused an empty one first. A 10 x 20 box in a
    // 100 x 100 rectangle has sx 10 and sy 5: fit takes 5 and draws 50 x 100, fill takes 10 and
    // draws 100 x 200.
    const double vw = viewBox.width(), vh = viewBox.height();
    const double w = rect.width(), h = rect.height();
    const double sx = w / vw, sy = h / vh;
    Mapping map;
    double drawnW = w, drawnH = h;
    switch (fit) {
    case FitMode::fit:
    case FitMode::fill: {
        const double s = (fit == FitMode::fit) ? (sy < sx ? sy : sx) : (sx <= sy ? sy : sx);
        map.kx = map.ky = s;
        drawnW = vw * s;
        drawnH = vh * s;
        break;
    }
    case FitMode::stretch:
        map.kx = sx;
        map.ky = sy;
        break;
    }
    // Half the space left over goes before the drawing: 25 across in the fit example. For fill the
    // difference is negative, -50 down, so the overflow is shared by both sides.
    map.ox = rect.x() + (w - drawnW) * 0.5;
    map.oy = rect.y() + (h - drawnH) * 0.5;
    return map;
}

// Walks the path's commands: the current point, where the subpath started
// (a close returns there), and the segments drawn, in target coordinates.
class PathPen
{
public:
    // Keeps a reference to the caller's list, which must outlive the pen.
    PathPen(const Mapping &map, QList<Segment> &segments) : m_map(map), m_segments(segments) {}

    // One command with its arguments; false once a coordinate leaves the
    // finite range.
    bool draw(QChar command, const double *args)
    {
        bool ok = true;
        switch (command.unicode()) {
        case 'M':
        case 'm':
            if (command == QLatin1Char('m')) {
                cx += args[0];
                cy += args[1];
            } else {
                cx = args[0];
                cy = args[1];
            }
            // Taken after the relative step, so a later close returns to the real start of this
            // subpath.
            startX = cx;
            startY = cy;
            ok = push(Segment::Kind::move, {{cx, cy}});
            break;
        case 'L': cx = args[0]; cy = args[1]; ok = push(Segment::Kind::line, {{cx, cy}}); break;
        case 'l': cx += args[0]; cy += args[1]; ok = push(Segment::Kind::line, {{cx, cy}}); break;
        case 'H': cx = args[0]; ok = push(Segment::Kind::line, {{cx, cy}}); break;
        case 'h': cx += args[0]; ok = push(Segment::Kind::line, {{cx, cy}}); break;
        case 'V': cy = args[0]; ok = push(Segment::Kind::line, {{cx, cy}}); break;
        case 'v': cy += args[0]; ok = push(Segment::Kind::line, {{cx, cy}}); break;
        case 'C':
            ok = push(Segment::Kind::cubic, {{args[0], args[1]}, {args[2], args[3]}, {args[4], args[5]}});
            cx = args[4];
            cy = args[5];
            break;
        case 'c':
            // All three points are measured from the point before the command, so cx and cy may
            // move only after the push.
            ok = push(Segment::Kind::cubic,
                      {{cx + args[0], cy + args[1]}, {cx + args[2], cy + args[3]}, {cx + args[4], cy + args[5]}});
            cx += args[4];
            cy += args[5];
            break;
        case 'Z':
        case 'z':
            ok = push(Segment::Kind::close, {});
            // A relative command after the close counts from here: in "M 10 10 l 5 0 z l 0 5" the
            // last line ends at 10 15.
            cx = startX;
            cy = startY;
            break;
        default:
            break; // unsupported commands draw nothing
        }
        return ok && finite(cx) && finite(cy);
    }

private:
    bool push(Segment::Kind kind, std::initializer_list<std::pair<double, double>> pts)
    {
        // The pen's own point stays in view box units and is mapped only here, so relative steps
        // add up unscaled. The segment joins the list once all its points have proved finite; a
        // refused one leaves nothing behind.
        Segment seg;
        seg.kind = kind;
        for (const auto &[x, y] : pts) {
            const QPointF p = m_map(x, y);
            if (!finite(p.x()) || !finite(p.y()))
                return false;
            seg.points.append(p);
        }
        m_segments.append(seg);
        return true;
    }

    const Mapping m_map;
    QList<Segment> &m_segments;
    double cx = 0, cy = 0, startX = 0, startY = 0;
};

} // namespace

QStringList tokenize(const QString &pathData)
{
    // "M10-5L1e-3,2" gives M, 10, -5, L, 1e-3 and 2. No token is ever empty, which lets build look
    // at the first character unchecked.
    QStringList tokens;
    QString number;
    auto flush = [&] {
        if (!number.isEmpty()) {
            tokens.append(number);
            number.clear();
        }
    };
    for (const QChar c : pathData) {
        const bool exponent = (c == QLatin1Char('e') || c == QLatin1Char('E'));
        // Inside a number an e is its exponent; with no number begun it is a letter token like the
        // rest.
        if (exponent && !number.isEmpty()) {
            number.append(c);
        } else if (c.isLetter()) {
            flush();
            tokens.append(QString(c));
        } else if (isSeparator(c)) {
            flush();
        } else if (c == QLatin1Char('-')) {
            // A minus starts a new number, needing no separator before it, unless it is the sign
            // of an exponent.
            if (!number.isEmpty() && !number.endsWith(QLatin1Char('e')) && !number.endsWith(QLatin1Char('E')))
                flush();
            number.append(c);
        } else {
            number.append(c);
        }
    }
    flush();
    return tokens;
}

Result build(const QString &pathData, const QSizeF &viewBox, const QRectF &rect, FitMode fit)
{
    Result result;
    const double vw = viewBox.width(), vh = viewBox.height();
    // Written as negated comparisons so that NaN, which fails every comparison, is refused as
    // well.
    if (!(vw > 0) || !(vh > 0) || !finite(vw) || !finite(vh)) {
        result.error = QStringLiteral("view box %1 x %2 has no area").arg(vw).arg(vh);
        return result;
    }
    if (!finite(rect.x()) || !finite(rect.y()) || !finite(rect.width()) || !finite(rect.height())) {
        result.error = QStringLiteral("target rectangle is not finite");
        return result;
    }

    const QStringList tokens = tokenize(pathData);
    qsizetype index = 0;
    QChar command = QLatin1Char('M');
    PathPen pen(fittedMapping(viewBox, rect, fit), result.segments);

    while (index < tokens.size()) {
        const QString &token = tokens.at(index);
        if (token.front().isLetter()) {
            command = token.front();
            ++index;
        } else if (command == QLatin1Char('M')) {
            // Further pairs after a move are lines: "M 0 0 10 0 10 10" is one move and two lines.
            // Other commands with arguments simply repeat as themselves.
            command = QLatin1Char('L');
        } else if (command == QLatin1Char('m')) {
            command = QLatin1Char('l');
        } else if (argumentCount(command) == 0) {
            // A number after a command that takes none: nothing sensible can
            // repeat, so keep what has been drawn and stop here.
            result.error = QStringLiteral("number \"%1\" after \"%2\" at token %3").arg(token, QString(command)).arg(index);
            return result;
        }

        const int count = argumentCount(command);
        // The zeros stand in for arguments that are missing or unreadable: "L 5" at the end of the
        // text draws to 5, 0.
        double args[6] = {0, 0, 0, 0, 0, 0};
        for (int i = 0; i < count; ++i) {
            const qsizetype at = index + i;
            if (at < tokens.size()) {
                if (const auto v = readNumber(tokens.at(at)))
                    args[i] = *v;
            }
        }
        // Each pass moves on, by the letter or by at least one argument, so the loop ends. The
        // index may pass the end of the list, which ends it too.
        index += count;

        // The index has already moved on, so the message names the token after the command's
        // arguments.
        if (!pen.draw(command, args)) {
            result.error = QStringLiteral("coordinates out of range at token %1").arg(index);
            return result;
        }
    }
    return result;
}

QList<Segment> continuousRect(const QRectF &rect, qreal radius, bool capsule)
{
    QList<Segment> out;
    const qreal w = rect.width(), h = rect.height();
    // Also catches negative and NaN sizes; the empty list then becomes an empty path or empty
    // text.
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h))
        return out;
    const qreal x0 = rect.left(), y0 = rect.top(), x1 = rect.right(), y1 = rect.bottom();
    auto move = [&](qreal x, qreal y) { out.append({Segment::Kind::move, {QPointF(x, y)}}); };
    auto line = [&](qreal x, qreal y) { out.append({Segment::Kind::line, {QPointF(x, y)}}); };
    auto curve = [&](QPointF a, QPointF b, QPointF c) { out.append({Segment::Kind::cubic, {a, b, c}}); };

    if (capsule) {
        // Quarter circles as cubics (k = 0.5523).
        const qreal r = std::min(w, h) / 2, k = 0.5523 * r;
        move(x0 + r, y0);
        line(x1 - r, y0);
        curve({x1 - r + k, y0}, {x1, y0 + r - k}, {x1, y0 + r});
        line(x1, y1 - r);
        curve({x1, y1 - r + k}, {x1 - r + k, y1}, {x1 - r, y1});
        line(x0 + r, y1);
        curve({x0 + r - k, y1}, {x0, y1 - r + k}, {x0, y1 - r});
        line(x0, y0 + r);
        curve({x0, y0 + r - k}, {x0 + r - k, y0}, {x0 + r, y0});
        out.append({Segment::Kind::close, {}});
        return out;
    }

    // Two corners of 1.52866 r must fit on the shorter side or their curves would overlap. For 100
    // x 40 a radius of 20 is cut to about 13.08, so the corners meet halfway down the short sides.
    const qreal r = std::clamp(radius, qreal(0), std::min(w, h) / 2 / 1.52866);
    // One corner in local terms: along the first edge (u) and into the second (v).
    auto corner = [&](QPointF c, QPointF u, QPointF v) {
        // a counts radii back from the corner against the direction of arrival, b radii onward
        // along the next side. The three curves mirror each other about the diagonal, (a, b)
        // becoming (b, a).
        auto at = [&](qreal a, qreal b) { return c - u * (a * r) + v * (b * r); };
        curve(at(1.08849, 0), at(0.86840, 0.02013), at(0.63149, 0.07491));
        curve(at(0.37282, 0.16422), at(0.16422, 0.37282), at(0.07491, 0.63149));
        curve(at(0.02013, 0.86840), at(0, 1.08849), at(0, 1.52866));
    };
    // Each line has to stop e short of the corner, because the first curve of the corner starts
    // wherever the line ended. With radius 0 the curves collapse onto the corner points.
    const qreal e = 1.52866 * r;
    move(x0 + e, y0);
    line(x1 - e, y0);
    corner({x1, y0}, {1, 0}, {0, 1});
    line(x1, y1 - e);
    corner({x1, y1}, {0, 1}, {-1, 0});
    line(x0 + e, y1);
    corner({x0, y1}, {-1, 0}, {0, -1});
    line(x0, y0 + e);
    corner({x0, y0}, {0, -1}, {1, 0});
    out.append({Segment::Kind::close, {}});
    return out;
}

QPainterPath toPainterPath(const QList<Segment> &segments)
{
    QPainterPath p;
    for (const Segment &s : segments) {
        // Reads as many points as the kind calls for, so a segment built elsewhere must hold one
        // for a move or line and three for a cubic.
        switch (s.kind) {
        case Segment::Kind::move: p.moveTo(s.points.at(0)); break;
        case Segment::Kind::line: p.lineTo(s.points.at(0)); break;
        case Segment::Kind::cubic: p.cubicTo(s.points.at(0), s.points.at(1), s.points.at(2)); break;
        case Segment::Kind::close: p.closeSubpath(); break;
        }
    }
    return p;
}

QString toPathText(const QList<Segment> &segments)
{
    QString out;
    out.reserve(segments.size() * 24);
    // Fixed notation with four decimals and a point whatever the locale: a move to (1.5, 2)
    // becomes "M 1.5000 2.0000".
    auto num = [&](double v) { out += QString::number(v, 'f', 4); };
    auto pt = [&](const QPointF &p) {
        num(p.x());
        out += QLatin1Char(' ');
        num(p.y());
        out += QLatin1Char(' ');
    };
    for (const Segment &s : segments) {
        switch (s.kind) {
        case Segment::Kind::move: out += QLatin1String("M "); pt(s.points.at(0)); break;
        case Segment::Kind::line: out += QLatin1String("L "); pt(s.points.at(0)); break;
        case Segment::Kind::cubic:
            out += QLatin1String("C ");
            pt(s.points.at(0));
            pt(s.points.at(1));
            pt(s.points.at(2));
            break;
        case Segment::Kind::close: out += QLatin1String("Z "); break;
        }
    }
    return out.trimmed();
}

// Views rebuild their paths on every draw; one line per bad path is enough.
void reportOnce(const QString &pathData, const QString &error)
{
    static QMutex lock;
    static QSet<QString> reported;
    {
        QMutexLocker guard(&lock);
        // Paths that share their first 200 characters and the same error count as one problem. The
        // error text is part of the key, so the same path with another bad view box size is
        // reported again.
        const QString key = pathData.left(200) + QLatin1Char('|') + error;
        // The limit bounds the memory used; once 512 problems are stored, new ones go unlogged.
        if (reported.contains(key) || reported.size() >= 512)
            return;
        reported.insert(key);
    }
    // Logged after the guard's scope has ended, so other threads do not wait on the log.
    AppLog::log(AppLog::Category::app,
                QStringLiteral("SVG path data unusable (%1): \"%2\"").arg(error, pathData.left(80)),
                AppLog::Level::Error);
}

QPainterPath path(const QString &pathData, const QSizeF &viewBox, const QRectF &rect, FitMode fit)
{
    const Result r = build(pathData, viewBox, rect, fit);
    if (r.error)
        reportOnce(pathData, *r.error);
    return toPainterPath(r.segments);
}

} // namespace SVGPath

QString SVGPathQml::mapped(const QString &pathData, const QSizeF &viewBox, const QRectF &rect, int fit) const
{
    // A number that is neither Fill nor Stretch falls back to fit.
    const auto mode = fit == Fill ? SVGPath::FitMode::fill : fit == Stretch ? SVGPath::FitMode::stretch
                                                                            : SVGPath::FitMode::fit;
    const SVGPath::Result r = SVGPath::build(pathData, viewBox, rect, mode);
    if (r.error)
        SVGPath::reportOnce(pathData, *r.error);
    return SVGPath::toPathText(r.segments);
}

QString SVGPathQml::continuousRect(const QRectF &rect, qreal radius, bool capsule) const
{
    return SVGPath::toPathText(SVGPath::continuousRect(rect, radius, capsule));
}
