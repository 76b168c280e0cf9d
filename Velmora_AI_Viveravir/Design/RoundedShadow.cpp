/*
 * Draws a blurred shadow or glow of a rounded rectangle on the CPU and shows it as a texture that
 * reaches beyond the item. shadowImage paints the silhouette as coverage, blurs it along rows and
 * then columns, and applies the colour last. Setters that alter the picture call redraw, which
 * marks it dirty for updatePaintNode, while the offsets only move the finished picture.
 * m_pictureRect keeps the picture's place without the offset between frames.
 */
#include "RoundedShadow.h"

#include "SVGPath.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QtMath>
#include <algorithm>
#include <vector>

namespace {

// One pass of the gaussian along rows (`stride` 1) or columns (`stride` the
// row length): taps `spread` pixels apart, weights normalised to one, with
// nothing beyond the picture's edge.
void blurPass(const std::vector<float> &in, std::vector<float> &out, int length, int lines, qsizetype stride,
              qsizetype lineStride, const std::vector<float> &weights, qreal spread)
{
    // The weights run from -taps to taps, so their number is odd and the middle one belongs to the
    // pixel itself.
    const int taps = int(weights.size()) / 2;
    for (int line = 0; line < lines; ++line) {
        const float *src = in.data() + line * lineStride;
        float *dst = out.data() + line * lineStride;
        for (int at = 0; at < length; ++at) {
            float sum = 0;
            for (int tap = -taps; tap <= taps; ++tap) {
                // A tap may fall between two pixels and is then mixed from both: at 10, with tap 1
                // and a spread of 1.25, it reads 11.25, three quarters of pixel 11 and one quarter
                // of pixel 12.
                const qreal position = at + tap * spread;
                // Rounds down for negative positions too: -0.5 gives -1, so half of pixel 0 still
                // counts.
                const int left = qFloor(position);
                const float fraction = float(position - left);
                const float a = left >= 0 && left < length ? src[left * stride] : 0.f;
                const float b = left + 1 >= 0 && left + 1 < length ? src[(left + 1) * stride] : 0.f;
                sum += weights[size_t(tap + taps)] * (a + (b - a) * fraction);
            }
            dst[at * stride] = sum;
        }
    }
}

} // namespace

RoundedShadow::RoundedShadow(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void RoundedShadow::setRadius(qreal radius)
{
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    redraw();
    emit radiusChanged();
}

void RoundedShadow::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    redraw();
    emit colorChanged();
}

void RoundedShadow::setBlur(qreal blur)
{
    if (qFuzzyCompare(m_blur, blur))
        return;
    m_blur = blur;
    redraw();
    emit blurChanged();
}

void RoundedShadow::setOffsetX(qreal offset)
{
    if (qFuzzyCompare(m_offsetX, offset))
        return;
    // Only the node's rectangle depends on the offset, so a plain update is enough and the costly
    // blur is not run again.
    m_offsetX = offset;
    update();
    emit offsetXChanged();
}

void RoundedShadow::setOffsetY(qreal offset)
{
    if (qFuzzyCompare(m_offsetY, offset))
        return;
    m_offsetY = offset;
    update();
    emit offsetYChanged();
}

void RoundedShadow::setSpread(qreal spread)
{
    if (qFuzzyCompare(m_spread, spread))
        return;
    m_spread = spread;
    redraw();
    emit spreadChanged();
}

void RoundedShadow::setContinuous(bool continuous)
{
    if (m_continuous == continuous)
        return;
    m_continuous = continuous;
    redraw();
    emit continuousChanged();
}

qreal RoundedShadow::detail(qreal blur)
{
    // A wide blur leaves no fine detail to lose, so from 8 on the picture is made at half
    // resolution, with about a quarter of the pixels.
    return blur >= 8 ? 0.5 : 1;
}

