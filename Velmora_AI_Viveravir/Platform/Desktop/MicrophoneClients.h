#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

// One recording stream of the sound server that reads a real input (not the
// monitor of an output), as the server describes its client.
struct MicrophoneClient
{
    qint64 pid = 0;        // "application.process.id"; 0 when the client gave none
    QString binary;        // "application.process.binary"
    QString appName;       // "application.name"
    QString appId;         // "application.id" (often the desktop-file id)
    QString flatpakId;     // the sandbox's application id, when it runs in one
    bool operator==(const MicrophoneClient &) const = default;
};

// Who records from the microphone right now, and a signal when that may have
// changed. This process's own streams are never listed.
class MicrophoneClients : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The running (uncorked) input streams of other processes, in the
    // server's order. An unreachable server gives an empty list.
    virtual QList<MicrophoneClient> clients() = 0;
    // While watching, changed() follows every stream that starts, ends or is
    // corked, and every change of the default input. Both are idempotent.
    virtual void startWatching() = 0;
    virtual void stopWatching() = 0;
    virtual bool isWatching() const = 0;

    // The sound server of this session (PULSE_SERVER or the default one).
    static std::unique_ptr<MicrophoneClients> pulseAudio();

signals:
    void changed();
};
