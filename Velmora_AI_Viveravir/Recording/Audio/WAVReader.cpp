#include "WAVReader.h"

#include <QFile>

namespace {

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

std::optional<WAVReader::Contents> WAVReader::read(const QString &path, QString *error)
{
    auto fail = [error](const QString &why) -> std::optional<Contents> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 44 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return fail(QStringLiteral("not a RIFF/WAVE file"));
    Contents c;
    // Walk the chunks: our own files have "fmt " then "data", but tools that
    // edit WAV files may add others.
    qsizetype pos = 12;
    bool haveFormat = false;
    while (pos + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(pos, 4);
        const std::uint32_t size = u32(bytes.constData() + pos + 4);
        const qsizetype body = pos + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > bytes.size())
                return fail(QStringLiteral("truncated format chunk"));
            if (u16(bytes.constData() + body) != 1)
                return fail(QStringLiteral("not PCM"));
            c.channels = u16(bytes.constData() + body + 2);
            c.sampleRate = u32(bytes.constData() + body + 4);
            c.bitsPerSample = u16(bytes.constData() + body + 14);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat || c.bitsPerSample != 16)
                return fail(QStringLiteral("not 16-bit PCM"));
            c.declaredDataBytes = size;
            const qsizetype available = bytes.size() - body;
            qsizetype take = qsizetype(size);
            c.headerFinalized = take == available;
            if (take == 0 || take > available)
                take = available; // never finalized, or cut short: read what is there
            take &= ~qsizetype(1);
            c.samples.resize(std::size_t(take / 2));
            for (std::size_t i = 0; i < c.samples.size(); ++i)
                c.samples[i] = std::int16_t(u16(bytes.constData() + body + qsizetype(2 * i)));
            return c;
        }
        pos = body + qsizetype(size) + (size & 1u);
        if (size == 0 && id != "data" && id != "fmt ")
            pos = body;
    }
    return fail(QStringLiteral("no data chunk"));
}
