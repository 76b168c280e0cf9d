#include "Platform/RealtimeKit.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QFileInfo>

#include <cerrno>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

RealtimeKit::RealtimeKit(QDBusConnection bus, int callTimeoutMs)
    : m_bus(std::move(bus))
    , m_callTimeoutMs(callTimeoutMs)
{
}

bool RealtimeKit::raiseCurrentThread(int nice) const
{
    if (!m_bus.isConnected())
        return false;
    // The service names a thread by its kernel id, in the caller's process.
    const auto thread = qulonglong(syscall(SYS_gettid));
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.RealtimeKit1"),
                                                       QStringLiteral("/org/freedesktop/RealtimeKit1"),
                                                       QStringLiteral("org.freedesktop.RealtimeKit1"),
                                                       QStringLiteral("MakeThreadHighPriority"));
    call << QVariant::fromValue(thread) << QVariant::fromValue(qint32(nice));
    return m_bus.call(call, QDBus::Block, m_callTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

bool RealtimeKit::raiseCurrentThreadItself(int nice)
{
    // On Linux a thread is a task of its own: its kernel id names it alone,
    // where the process id would name the main thread.
    const auto thread = id_t(syscall(SYS_gettid));
    errno = 0;
    const int now = getpriority(PRIO_PROCESS, thread);
    if (errno == 0 && now <= nice)
        return true; // already as far ahead: never moved back
    return setpriority(PRIO_PROCESS, thread, nice) == 0;
}

namespace {

// Where no system bus runs (a container, CI) Qt's bus connection and its
// thread are not even started.
bool systemBusPresent()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SYSTEM_BUS_ADDRESS"))
        return true;
    return QFileInfo::exists(QStringLiteral("/run/dbus/system_bus_socket"))
           || QFileInfo::exists(QStringLiteral("/var/run/dbus/system_bus_socket"));
}

} // namespace

void RealtimeKit::raiseLiveAudioThread()
{
    // Where the system lets the thread raise itself (a nice limit granted
    // to the user, as some desktops give their audio group, or the right to
    // set any), the service is not needed; without either the thread would
    // share the processor evenly with every busy program's.
    if (raiseCurrentThreadItself())
        return;
    // The bus needs the application object; without one (a tool, a probe) nothing is asked.
    if (!QCoreApplication::instance() || !systemBusPresent())
        return;
    RealtimeKit(QDBusConnection::systemBus()).raiseCurrentThread();
}
