#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The reference build's quick-access hot key, held while its root is on
// screen. Until the reference quick-access panel exists it only keeps the
// registration's state: registering twice keeps one registration.
class ReferenceHotKeyManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The mock environment makes it")
    Q_PROPERTY(bool registered READ registered NOTIFY registeredChanged)
    Q_PROPERTY(int registrations READ registrations NOTIFY registeredChanged)
public:
    using QObject::QObject;
    bool registered() const { return m_registered; }
    // How often a registration was made (not kept): for tests.
    int registrations() const { return m_registrations; }
    void registerHotKey();
    void release();

signals:
    void registeredChanged();

private:
    bool m_registered = false;
    int m_registrations = 0;
};
