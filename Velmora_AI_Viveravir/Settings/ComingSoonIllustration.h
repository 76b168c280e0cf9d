#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The coming-soon pane's drawing: the self-closing `path` elements of one
// SVG file, each with its fill. Only `d` and `fill` are read; the file's
// drawing is taken to lie in a 263 by 263 box.
namespace ComingSoonArt {

constexpr double viewBoxSide = 263;

// A fill as drawn in the light and the dark appearance.
struct Fill
{
    QColor light;
    QColor dark;
    friend bool operator==(const Fill &a, const Fill &b)
    {
        return a.light.rgba() == b.light.rgba() && a.dark.rgba() == b.dark.rgba();
    }
};

struct PathItem
{
    Fill fill;
    QString d;
};

// "none", "black", "white", "#rgb", "#rrggbb"; anything else draws as the
// primary text colour.
Fill svgColor(const QString &text);
QList<PathItem> parse(const QString &svgText);
// Every failure (missing or unreadable file) gives an empty list.
QList<PathItem> load(const QString &path);
// The shipped illustration, read once per process.
const QList<PathItem> &shared();

} // namespace ComingSoonArt

// The drawing for QML: {d, light, dark} per path, in document order.
class ComingSoonIllustrationPaths : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ComingSoonIllustrationPaths)
    QML_SINGLETON
    Q_PROPERTY(QVariantList paths READ paths CONSTANT)
    Q_PROPERTY(double viewBoxSide READ viewBoxSide CONSTANT)
public:
    using QObject::QObject;
    QVariantList paths() const;
    double viewBoxSide() const { return ComingSoonArt::viewBoxSide; }
};
