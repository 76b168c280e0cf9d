/*
 * Opens and reads files that may turn out not to be regular ones. The checks use the open
 * descriptor and not the path, so what was examined is also what gets read. read builds on open,
 * compares the reported size with the limit, then passes the descriptor to a QFile that closes it.
 */
#include "Foundation/RegularFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

Opened open(const QString &path)
{
    // O_NONBLOCK lets the opening of a FIFO return even when it has no writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {-1, 0, errno == ENOENT ? Refusal::missing : Refusal::unreadable};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return {-1, 0, Refusal::unreadable};
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return {-1, 0, Refusal::notRegular};
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return {fd, qint64(st.st_size), std::nullopt};
}

Contents read(const QString &path, qint64 maximumBytes)
{
    const Opened opened = open(path);
    if (opened.refusal)
        return {{}, opened.refusal};
    if (opened.size > maximumBytes) {
        ::close(opened.fd);
        return {{}, Refusal::tooLarge};
    }
    QFile file;
    if (!file.open(opened.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(opened.fd);
        return {{}, Refusal::unreadable};
    }
    // A file that grew since it was looked at is still read no further.
    QByteArray bytes = file.read(maximumBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return {{}, Refusal::unreadable};
    // The one extra byte asked for shows an overrun: with a limit of 100, getting 101 bytes means
    // too large.
    if (bytes.size() > maximumBytes)
        return {{}, Refusal::tooLarge};
    return {std::move(bytes), std::nullopt};
}

} // namespace RegularFile
