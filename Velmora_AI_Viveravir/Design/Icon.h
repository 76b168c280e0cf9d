/*
 * Declares an icon item for QML that holds only a name and its drawing settings; the table and the
 * rendering lie in IconTable.
 */
#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// A system-symbol icon by the symbol's name, drawn as a template in one
// colour. Its implicit size is `size` by `size`.
class Icon : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal size READ size WRITE setSize NOTIFY sizeChanged)
    Q_PROPERTY(qreal lineWidth READ lineWidth WRITE setLineWidth NOTIFY lineWidthChanged)
    Q_PROPERTY(bool known READ known NOTIFY nameChanged)
public:
    explicit Icon(QQuickItem *parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString &name);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    qreal size() const { return m_size; }
    void setSize(qreal size);
    qreal lineWidth() const { return m_lineWidth; }
    void setLineWidth(qreal width);
    // Looked up at each read. The answer depends on the name alone, so nameChanged also serves as
    // its change signal.
    bool known() const;

    void paint(QPainter *painter) override;

signals:
    void nameChanged();
    void colorChanged();
    void sizeChanged();
    void lineWidthChanged();

private:
    QString m_name;
    QColor m_color = Qt::black;
    qreal m_size = 16;
    // Counted in the icon's viewBox units: in a 24-unit box shown at size 16, a width of 2 comes
    // out about 1.33 wide.
    qreal m_lineWidth = 2;
};
