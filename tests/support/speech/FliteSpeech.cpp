/*
 * Turns text into speech samples by running the flite program and reading back the WAV file it
 * writes.
 */
#include "FliteSpeech.h"

#include "Recording/Audio/WAVReader.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace FliteSpeech {

namespace {
QString program()
{
    return QStandardPaths::findExecutable(QStringLiteral("flite"));
}
} // namespace

bool available()
{
    return !program().isEmpty();
}

std::optional<std::vector<std::int16_t>> speak(const QString &voice, const QString &text)
{
    const QString flite = program();
    // Removed with the file on return; the samples are in memory by then.
    QTemporaryDir dir;
    if (flite.isEmpty() || !dir.isValid())
        return std::nullopt;
    const QString path = dir.filePath(QStringLiteral("speech.wav"));
    QProcess process;
    process.start(flite, {QStringLiteral("-voice"), voice, QStringLiteral("-t"), text, QStringLiteral("-o"), path});
    // False also when the program could not start. After a timeout, the second wait lets the
    // killed process end before its QProcess is destroyed.
    if (!process.waitForFinished(60'000)) {
        process.kill();
        process.waitForFinished(5'000);
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    auto wav = WAVReader::read(path);
    // Callers receive bare samples without a format, so another rate or channel count is refused.
    if (!wav || wav->sampleRate != std::uint32_t(sampleRate) || wav->channels != 1)
        return std::nullopt;
    return std::move(wav->samples);
}

std::optional<std::vector<float>> speakFloat(const QString &voice, const QString &text)
{
    const auto samples = speak(voice, text);
    if (!samples)
        return std::nullopt;
    std::vector<float> out;
    out.reserve(samples->size());
    // Maps -32768 to -1.0 and 32767 to just under 1.0.
    for (const std::int16_t sample : *samples)
        out.push_back(float(sample) / 32768.0f);
    return out;
}

} // namespace FliteSpeech
