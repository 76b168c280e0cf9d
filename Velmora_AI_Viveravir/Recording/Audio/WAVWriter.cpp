/*
 * Writes a mono 16-bit PCM WAVE file through a POSIX file descriptor. The constructor checks the
 * sample rate, open writes a header with zero sizes, the appends bring samples into little-endian
 * form and pass them to one byte writer, and finalize goes back to write the header again. The
 * running byte count links these steps: it limits what is accepted and becomes the data size in
 * the final header.
 */
#include "WAVWriter.h"

#include <QFile>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

void putU32(std::uint8_t *p, std::uint32_t v)
{
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
    p[2] = std::uint8_t(v >> 16);
    p[3] = std::uint8_t(v >> 24);
}

void putU16(std::uint8_t *p, std::uint16_t v)
{
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}

// Takes the error code as an argument, so the caller can save errno before a later call such as
// close changes it.
WAVFileError osError(const char *what, const QString &path, int code)
{
    return WAVFileError{code, QStringLiteral("%1 %2: %3").arg(QLatin1String(what), path, QString::fromLocal8Bit(std::strerror(code)))};
}

} // namespace

WAVWriter::WAVWriter(QString url, double sampleRate) : m_url(std::move(url))
{
    // Halves round away from zero, as std::round does.
    if (std::isfinite(sampleRate)) {
        const double rounded = std::round(sampleRate);
        // The upper bound keeps the header's byte rate, twice the sample rate, within 32 bits. 0.4
        // rounds to 0 and is refused; 44100.5 becomes 44101.
        if (rounded >= 1.0 && rounded <= double(0x7FFFFFFFu)) {
            m_sampleRate = std::uint32_t(rounded);
            m_sampleRateValid = true;
        }
    }
}

WAVWriter::~WAVWriter()
{
    // Without a finalize the file keeps its provisional header.
    if (m_fd >= 0)
        ::close(m_fd);
}

std::array<std::uint8_t, WAVWriter::headerSize> WAVWriter::writeHeader(std::uint32_t dataBytes, std::uint32_t sampleRate)
{
    std::array<std::uint8_t, headerSize> h{};
    std::memcpy(h.data(), "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36 header bytes plus the data.
    putU32(h.data() + 4, dataBytes + 36u);
    std::memcpy(h.data() + 8, "WAVE", 4);
    std::memcpy(h.data() + 12, "fmt ", 4);
    putU32(h.data() + 16, 16);
    putU16(h.data() + 20, 1);
    putU16(h.data() + 22, 1);
    putU32(h.data() + 24, sampleRate);
    // Bytes per second for one channel of 2-byte samples: 48000 gives 96000.
    putU32(h.data() + 28, sampleRate * 2u);
    putU16(h.data() + 32, 2);
    putU16(h.data() + 34, 16);
    std::memcpy(h.data() + 36, "data", 4);
    putU32(h.data() + 40, dataBytes);
    return h;
}

std::optional<WAVFileError> WAVWriter::open()
{
    if (!m_sampleRateValid)
        return WAVFileError{0, QStringLiteral("open %1: the sample rate is not a positive whole number of frames per second").arg(m_url)};
    const QByteArray path = QFile::encodeName(m_url);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return osError("open", m_url, errno);
    const auto header = writeHeader(0);
    std::size_t done = 0;
    // write may take fewer bytes than offered, so the loop goes on from where it stopped; an
    // interrupted call is simply repeated.
    while (done < header.size()) {
        const ssize_t n = ::write(fd, header.data() + done, header.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so it is reported as a full disk.
            const int code = n < 0 ? errno : ENOSPC;
            ::close(fd);
            return osError("write header of", m_url, code);
        }
        done += std::size_t(n);
    }
    // An earlier descriptor is closed only after the new header is written, so a failed open
    // leaves the writer's descriptor and count as they were.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
    m_bytesWritten = 0;
    m_lastWriteError.reset();
    return std::nullopt;
}

bool WAVWriter::writeBytes(const void *data, std::size_t size)
{
    // Stay within what the size fields can say; the rest of a very long
    // recording is dropped rather than wrapping the header.
    const std::size_t room = std::size_t(maxDataBytes - m_bytesWritten) & ~std::size_t(1);
    bool complete = true;
    if (size > room) {
        size = room;
        complete = false;
        m_lastWriteError = WAVFileError{EFBIG, QStringLiteral("write %1: the file has reached the largest size a WAV header can describe").arg(m_url)};
    }
    const auto *p = static_cast<const std::uint8_t *>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(m_fd, p + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_lastWriteError = osError("write", m_url, n < 0 ? errno : ENOSPC);
            complete = false;
            break;
        }
        done += std::size_t(n);
    }
    // Example: if the disk takes 5 bytes and then fails, the file is cut back by one byte and 4
    // are counted.
    if (done & 1u) {
        // Never leave half a sample behind: later samples would be misaligned.
        if (::lseek(m_fd, -1, SEEK_CUR) >= 0 && ::ftruncate(m_fd, off_t(headerSize + m_bytesWritten + done - 1)) == 0)
            done -= 1;
    }
    m_bytesWritten += std::uint32_t(done);
    return complete;
}

bool WAVWriter::appendInt16(const std::int16_t *samples, std::size_t frameCount)
{
    if (m_fd < 0 || frameCount < 1 || !samples)
        return false;
    // On a little-endian host the samples already lie in memory as the file needs them, so no copy
    // is made.
    if constexpr (std::endian::native == std::endian::little)
        return writeBytes(samples, frameCount * 2);
    std::vector<std::uint8_t> bytes(frameCount * 2);
    for (std::size_t i = 0; i < frameCount; ++i)
        putU16(bytes.data() + 2 * i, std::uint16_t(samples[i]));
    return writeBytes(bytes.data(), bytes.size());
}

bool WAVWriter::appendFloat(const float *samples, std::size_t frameCount)
{
    if (m_fd < 0 || frameCount < 1 || !samples)
        return false;
    std::vector<std::uint8_t> bytes(frameCount * 2, 0);
    for (std::size_t i = 0; i < frameCount; ++i)
        putU16(bytes.data() + 2 * i, std::uint16_t(floatToInt16(samples[i])));
    return writeBytes(bytes.data(), bytes.size());
}

// A failed seek or header write returns with the descriptor still open, so the call can be
// repeated; otherwise the destructor closes it. A writer that is not open reports no error.
std::optional<WAVFileError> WAVWriter::finalize()
{
    if (m_fd < 0)
        return std::nullopt;
    const auto header = writeHeader(m_bytesWritten);
    if (::lseek(m_fd, 0, SEEK_SET) < 0)
        return osError("seek in", m_url, errno);
    std::size_t done = 0;
    while (done < header.size()) {
        const ssize_t n = ::write(m_fd, header.data() + done, header.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return osError("write header of", m_url, n < 0 ? errno : ENOSPC);
        done += std::size_t(n);
    }
    if (::close(m_fd) != 0) {
        const int code = errno;
        m_fd = -1; // the descriptor is gone whatever close reported
        return osError("close", m_url, code);
    }
    m_fd = -1;
    return std::nullopt;
}
