#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Files read from folders where anyone may have put something else: opened
// without waiting, so a FIFO cannot block the reader for ever, and read only
// when they are regular files, as a device may read without end.
namespace RegularFile {

enum class Refusal { missing, notRegular, tooLarge, unreadable };

// An open descriptor of the regular file at `path`, in blocking mode again,
// for the caller to close; or why there is none.
struct Opened
{
    int fd = -1;
    qint64 size = 0;
    std::optional<Refusal> refusal;
};
Opened open(const QString &path);

// The whole file when it is regular and at most `maximumBytes` long.
struct Contents
{
    QByteArray bytes;
    std::optional<Refusal> refusal;
};
Contents read(const QString &path, qint64 maximumBytes);

} // namespace RegularFile
