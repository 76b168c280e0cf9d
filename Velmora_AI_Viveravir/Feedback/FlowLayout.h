#pragma once

#include <QList>
#include <QPointF>
#include <QQuickItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

// Rows of items at their own sizes, left to right, a new row when the next
// item would pass `width`; `spacing` between items and between rows. An item
// alone in its row is never moved to another, even when wider than `width`.
struct FlowPlacement
{
    QList<QPointF> positions;
    QSizeF size; // the widest row (at most `width`) by the rows and their gaps
};
FlowPlacement flowLayout(const QList<QSizeF> &sizes, qreal width, qreal spacing);

// Places its visible children by `flowLayout` within its width, each at its
// implicit size, and takes the measured height as its implicit height.
class FlowLayoutItem : public QQuickItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(FlowLayout)
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
public:
    explicit FlowLayoutItem(QQuickItem *parent = nullptr);

    qreal spacing() const { return m_spacing; }
    void setSpacing(qreal spacing);

signals:
    void spacingChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;

private:
    qreal m_spacing = 0;
};
