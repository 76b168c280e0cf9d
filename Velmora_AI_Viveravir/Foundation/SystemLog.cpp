/*
 * Writes an entry to the systemd journal, or to syslog when that fails. write packs its arguments
 * into one datagram of named fields and sends it over a socket that all threads share. The syslog
 * path carries the message and priority but not the subsystem or category.
 */
#include "SystemLog.h"

#include <cstring>
#include <mutex>
#include <sys/socket.h>
#include <sys/un.h>
#include <syslog.h>
#include <unistd.h>

namespace {

constexpr const char *kJournalSocket = "/run/systemd/journal/socket";

int journalSocket()
{
    // The first call settles this for the whole process: if the journal's socket is not writable
    // then, fd stays -1 and later entries go to syslog.
    static int fd = [] {
        if (::access(kJournalSocket, W_OK) != 0)
            return -1;
        return ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    }();
    return fd;
}

void appendField(QByteArray &out, const char *name, const QByteArray &value)
{
    // The binary field form carries values with line breaks unchanged.
    out.append(name);
    out.append('\n');
    quint64 size = quint64(value.size());
    char le[8];
    // The length goes out lowest byte first on any machine: 300 (0x12c) becomes 0x2c, 0x01 and six
    // zero bytes.
    for (int i = 0; i < 8; ++i)
        le[i] = char((size >> (8 * i)) & 0xff);
    out.append(le, 8);
    out.append(value);
    out.append('\n');
}

bool sendToJournal(const QByteArray &datagram)
{
    const int fd = journalSocket();
    if (fd < 0)
        return false;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, kJournalSocket, sizeof(addr.sun_path) - 1);
    const ssize_t n = ::sendto(fd, datagram.constData(), size_t(datagram.size()), MSG_NOSIGNAL,
                               reinterpret_cast<const sockaddr *>(&addr), sizeof(addr));
    return n == datagram.size();
}

} // namespace

void SystemLog::write(const QByteArray &subsystem, const QByteArray &category, Priority priority,
                      const QByteArray &message)
{
    QByteArray datagram;
    appendField(datagram, "MESSAGE", message);
    appendField(datagram, "PRIORITY", QByteArray::number(int(priority)));
    appendField(datagram, "SYSLOG_IDENTIFIER", QByteArrayLiteral("velmora"));
    appendField(datagram, "VELMORA_SUBSYSTEM", subsystem);
    appendField(datagram, "VELMORA_CATEGORY", category);
    if (sendToJournal(datagram))
        return;
    static std::once_flag opened;
    std::call_once(opened, [] { ::openlog("velmora", LOG_PID | LOG_NDELAY, LOG_USER); });
    ::syslog(int(priority), "%s", message.constData());
}
