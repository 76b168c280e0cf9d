#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The marks of outside services (the meeting services, the calendar),
// drawn from vector files of the resources ("Marks/<name>.svg"): each
// file's self-closing <path> elements in order, with their outline ("d")
// and fill, written in a drawing space of the file's own.
namespace ServiceMarks {

// How a fill text reads: both take "none" and #rgb / #rrggbb; the meeting
// services' marks also take "white" and "black", and anything else is the
// text colour of the appearance (for the calendar's marks, "black" too).
enum class FillRule { calendar, provider };

struct Outline
{
    QString pathData;
    QColor color;
    // Drawn in the appearance's text colour instead of `color`.
    bool followsText = false;
};

QList<Outline> parse(const QString &svgText, FillRule rule);
// The file's outlines, read once per process; empty for a missing or
// unreadable file.
const QList<Outline> &outlines(const QString &name, FillRule rule);
Outline fill(const QString &text, FillRule rule);

// The mark fitted into `size` logical pixels at `scale`, centred.
QImage image(const QString &name, FillRule rule, const QSizeF &drawingSpace, const QSize &size, qreal scale,
             const QColor &textColor);
void paint(QPainter &painter, const QList<Outline> &outlines, const QSizeF &drawingSpace, const QRectF &rect,
           const QColor &textColor);

} // namespace ServiceMarks

// One service's mark as a view: the outlines of `name` fitted into the item.
class ServiceMark : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QSizeF drawingSpace READ drawingSpace WRITE setDrawingSpace NOTIFY changed)
    Q_PROPERTY(bool providerFills READ providerFills WRITE setProviderFills NOTIFY changed)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY changed)
    Q_PROPERTY(bool known READ known NOTIFY changed)
public:
    explicit ServiceMark(QQuickItem *parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString &name);
    QSizeF drawingSpace() const { return m_space; }
    void setDrawingSpace(const QSizeF &space);
    bool providerFills() const { return m_provider; }
    void setProviderFills(bool provider);
    QColor textColor() const { return m_text; }
    void setTextColor(const QColor &color);
    bool known() const;

    void paint(QPainter *painter) override;

signals:
    void changed();

private:
    ServiceMarks::FillRule rule() const;

    QString m_name;
    QSizeF m_space{32, 32};
    bool m_provider = true;
    QColor m_text = Qt::black;
};
