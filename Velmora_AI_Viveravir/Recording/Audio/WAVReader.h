#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QFile;

// A 16-bit PCM WAVE file read a block at a time, so that a long recording
// never sits in memory whole. A file whose header was never finalized (the
// program stopped mid-recording) says 0 data bytes; its samples then run to
// the end of the file.
class WAVStream
{
public:
    // None when the file cannot be read or is not a 16-bit PCM WAVE file.
    static std::unique_ptr<WAVStream> open(const QString &path, QString *error = nullptr);
    ~WAVStream();

    std::uint32_t sampleRate() const { return m_sampleRate; }
    std::uint16_t channels() const { return m_channels; }
    std::uint32_t declaredDataBytes() const { return m_declaredDataBytes; }
    bool headerFinalized() const { return m_headerFinalized; }
    // Samples of all channels together.
    qint64 sampleCount() const { return m_dataBytes / 2; }

    // Moves to `sample` (clamped to the end); false when the file cannot seek.
    bool seek(qint64 sample);
    // Appends up to `count` samples from where the stream stands; the number
    // appended, 0 at the end or on a read error.
    std::size_t read(std::size_t count, std::vector<std::int16_t> &out);

private:
    WAVStream() = default;

    std::unique_ptr<QFile> m_file;
    std::uint32_t m_sampleRate = 0;
    std::uint16_t m_channels = 0;
    std::uint32_t m_declaredDataBytes = 0;
    bool m_headerFinalized = false;
    qint64 m_dataStart = 0;
    qint64 m_dataBytes = 0;
    qint64 m_position = 0; // in samples
    std::vector<char> m_bytes;
};

// Reads back a file that WAVWriter wrote, whole.
struct WAVReader
{
    struct Contents
    {
        std::uint32_t sampleRate = 0;
        std::uint16_t channels = 0;
        std::uint16_t bitsPerSample = 0;
        std::uint32_t declaredDataBytes = 0;
        bool headerFinalized = false;   // the declared size matches the file
        std::vector<std::int16_t> samples;
    };

    // None when the file cannot be read or is not a 16-bit PCM WAVE file.
    static std::optional<Contents> read(const QString &path, QString *error = nullptr);
};
