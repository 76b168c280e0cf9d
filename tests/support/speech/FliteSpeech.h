#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// Speech made by flite for the tests and benchmarks that need a voice: 16 kHz
// mono 16-bit, in the voices that pocketsphinx recognises well ("slt", "rms",
// "awb", "kal16").
namespace FliteSpeech {

constexpr int sampleRate = 16000;

bool available();

// `text` in `voice`; none when flite is missing, fails, takes longer than a
// minute or writes anything but 16 kHz mono 16-bit PCM.
std::optional<std::vector<std::int16_t>> speak(const QString &voice, const QString &text);

// The same speech as samples in [-1, 1).
std::optional<std::vector<float>> speakFloat(const QString &voice, const QString &text);

} // namespace FliteSpeech
