#pragma once

#include "MeetingApp.h"

#include <QList>
#include <QStringList>

class MicrophoneClients;

// Which applications record from the microphone now, by the identifiers
// detection stores (a known meeting application's own, else the process's).
class MicrophoneClientProbe
{
public:
    explicit MicrophoneClientProbe(MicrophoneClients &clients) : m_clients(clients) {}

    // One entry per application, in the sound server's order; this process
    // never appears.
    QStringList microphoneClientBundleIDs() const;
    // Every client as a DetectedApp: a known meeting application's fixed
    // values, otherwise the name it gives the sound server (or its
    // identifier) and no browser flag.
    QList<DetectedApp> meetingAppsUsingMicrophone() const;
    // Whether any other application records from the microphone.
    bool microphoneInUse() const;

    MicrophoneClients &clients() const { return m_clients; }

private:
    MicrophoneClients &m_clients;
};
