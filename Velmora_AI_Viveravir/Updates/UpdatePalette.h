#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The update notice's own colours beside the theme's: the amber of a
// required update and the tints of the notice's surfaces.
class UpdatePalette : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum class Color { amber, amberHover, amberText, amberTint, cardTint, chipHover };
    Q_ENUM(Color)

    using QObject::QObject;
    Q_INVOKABLE static QColor color(UpdatePalette::Color color, bool dark);
};
