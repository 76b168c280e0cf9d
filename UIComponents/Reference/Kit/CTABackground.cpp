/*
 * Paints a glossy button body out of offscreen layers. The item's paint and the static render both
 * hand over to paintBody, so the screen and a test image come from the same drawing code.
 * paintBody fills a body layer with gradients and inner shadows, draws it, then adds a blurred rim
 * layer on top. A setter that changes its value emits its signal and schedules a repaint.
 */
#include "CTABackground.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace {

// Two box passes over the alpha-premultiplied pixels, about a Gaussian of
// the given radius; enough for strokes a few points wide.
QImage blurred(const QImage &source, int radius)
{
    if (radius <= 0)
        return source;
    QImage img = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = img.width(), h = img.height();
    // Four ints per pixel, sized for the longer side so that one buffer serves both rows and
    // columns.
    std::vector<int> line(std::max(w, h) * 4);
    for (int pass = 0; pass < 2; ++pass) {
        for (int horizontal = 0; horizontal < 2; ++horizontal) {
            const int count = horizontal ? h : w;
            const int length = horizontal ? w : h;
            for (int i = 0; i < count; ++i) {
                auto px = [&](int j) -> QRgb & {
                    return horizontal ? reinterpret_cast<QRgb *>(img.scanLine(i))[j]
                                      : reinterpret_cast<QRgb *>(img.scanLine(j))[i];
                };
                // The line is copied out first, since averaging in place would feed pixels already
                // blurred into the sums that follow.
                for (int j = 0; j < length; ++j) {
                    const QRgb c = px(j);
                    line[j * 4] = qAlpha(c), line[j * 4 + 1] = qRed(c), line[j * 4 + 2] = qGreen(c), line[j * 4 + 3] = qBlue(c);
                }
                for (int j = 0; j < length; ++j) {
                    int sum[4] = {0, 0, 0, 0};
                    int n = 0;
                    for (int k = j - radius; k <= j + radius; ++k) {
                        // Positions beyond the edge count in n but add nothing, so the picture
                        // fades at its borders as if transparent pixels lay outside. With radius
                        // 2, n is 5; at j = 0 only three pixels add up, and an even alpha of 200
                        // becomes 600 / 5 = 120.
                        ++n;
                        if (k < 0 || k >= length)
                            continue;
                        for (int c = 0; c < 4; ++c)
                            sum[c] += line[k * 4 + c];
                    }
                    px(j) = qRgba(sum[1] / n, sum[2] / n, sum[3] / n, sum[0] / n);
                }
            }
        }
    }
    return img;
}

QPainterPath roundedPath(const QRectF &rect, double radius)
{
    QPainterPath path;
    // Half the shorter side is the largest radius that fits: a 100 by 40 rectangle asked for 22
    // gets 20.
    const double r = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2);
    path.addRoundedRect(rect, r, r);
    return path;
}

// A stroke of the shape's outline, blurred, moved and kept only inside it.
void innerShadow(QPainter &p, const QPainterPath &shape, QSizeF size, QColor color, QPointF offset, int blur)
{
    QImage stroke(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    stroke.fill(Qt::transparent);
    {
        // The inner block ends this painter before the image is read for blurring.
        QPainter sp(&stroke);
        sp.setRenderHint(QPainter::Antialiasing);
        sp.setPen(QPen(color, 4));
        sp.setBrush(Qt::NoBrush);
        sp.drawPath(shape);
    }
    p.save();
    // The clip sits on the target and not on the stroke image, so it stays with the shape while
    // the stroke moves by the offset.
    p.setClipPath(shape, Qt::IntersectClip);
    p.drawImage(offset, blurred(stroke, blur));
    p.restore();
}

} // namespace

