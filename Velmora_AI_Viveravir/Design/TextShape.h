#pragma once

#include "RasterShape.h"

#include <QColor>
#include <QFont>
#include <QString>

// A line of text drawn as its outline, filled with a colour or a Qt Quick
// Shapes gradient (in the item's coordinates), its glyphs' top at the item's
// top. For display text in a treatment plain text cannot take.
class TextShape : public RasterShape
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor NOTIFY fillColorChanged)
    Q_PROPERTY(QObject *fillGradient READ fillGradient WRITE setFillGradient NOTIFY fillGradientChanged)

public:
    explicit TextShape(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor &color);
    QObject *fillGradient() const { return m_fillGradient.gradient(); }
    void setFillGradient(QObject *gradient);

signals:
    void textChanged();
    void fontChanged();
    void fillColorChanged();
    void fillGradientChanged();

protected:
    bool hasContent() const override;
    void paintShape(QPainter &painter) const override;

private:
    QString m_text;
    QFont m_font;
    QColor m_fillColor = Qt::black;
    GradientWatch m_fillGradient{this, "redraw()"};
};
