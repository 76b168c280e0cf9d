#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// Reads back a file that WAVWriter wrote. A file whose header was never
// finalized (the program stopped mid-recording) says 0 data bytes; its
// samples are then read up to the end of the file.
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