CTABackground::CTABackground(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void CTABackground::setHovering(bool hovering)
{
    if (hovering == m_hovering)
        return;
    m_hovering = hovering;
    emit hoveringChanged();
    update();
}

void CTABackground::setCornerRadius(double radius)
{
    if (radius == m_radius)
        return;
    m_radius = radius;
    emit cornerRadiusChanged();
    update();
}

void CTABackground::setRimCornerRadius(double radius)
{
    if (radius == m_rimRadius)
        return;
    m_rimRadius = radius;
    // Both radii share this signal, so bindings on cornerRadius are evaluated again too.
    emit cornerRadiusChanged();
    update();
}

void CTABackground::paint(QPainter *painter)
{
    paintBody(*painter, size(), m_radius, m_rimRadius, m_hovering);
}

QImage CTABackground::render(QSize size, double cornerRadius, double rimCornerRadius, bool hovering)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paintBody(p, size, cornerRadius, rimCornerRadius, hovering);
    return image;
}

void CTABackground::paintBody(QPainter &p, QSizeF size, double radius, double rimRadius, bool hovering)
{
    if (size.isEmpty())
        return;
    const double w = size.width(), h = size.height();
    const double m = std::max(w, h);
    const QRectF bounds(0, 0, w, h);
    const QPainterPath shape = roundedPath(bounds, radius);
    p.setRenderHint(QPainter::Antialiasing);

    // The body and its sheens are drawn in a layer of their own so the
    // overlay blend reads only the body, not what lies behind the button.
    QImage body(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    body.fill(Qt::transparent);
    {
        QPainter b(&body);
        b.setRenderHint(QPainter::Antialiasing);
        b.setClipPath(shape);
        // Centres are fractions of the size and radii multiples of the longer side, so the light
        // scales with the button. At 200 by 44 this centre is about (19.5, 7.6) and the radius
        // 229.3.
        QRadialGradient base(QPointF(0.0973 * w, 0.1727 * h), m * 1.1465);
        base.setColorAt(0, QColor(0x09, 0x5A, 0xE9));
        base.setColorAt(1, QColor(0x0A, 0x26, 0xE0));
        b.fillRect(bounds, base);

        b.setCompositionMode(QPainter::CompositionMode_Overlay);
        QRadialGradient sheen(QPointF(0.6561 * w, 0.8179 * h), m * 1.0179);
        sheen.setColorAt(0, QColor(255, 255, 255, int(0.6 * 255)));
        sheen.setColorAt(1, QColor(255, 255, 255, 0));
        b.fillRect(bounds, sheen);
        if (hovering) {
            // The opacity multiplies the fill's own alpha, 0.4 * 0.6 = 0.24, and must go back to 1
            // or the shadows below would be dimmed as well.
            b.setOpacity(0.4);
            b.fillPath(roundedPath(bounds.adjusted(1, 1, -1, -1), radius), QColor(255, 255, 255, int(0.6 * 255)));
            b.setOpacity(1);
        }
        b.setCompositionMode(QPainter::CompositionMode_SourceOver);
        QColor light(0xBF, 0xE5, 0xFB);
        light.setAlphaF(0.4f);
        // Moving the stroke up and left brings its bottom and right sides into view and pushes the
        // other two towards the clipped outside; the next shadow does the reverse.
        innerShadow(b, shape, size, light, QPointF(-3, -3), 2);
        QColor shade(0x13, 0x1A, 0xE4);
        shade.setAlphaF(0.1f);
        innerShadow(b, shape, size, shade, QPointF(4, 4), 2);
    }
    p.drawImage(QPointF(0, 0), body);

    // The rim: a 3-point stroke inside the bounds, white fading downwards,
    // softened a little and drawn faint.
    QImage rim(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    rim.fill(Qt::transparent);
    {
        QPainter r(&rim);
        r.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fade(QPointF(0, 0), QPointF(0, h));
        fade.setColorAt(0.0856, QColor(255, 255, 255, int(0.5 * 255)));
        fade.setColorAt(0.8504, QColor(255, 255, 255, 0));
        r.setPen(QPen(QBrush(fade), 3));
        r.setBrush(Qt::NoBrush);
        // The inset of half the pen width puts the stroke's outer edge on the bounds, and the
        // radius shrinks by the same 1.5 to keep the curve parallel: 20 becomes 18.5.
        r.drawPath(roundedPath(bounds.adjusted(1.5, 1.5, -1.5, -1.5), std::max(0.0, rimRadius - 1.5)));
    }
    p.setOpacity(0.45);
    p.drawImage(QPointF(0, 0), blurred(rim, 1));
    p.setOpacity(1);
}
