#pragma once

#include <QObject>
#include <QString>
#include <functional>

// The global quick-capture hot key, as the shell uses it: held while
// onboarding is complete, and a press runs the handler the shell sets. A
// key another program already holds leaves the application running without
// it; `registrationError` says why, for the settings to show.
class HotKeyManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool registered READ isRegistered NOTIFY registrationChanged)
    Q_PROPERTY(QString registrationError READ registrationError NOTIFY registrationChanged)

public:
    using QObject::QObject;

    // A second registration while one is held does nothing.
    virtual void registerHotKey() = 0;
    virtual void unregisterHotKey() = 0;
    virtual void setHandler(std::function<void()> onHotKey) = 0;
    virtual bool isRegistered() const { return false; }
    // Empty unless the last registration failed.
    virtual QString registrationError() const { return {}; }

signals:
    void registrationChanged();
};

// No hot key on this desktop: nothing is grabbed and nothing is pressed.
class NullHotKeyManager final : public HotKeyManager
{
public:
    using HotKeyManager::HotKeyManager;
    void registerHotKey() override {}
    void unregisterHotKey() override {}
    void setHandler(std::function<void()>) override {}
};
