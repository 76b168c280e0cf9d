#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// A motion token as QML reads it (`Theme.hoverAnimation.duration`): a typed
// value, so that bindings and the QML lint know its fields.
struct ThemeMotion
{
    Q_GADGET
    QML_VALUE_TYPE(themeMotion)
    Q_PROPERTY(int duration MEMBER duration CONSTANT)
    Q_PROPERTY(QVariantList bezierCurve MEMBER bezierCurve CONSTANT)
    Q_PROPERTY(int delay MEMBER delay CONSTANT)
public:
    int duration = 0;
    QVariantList bezierCurve;
    int delay = 0;
};
