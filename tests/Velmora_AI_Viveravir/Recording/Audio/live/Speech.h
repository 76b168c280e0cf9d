#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// Speech for the real-audio tests: flite makes it, pocketsphinx hears it.
namespace Speech {

bool available(QString *why);
// 16 kHz mono samples of `text`, with `padSeconds` of silence after it.
std::vector<std::int16_t> synthesize(const QString &voice, const QString &text, double padSeconds = 0.5);
// Writes 16 kHz mono 16-bit samples to a WAV file.
bool writeWav(const QString &path, const std::vector<std::int16_t> &samples, std::uint32_t rate = 16000);
// The words pocketsphinx hears in 16 kHz mono samples, lower case.
QStringList recognize(const std::vector<std::int16_t> &samples16k);
// The share of `expected` words found in `heard`.
double wordRecall(const QString &expected, const QStringList &heard);

} // namespace Speech
