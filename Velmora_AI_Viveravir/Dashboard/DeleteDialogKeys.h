#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The delete confirmation's keys: Return and Enter activate the focused
// button, Tab and the left and right arrows move the focus, Escape cancels;
// nothing while Shift, Control, Alt or Meta is held.
class DeleteDialogKeys : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum class Action { pass, activate, switchFocus, cancel };
    Q_ENUM(Action)

    using QObject::QObject;

    Q_INVOKABLE static Action action(int key, int modifiers);
};
