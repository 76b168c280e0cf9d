/*
 * Paints an item's shape with QPainter into an image, shows it as a texture and keeps that texture
 * until the shape is out of date. redraw marks it so and asks for a frame; updatePaintNode then
 * calls the subclass's paintShape, or else reuses the node as it is. Beside this,
 * shapeGradientBrush turns a QML gradient object into a brush by reading its properties by name,
 * and GradientWatch ties a gradient's signals to a slot of a receiver.
 */
#include "RasterShape.h"

#include <QColor>
#include <QGradient>
#include <QImage>
#include <QMetaProperty>
#include <QPainter>
#include <QQmlListReference>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <QtMath>
#include <cmath>

namespace {

qreal realOf(const QObject *object, const char *name)
{
    return object->property(name).toReal();
}

} // namespace

std::optional<QBrush> shapeGradientBrush(const QObject *gradient)
{
    if (!gradient)
        return std::nullopt;
    const QMetaObject *type = gradient->metaObject();
    std::unique_ptr<QGradient> painted;
    // The kind of gradient is told by its property names. A radial gradient has a centerX as well,
    // so the conical test also asks for an angle.
    if (type->indexOfProperty("x1") >= 0 && type->indexOfProperty("y2") >= 0) {
        painted = std::make_unique<QLinearGradient>(realOf(gradient, "x1"), realOf(gradient, "y1"), realOf(gradient, "x2"),
                                                    realOf(gradient, "y2"));
    } else if (type->indexOfProperty("focalRadius") >= 0) {
        painted = std::make_unique<QRadialGradient>(realOf(gradient, "centerX"), realOf(gradient, "centerY"),
                                                    realOf(gradient, "centerRadius"), realOf(gradient, "focalX"),
                                                    realOf(gradient, "focalY"), realOf(gradient, "focalRadius"));
    } else if (type->indexOfProperty("angle") >= 0 && type->indexOfProperty("centerX") >= 0) {
        painted = std::make_unique<QConicalGradient>(realOf(gradient, "centerX"), realOf(gradient, "centerY"),
                                                     realOf(gradient, "angle"));
    } else {
        return std::nullopt;
    }
    // The list property needs a non-const owner; it is only read here.
    const QQmlListReference stops(const_cast<QObject *>(gradient), "stops");
    for (qsizetype i = 0; i < stops.count(); ++i) {
        const QObject *stop = stops.at(i);
        if (!stop)
            continue;
        const qreal position = stop->property("position").toReal();
        // Also false for NaN, so such a stop is left out like one outside the range.
        if (position >= 0 && position <= 1)
            painted->setColorAt(position, stop->property("color").value<QColor>());
    }
    // The shapes' spread values are the painter's.
    const int spread = gradient->property("spread").toInt();
    if (spread == QGradient::ReflectSpread || spread == QGradient::RepeatSpread)
        painted->setSpread(QGradient::Spread(spread));
    // The brush keeps its own copy of the gradient, so `painted` may end here.
    return QBrush(*painted);
}

// `slot` is a plain signature such as "redraw()", without the SLOT macro, and must belong to the
// receiver's class or a base of it. The receiver is held as a raw pointer and must be alive
// whenever watch connects.
GradientWatch::GradientWatch(QObject *receiver, const char *slot)
    : m_receiver(receiver)
    , m_slot(receiver->metaObject()->method(receiver->metaObject()->indexOfSlot(slot)))
{
}

GradientWatch::~GradientWatch()
{
    disconnectAll();
}

void GradientWatch::disconnectAll()
{
    // Cuts only the connections made here and leaves others between the same objects alone. A
    // connection whose sender is already gone is simply not found.
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        QObject::disconnect(connection);
    m_connections.clear();
}

bool GradientWatch::watch(QObject *gradient)
{
    // A destroyed gradient reads as null here, so watching null after that returns false as well.
    if (m_gradient == gradient)
        return false;
    disconnectAll();
    m_gradient = gradient;
    if (!gradient)
        return true;
    // Every signal of its own: its coordinates' and spread's, and the one a
    // stop's change raises; and its end.
    const QMetaObject *type = gradient->metaObject();
    // Starts behind QObject's own methods, which leaves out objectNameChanged and also destroyed;
    // that one is connected by itself below.
    for (int i = QObject::staticMetaObject.methodCount(); i < type->methodCount(); ++i) {
        const QMetaMethod method = type->method(i);
        if (method.methodType() == QMetaMethod::Signal && method.parameterCount() == 0)
            m_connections.append(QObject::connect(gradient, method, m_receiver, m_slot));
    }
    const QMetaMethod destroyed = QMetaMethod::fromSignal(&QObject::destroyed);
    m_connections.append(QObject::connect(gradient, destroyed, m_receiver, m_slot));
    return true;
}

RasterShape::RasterShape(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void RasterShape::paintShape(QPainter &) const {}

void RasterShape::redraw()
{
    m_dirty = true;
    update();
}

void RasterShape::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A mere move keeps the picture; only a new size needs other pixels.
    if (newGeometry.size() != oldGeometry.size())
        redraw();
}

void RasterShape::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange)
        redraw();
}

QSGNode *RasterShape::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(oldNode);
    QQuickWindow *scene = window();
    // Written as !(x > 0) so that NaN counts as empty too. Marking the picture dirty makes sure it
    // is painted again once there is something to show.
    if (!scene || !hasContent() || !(width() > 0) || !(height() > 0)) {
        delete node;
        m_dirty = true;
        return nullptr;
    }
    if (node && !m_dirty) {
        node->setRect(boundingRect());
        return node;
    }
    const qreal ratio = scene->effectiveDevicePixelRatio();
    const QSize pixels(qMax(1, qCeil(width() * ratio)), qMax(1, qCeil(height() * ratio)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Scales by the rounded size, not by the ratio, so the shape fills the texture exactly:
        // 10.5 wide at a ratio of 1.5 is 15.75, rounded up to 16 pixels, and the factor is 16 /
        // 10.5.
        painter.scale(pixels.width() / width(), pixels.height() / height());
        paintShape(painter);
    }
    if (!node) {
        node = scene->createImageNode();
        // The node now deletes its texture when a new one replaces it or when it is deleted
        // itself.
        node->setOwnsTexture(true);
    }
    // The picture is handed to the texture, which lets it go once uploaded.
    node->setTexture(scene->createTextureFromImage(image));
    node->setRect(boundingRect());
    node->setSourceRect(QRectF(QPointF(0, 0), QSizeF(pixels)));
    node->setFiltering(smooth() ? QSGTexture::Linear : QSGTexture::Nearest);
    m_dirty = false;
    return node;
}
