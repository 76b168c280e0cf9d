#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The call-to-action button's measures by size, and how the pointer and the
// enabled flag change it. Its colours are fixed: the same in both
// appearances.
class VelmoraCTAStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor shadowColor READ shadowColor CONSTANT)
    Q_PROPERTY(double kerning READ kerning CONSTANT)
public:
    enum class Size { Regular, Compact };
    Q_ENUM(Size)

    struct Metrics
    {
        double fontSize;
        double horizontalPadding;
        double verticalPadding;
        double minimumHeight;
        double cornerRadius;     // half the minimum height, whatever the label's height
        double rimCornerRadius;  // two less
        double shadowOpacity;
        double shadowBlur;
        double shadowOffsetX;
        double shadowOffsetY;
    };
    static Metrics metrics(Size size);
    // Pressing wins over hovering; a disabled button shows no hover.
    static double scale(bool pressed, bool hovering, bool enabled);

    using QObject::QObject;
    QColor shadowColor() const { return QColor(0x94, 0xAC, 0xF3); }
    double kerning() const { return -0.13; }
    Q_INVOKABLE double fontSize(int size) const { return metrics(Size(size)).fontSize; }
    Q_INVOKABLE double horizontalPadding(int size) const { return metrics(Size(size)).horizontalPadding; }
    Q_INVOKABLE double verticalPadding(int size) const { return metrics(Size(size)).verticalPadding; }
    Q_INVOKABLE double minimumHeight(int size) const { return metrics(Size(size)).minimumHeight; }
    Q_INVOKABLE double cornerRadius(int size) const { return metrics(Size(size)).cornerRadius; }
    Q_INVOKABLE double rimCornerRadius(int size) const { return metrics(Size(size)).rimCornerRadius; }
    Q_INVOKABLE double shadowOpacity(int size) const { return metrics(Size(size)).shadowOpacity; }
    Q_INVOKABLE double shadowBlur(int size) const { return metrics(Size(size)).shadowBlur; }
    Q_INVOKABLE double shadowOffsetX(int size) const { return metrics(Size(size)).shadowOffsetX; }
    Q_INVOKABLE double shadowOffsetY(int size) const { return metrics(Size(size)).shadowOffsetY; }
    Q_INVOKABLE double scaleFor(bool pressed, bool hovering, bool enabled) const { return scale(pressed, hovering, enabled); }
};
