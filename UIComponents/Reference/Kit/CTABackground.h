#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The call-to-action button's glossy body, painted in one pass: a blue
// radial gradient, a white sheen blended over it, the hover sheen, two
// inner shadows (a light one along the bottom and right edges, a faint
// blue one along the top and left) and, outside the clip, the soft light
// rim. Fixed colours, the same in both appearances.
class CTABackground : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hovering READ hovering WRITE setHovering NOTIFY hoveringChanged)
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)
    Q_PROPERTY(double rimCornerRadius READ rimCornerRadius WRITE setRimCornerRadius NOTIFY cornerRadiusChanged)
public:
    explicit CTABackground(QQuickItem *parent = nullptr);

    bool hovering() const { return m_hovering; }
    void setHovering(bool hovering);
    double cornerRadius() const { return m_radius; }
    void setCornerRadius(double radius);
    double rimCornerRadius() const { return m_rimRadius; }
    void setRimCornerRadius(double radius);

    void paint(QPainter *painter) override;
    // The same picture at a given size (tests look at its pixels).
    static QImage render(QSize size, double cornerRadius, double rimCornerRadius, bool hovering);

signals:
    void hoveringChanged();
    void cornerRadiusChanged();

private:
    static void paintBody(QPainter &p, QSizeF size, double radius, double rimRadius, bool hovering);

    bool m_hovering = false;
    double m_radius = 22;
    double m_rimRadius = 20;
};
