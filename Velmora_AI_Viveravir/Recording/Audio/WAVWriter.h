#pragma once

#include <QString>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>

// A file-system failure of the WAV writer, with the OS error behind it.
struct WAVFileError
{
    int code = 0;            // errno, or 0 for a failure of our own (bad sample rate)
    QString description;     // "open /path/me.wav: No space left on device"

    QString localizedDescription() const { return description; }
};

// Writes one recording side as a 16-bit PCM, single-channel RIFF/WAVE file.
// The header is written with zero sizes at open and patched at finalize, so a
// file left behind by a crash still holds every sample that reached the disk
// (WAVReader reads such a file up to its end).
//
// Created and opened on the main thread, appended to on one capture thread,
// finalized on the main thread after that thread has stopped. No lock.
class WAVWriter
{
public:
    static constexpr std::size_t headerSize = 44;
    // The largest data size the 32-bit size fields can describe, kept even so
    // a full file still ends on a whole sample.
    static constexpr std::uint32_t maxDataBytes = 0xFFFFFFFFu - 36u - 1u;

    WAVWriter(QString url, double sampleRate);
    ~WAVWriter();
    WAVWriter(const WAVWriter &) = delete;
    WAVWriter &operator=(const WAVWriter &) = delete;

    // Replaces any file at the path by an empty one and writes the provisional
    // header.
    [[nodiscard]] std::optional<WAVFileError> open();

    // Both appends return false when nothing or only part of the data reached
    // the file (no handle, write failure, size limit); `bytesWritten` counts
    // only what did.
    [[nodiscard]] bool appendInt16(const std::int16_t *samples, std::size_t frameCount);
    [[nodiscard]] bool appendFloat(const float *samples, std::size_t frameCount);

    // Patches the two size fields and closes the file. The second call does nothing.
    [[nodiscard]] std::optional<WAVFileError> finalize();

    static std::array<std::uint8_t, headerSize> writeHeader(std::uint32_t dataBytes, std::uint32_t sampleRate);
    std::array<std::uint8_t, headerSize> writeHeader(std::uint32_t dataBytes) const
    {
        return writeHeader(dataBytes, m_sampleRate);
    }

    // The Float-to-Int16 rule: clip to -1...1, scale by 32767, truncate toward
    // zero; not-a-number becomes silence.
    static std::int16_t floatToInt16(float x)
    {
        if (x != x)
            return 0;
        if (x > 1.0f)
            return 32767;
        if (x < -1.0f)
            x = -1.0f;
        return static_cast<std::int16_t>(x * 32767.0f);
    }

    QString url() const { return m_url; }
    std::uint32_t sampleRate() const { return m_sampleRate; }
    std::int16_t bitsPerSample() const { return m_bitsPerSample; }
    std::int16_t channelCount() const { return m_channelCount; }
    bool isOpen() const { return m_fd >= 0; }
    std::uint32_t bytesWritten() const { return m_bytesWritten; }
    // The last write failure since open, for the owner's log line.
    std::optional<WAVFileError> lastWriteError() const { return m_lastWriteError; }

private:
    bool writeBytes(const void *data, std::size_t size);

    QString m_url;
    std::uint32_t m_sampleRate = 0;
    bool m_sampleRateValid = false;
    std::int16_t m_bitsPerSample = 16;
    std::int16_t m_channelCount = 1;
    int m_fd = -1;
    std::uint32_t m_bytesWritten = 0;
    std::optional<WAVFileError> m_lastWriteError;
};
