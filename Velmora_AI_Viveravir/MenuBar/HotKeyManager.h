#pragma once

#include <QObject>
#include <functional>

// The global quick-capture hot key, as the shell uses it: held while
// onboarding is complete, and a press runs the handler the shell sets.
class HotKeyManager : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // A second registration while one is held does nothing.
    virtual void registerHotKey() = 0;
    virtual void unregisterHotKey() = 0;
    virtual void setHandler(std::function<void()> onHotKey) = 0;
};

// No hot key on this desktop yet: nothing is grabbed and nothing is pressed.
class NullHotKeyManager final : public HotKeyManager
{
public:
    using HotKeyManager::HotKeyManager;
    void registerHotKey() override {}
    void unregisterHotKey() override {}
    void setHandler(std::function<void()>) override {}
};
