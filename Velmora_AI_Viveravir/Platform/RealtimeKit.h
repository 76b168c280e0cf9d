#pragma once

#include <QDBusConnection>

// The desktop's real-time service (org.freedesktop.RealtimeKit1 on the
// system bus), which sound servers and audio programs use: it raises a
// thread's priority for a process that may not raise it itself, within the
// limits the service sets. Where the service is absent (a server, a
// container, CI) nothing changes.
class RealtimeKit
{
public:
    // Ahead of ordinary programs (nice 0), within the service's usual floor (-15).
    static constexpr int liveAudioNice = -10;

    explicit RealtimeKit(QDBusConnection bus, int callTimeoutMs = 1000);

    // Asks for the calling thread to run at `nice`; true when the service did.
    bool raiseCurrentThread(int nice = liveAudioNice) const;

    // Sets the calling thread's own nice value, without the service; true
    // when the system let it (a process with the right to raise itself, or
    // a limit, such as an audio group's, that allows that value) or it runs
    // that far ahead already (it is never moved back). Only that thread changes.
    static bool raiseCurrentThreadItself(int nice = liveAudioNice);

    // For a thread that keeps pace with live audio (a side's recogniser,
    // the capture's canceller), so that a machine kept busy by other
    // programs does not hold a finished line back: raised by itself where
    // the system allows it, else through the service on the system bus.
    // Left as it was where neither can.
    static void raiseLiveAudioThread();

private:
    QDBusConnection m_bus;
    int m_callTimeoutMs;
};