QImage RoundedShadow::shadowImage(const QSizeF &size, qreal radius, qreal blur, const QColor &color, qreal scale,
                                  int *margin, qreal glowSpread, bool continuous)
{
    // The blur's radius, taps and deviation in the picture's pixels, as
    // ShadowLayer sets its gaussian's: the radius is the blur at the reduced
    // resolution, counted in pixels whatever the screen's density.
    const qreal reach = qMax<qreal>(0, blur * detail(blur));
    // A blur of 20 gives a reach of 10, 10 taps one pixel apart, a deviation of 3.3 and a pad of
    // 11. A blur of 80 reaches 40, but the taps stop at 31 and stand about 1.29 pixels apart
    // instead.
    const int taps = qMin(31, qCeil(reach));
    // Without blur there are no taps to divide by; the single middle weight then becomes 1 and the
    // silhouette passes through unchanged.
    const qreal spread = taps > 0 ? reach / taps : 0;
    const qreal deviation = qMax<qreal>(0.00001, (reach + 1.0) / 3.3333);
    const int pad = qCeil(taps * spread) + 1;
    if (margin)
        *margin = pad;

    const QSizeF shape = size * scale;
    const int width = qMax(1, qCeil(shape.width())) + 2 * pad;
    const int height = qMax(1, qCeil(shape.height())) + 2 * pad;
    // Coverage alone is enough here, as the colour comes in at the end.
    QImage silhouette(width, height, QImage::Format_Alpha8);
    silhouette.fill(0);
    {
        QPainter painter(&silhouette);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        const QRectF rect(QPointF(pad, pad), shape);
        if (continuous) {
            painter.drawPath(SVGPath::toPainterPath(SVGPath::continuousRect(rect, radius * scale, false)));
        } else {
            // Held to half the shorter side, where the ends become half circles.
            const qreal corner = qMin(radius * scale, qMin(shape.width(), shape.height()) / 2);
            painter.drawRoundedRect(rect, corner, corner);
        }
    }

    std::vector<float> weights(size_t(2 * taps + 1));
    float total = 0;
    for (int tap = -taps; tap <= taps; ++tap) {
        const float weight = float(qExp(-(tap * tap) / (2 * deviation * deviation)));
        weights[size_t(tap + taps)] = weight;
        total += weight;
    }
    // With a sum of one, a fully covered area wider than the blur keeps its full strength.
    for (float &weight : weights)
        weight /= total;

    std::vector<float> alpha(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        // An image's rows are padded to four bytes, so each is fetched by its own pointer, while
        // `alpha` packs them without gaps.
        const uchar *line = silhouette.constScanLine(y);
        for (int x = 0; x < width; ++x)
            alpha[size_t(y) * size_t(width) + size_t(x)] = line[x] / 255.f;
    }
    std::vector<float> across(alpha.size());
    // A glow divides each pass by its thickness (clamped to one), as the
    // effects' glow does, which pulls the full strength out to the edge.
    const float thickness = float(qBound<qreal>(0.02, 1 - glowSpread * 0.98, 1));
    // A glowSpread of 0.5 gives a thickness of 0.51: a value of 0.3 rises to about 0.59, and
    // everything from 0.51 up becomes 1.
    const auto thicken = [glowSpread, thickness](std::vector<float> &values) {
        if (glowSpread > 0)
            for (float &value : values)
                value = qMin(1.f, value / thickness);
    };
    // A gaussian can be split into a row pass and a column pass, far cheaper than one pass over a
    // square. The second call swaps length with lines and the two strides. Each pass needs
    // separate buffers, because it still reads neighbours of pixels it has already written; the
    // result ends up back in `alpha`.
    blurPass(alpha, across, width, height, 1, width, weights, spread);
    thicken(across);
    blurPass(across, alpha, height, width, width, 1, weights, spread);
    thicken(alpha);

    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    const float opacity = float(color.alphaF());
    const float red = float(color.redF()), green = float(color.greenF()), blue = float(color.blueF());
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The image format is premultiplied, so each colour channel is scaled by the alpha as
            // well: red at half opacity on a half-covered pixel has a = 0.25 and is stored as red
            // 64, alpha 64.
            const float a = std::clamp(alpha[size_t(y) * size_t(width) + size_t(x)], 0.f, 1.f) * opacity;
            line[x] = qRgba(qRound(red * a * 255), qRound(green * a * 255), qRound(blue * a * 255), qRound(a * 255));
        }
    }
    return image;
}

void RoundedShadow::redraw()
{
    m_dirty = true;
    update();
}

QSGNode *RoundedShadow::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(oldNode);
    QQuickWindow *scene = window();
    if (!scene || !(width() > 0) || !(height() > 0) || m_color.alpha() == 0) {
        delete node;
        m_dirty = true;
        return nullptr;
    }
    const QPointF offset(m_offsetX, m_offsetY);
    // Nothing but the place can have changed, so the kept rectangle is moved by the current offset
    // and the texture stays.
    if (node && !m_dirty) {
        node->setRect(m_pictureRect.translated(offset));
        return node;
    }
    // Texture pixels per item unit: a ratio of 2 with a blur of 20 gives 1.
    const qreal scale = scene->effectiveDevicePixelRatio() * detail(m_blur);
    int margin = 0;
    const QImage image = shadowImage(size(), m_radius, m_blur, m_color, scale, &margin, m_spread, m_continuous);
    if (!node) {
        node = scene->createImageNode();
        node->setOwnsTexture(true);
        // The half-resolution picture is stretched on screen, and linear filtering keeps that
        // smooth.
        node->setFiltering(QSGTexture::Linear);
    }
    node->setTexture(scene->createTextureFromImage(image));
    // Back from pixels to item units: a 100 by 50 item at scale 1 with a blur of 20 has a margin
    // of 11, so the picture starts at -11, -11 and measures 122 by 72.
    m_pictureRect = QRectF(-margin / scale, -margin / scale, image.width() / scale, image.height() / scale);
    node->setRect(m_pictureRect.translated(offset));
    node->setSourceRect(QRectF(QPointF(0, 0), QSizeF(image.size())));
    m_dirty = false;
    return node;
}

void RoundedShadow::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        redraw();
}

void RoundedShadow::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // The density sets the picture's scale, and another scene may have another density.
    if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange)
        redraw();
}
