#pragma once

#include <QObject>

// Whether the application may record the microphone and system audio.
class PermissionsManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool canRecord READ canRecord NOTIFY canRecordChanged)

public:
    using QObject::QObject;

    virtual bool canRecord() const = 0;

signals:
    void canRecordChanged();
};

// The desktop asks nothing before an application records the microphone or
// the sound server's monitor: recording is always allowed.
class NullPermissionsManager final : public PermissionsManager
{
public:
    using PermissionsManager::PermissionsManager;
    bool canRecord() const override { return true; }
};
