#pragma once

#include <QObject>

#include <memory>

// Whether this computer is online, as the desktop's network service says.
// An interface, so downloads that wait for the network are tested without
// pulling a cable.
class NetworkReachability : public QObject
{
    Q_OBJECT

public:
    enum class State { unknown, offline, online };
    Q_ENUM(State)

    using QObject::QObject;
    virtual State state() const = 0;
    bool isOffline() const { return state() == State::offline; }

    // The network service of the desktop (NetworkManager, else GLib's
    // monitor, through Qt); unknown where neither answers.
    static std::shared_ptr<NetworkReachability> system();

signals:
    void stateChanged(State state);
};
