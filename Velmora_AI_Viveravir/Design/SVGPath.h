#pragma once

#include <QList>
#include <QObject>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// Turns the text of an SVG path "d" attribute into a path scaled from its
// view box into a target rectangle. The artwork uses only M, L, H, V, C and Z
// (and their relative forms); every other command letter is skipped. Bad
// numbers read as 0, so a damaged path still draws what it can.
namespace SVGPath {

enum class FitMode { fit, fill, stretch };

struct Segment
{
    enum class Kind { move, line, cubic, close };
    Kind kind = Kind::move;
    // move/line: {end}; cubic: {control1, control2, end}; close: {}.
    QList<QPointF> points;
    bool operator==(const Segment &) const = default;
};

struct Result
{
    QList<Segment> segments;
    // Set when the data or the view box could not be used in full; the
    // segments then hold what was drawn up to that point.
    std::optional<QString> error;
};

QStringList tokenize(const QString &pathData);

// The parse itself, pure: no logging.
Result build(const QString &pathData, const QSizeF &viewBox, const QRectF &rect, FitMode fit);

// Writes the problem to the application log, once per path text and problem.
void reportOnce(const QString &pathData, const QString &error);

// A rounded rectangle whose corners ease into the sides (each corner spans
// about 1.53 times its radius), or a capsule.
QList<Segment> continuousRect(const QRectF &rect, qreal radius, bool capsule);

QPainterPath toPainterPath(const QList<Segment> &segments);
// Absolute M/L/C/Z text in target coordinates, for Qt Quick Shapes' PathSvg.
QString toPathText(const QList<Segment> &segments);

// The drawing entry points: the path for a rectangle. A problem with the data
// is written to the application log once per distinct path text.
QPainterPath path(const QString &pathData, const QSizeF &viewBox, const QRectF &rect, FitMode fit);
inline QPainterPath makePath(const QString &pathData, const QSizeF &viewBox, const QRectF &rect, FitMode fit)
{
    return path(pathData, viewBox, rect, fit);
}

} // namespace SVGPath

// The parser for QML: SVGShape maps its path through it.
class SVGPathQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SVGPath)
    QML_SINGLETON
public:
    enum FitMode { Fit, Fill, Stretch };
    Q_ENUM(FitMode)

    using QObject::QObject;

    // Path text in the rectangle's coordinates; empty when nothing draws.
    Q_INVOKABLE QString mapped(const QString &pathData, const QSizeF &viewBox, const QRectF &rect,
                               int fit = Fit) const;
    // A rounded rectangle with continuous (curvature-smooth) corners as path
    // text; `capsule` rounds the short sides fully.
    Q_INVOKABLE QString continuousRect(const QRectF &rect, qreal radius, bool capsule = false) const;
};
