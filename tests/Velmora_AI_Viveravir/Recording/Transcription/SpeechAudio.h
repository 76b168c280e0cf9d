#pragma once

#include <QString>
#include <optional>
#include <vector>

// Test audio at 16 kHz mono: silence, tones and noise to go with flite's speech.
namespace SpeechAudio {

constexpr int sampleRate = 16000;

bool writeWav(const QString &path, const std::vector<float> &samples);

std::vector<float> silence(double seconds);
std::vector<float> tone(double seconds, double hz, float amplitude);
// Deterministic white noise.
std::vector<float> noise(double seconds, float amplitude, unsigned seed = 7);

// The first and one-past-last sample of the clip whose 10 ms RMS exceeds the threshold.
std::pair<long long, long long> speechEdges(const std::vector<float> &clip, float rmsThreshold = 0.01f);

void append(std::vector<float> &to, const std::vector<float> &more);
void mix(std::vector<float> &into, const std::vector<float> &other);

// Word error rate in percent of `hypothesis` against `reference` (lower-cased words).
double wordErrorRate(const QString &reference, const QString &hypothesis);

} // namespace SpeechAudio
