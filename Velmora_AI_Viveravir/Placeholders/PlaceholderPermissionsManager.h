#pragma once

#include <QObject>

// Stands in for the permissions manager. The desktop asks nothing before an
// application records the microphone or the sound server's monitor, so both
// recording permissions start granted; tests and the permission screen's
// stand-in change the value.
class PlaceholderPermissionsManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool canRecord READ canRecord WRITE setCanRecord NOTIFY canRecordChanged)

public:
    explicit PlaceholderPermissionsManager(bool canRecord = true, QObject *parent = nullptr)
        : QObject(parent), m_canRecord(canRecord)
    {
    }

    bool canRecord() const { return m_canRecord; }
    void setCanRecord(bool value)
    {
        if (m_canRecord == value)
            return;
        m_canRecord = value;
        emit canRecordChanged();
    }

signals:
    void canRecordChanged();

private:
    bool m_canRecord;
};
