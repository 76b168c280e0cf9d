/*
 * Parses a RIFF/WAVE file and hands out its 16-bit samples, block by block or all at once. Opening
 * walks the chunks until the data chunk and fixes the format, the byte range of the samples and
 * whether the declared size agrees with the file. Seeks and reads then move one shared sample
 * position inside that range. The whole-file reader is a loop over the block reader, so both
 * accept and refuse the same files.
 */
#include "WAVReader.h"

#include <QFile>

#include <algorithm>

namespace {

// Shifts the bytes together in little-endian order, so the result does not depend on the host;
// unsigned char keeps a byte such as 0xFF from sign-extending over the others.
std::uint32_t u32(const char *p)
{
    const auto *b = reinterpret_cast<const unsigned char *>(p);
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
}

std::uint16_t u16(const char *p)
{
    const auto *b = reinterpret_cast<const unsigned char *>(p);
    return std::uint16_t(b[0] | b[1] << 8);
}

} // namespace

// Defined here because the header only forward-declares QFile, and unique_ptr needs the complete
// type to delete it.
WAVStream::~WAVStream() = default;

std::unique_ptr<WAVStream> WAVStream::open(const QString &path, QString *error)
{
    auto fail = [error](const QString &why) -> std::unique_ptr<WAVStream> {
        if (error)
            *error = why;
        return nullptr;
    };
    std::unique_ptr<WAVStream> s(new WAVStream);
    s->m_file = std::make_unique<QFile>(path);
    QFile &file = *s->m_file;
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    const qint64 fileSize = file.size();
    const QByteArray riff = file.read(12);
    // 12 bytes of RIFF header, 24 of format chunk and 8 of data chunk header make 44, the least
    // such a file can have.
    if (fileSize < 44 || riff.size() < 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        return fail(QStringLiteral("not a RIFF/WAVE file"));
    // Walk the chunks: our own files have "fmt " then "data", but tools that
    // edit WAV files may add others.
    qint64 pos = 12;
    bool haveFormat = false;
    std::uint16_t bitsPerSample = 0;
    while (pos + 8 <= fileSize) {
        if (!file.seek(pos))
            return fail(file.errorString());
        const QByteArray head = file.read(8);
        if (head.size() < 8)
            break;
        const QByteArray id = head.left(4);
        const std::uint32_t size = u32(head.constData() + 4);
        const qint64 body = pos + 8;
        if (id == "fmt ") {
            const QByteArray format = file.read(16);
            if (size < 16 || format.size() < 16)
                return fail(QStringLiteral("truncated format chunk"));
            if (u16(format.constData()) != 1)
                return fail(QStringLiteral("not PCM"));
            s->m_channels = u16(format.constData() + 2);
            s->m_sampleRate = u32(format.constData() + 4);
            bitsPerSample = u16(format.constData() + 14);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat || bitsPerSample != 16)
                return fail(QStringLiteral("not 16-bit PCM"));
            s->m_declaredDataBytes = size;
            const qint64 available = fileSize - body;
            qint64 take = qint64(size);
            s->m_headerFinalized = take == available;
            // Example: with the data at byte 44 of a 1044-byte file, a declared size of 0 or 5000
            // gives 1000 bytes and headerFinalized false; a declared 1000 gives the same bytes and
            // true.
            if (take == 0 || take > available)
                take = available; // never finalized, or cut short: read what is there
            s->m_dataStart = body;
            // Clears the low bit so that a lone last byte is not taken for a sample: 1001 becomes
            // 1000.
            s->m_dataBytes = take & ~qint64(1);
            if (!s->seek(0))
                return fail(file.errorString());
            return s;
        }
        // Chunks are padded to even length and the pad byte is not in the declared size: a size of
        // 5 moves on by 8 + 6 bytes.
        pos = body + qint64(size) + (size & 1u);
    }
    return fail(QStringLiteral("no data chunk"));
}

bool WAVStream::seek(qint64 sample)
{
    m_position = std::clamp<qint64>(sample, 0, sampleCount());
    return m_file->seek(m_dataStart + 2 * m_position);
}

std::size_t WAVStream::read(std::size_t count, std::vector<std::int16_t> &out)
{
    // Stops at the end of the data range, so chunks that follow it are not read as sound.
    const qint64 want = std::min<qint64>(qint64(count), sampleCount() - m_position);
    if (want <= 0)
        return 0;
    m_bytes.resize(std::size_t(want) * 2);
    const qint64 got = m_file->read(m_bytes.data(), want * 2) / 2;
    if (got <= 0)
        return 0;
    const std::size_t at = out.size();
    out.resize(at + std::size_t(got));
    for (qint64 i = 0; i < got; ++i)
        out[at + std::size_t(i)] = std::int16_t(u16(m_bytes.data() + 2 * i));
    m_position += got;
    return std::size_t(got);
}

std::optional<WAVReader::Contents> WAVReader::read(const QString &path, QString *error)
{
    const std::unique_ptr<WAVStream> stream = WAVStream::open(path, error);
    if (!stream)
        return std::nullopt;
    Contents c;
    c.sampleRate = stream->sampleRate();
    c.channels = stream->channels();
    c.bitsPerSample = 16;
    c.declaredDataBytes = stream->declaredDataBytes();
    c.headerFinalized = stream->headerFinalized();
    c.samples.reserve(std::size_t(stream->sampleCount()));
    // Takes up to 1048576 samples, 2 MiB, per pass until a read appends none.
    while (stream->read(std::size_t(1) << 20, c.samples) > 0) {
    }
    return c;
}
