/*
 * Turns the sound server's list of recording clients into one entry per application. Each call
 * reads the client list afresh and nothing is cached here.
 */
#include "MicrophoneClientProbe.h"

#include "Platform/Desktop/MicrophoneClients.h"

namespace {

MeetingApps::ProcessIdentity identityOf(const MicrophoneClient &c)
{
    // The last field is the window class, which an audio client does not have, so it stays empty.
    return {c.binary, c.appName, c.appId, c.flatpakId, QString()};
}

} // namespace

QList<DetectedApp> MicrophoneClientProbe::meetingAppsUsingMicrophone() const
{
    QList<DetectedApp> apps;
    QStringList seen;
    for (const MicrophoneClient &c : m_clients.clients()) {
        const auto identity = identityOf(c);
        const QString id = MeetingApps::identifierOf(identity);
        // Clients without an identifier are skipped, and the first client of an application wins:
        // streams from A, B and A give two entries, A then B.
        if (id.isEmpty() || seen.contains(id))
            continue;
        seen << id;
        if (const auto app = MeetingApps::fromProcess(identity))
            apps << MeetingApps::detectedApp(*app);
        else
            apps << DetectedApp{id, c.appName.isEmpty() ? id : c.appName, false};
    }
    return apps;
}

QStringList MicrophoneClientProbe::microphoneClientBundleIDs() const
{
    QStringList ids;
    for (const DetectedApp &app : meetingAppsUsingMicrophone())
        ids << app.bundleID;
    return ids;
}

bool MicrophoneClientProbe::microphoneInUse() const
{
    // Asks the raw client list, so a client that the list above skips for want of an identifier
    // still counts as use.
    return !m_clients.clients().isEmpty();
}
