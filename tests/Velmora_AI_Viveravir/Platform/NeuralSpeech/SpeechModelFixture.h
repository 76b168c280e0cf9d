/*
 * Supplies the recogniser's tests with model folders, sample audio and reference outputs to
 * compare against. Python scripts run through ReferenceProcess write the folders and references,
 * so a test asks numpyAvailable first and skips without it. A comparison makes a folder with
 * makeModel, stores samples with writeFloats, hands both paths to runReference and measures its
 * own values against the returned vectors with relativeError. Floats travel as raw bytes with no
 * header, so reading them back recovers the element count but no shape.
 */
#pragma once

// Small generated model folders, test audio and the NumPy reference's
// per-stage outputs for the neural recogniser's tests.
#include "Platform/NeuralSpeech/TdtGreedySearch.h"
#include "Velmora_AI_Viveravir/Platform/LanguageModel/ReferenceProcess.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <ostream>
#include <vector>

// Readable steps in failure messages.
inline void PrintTo(const TdtStep &s, std::ostream *os)
{
    *os << "{token " << s.token << ", frame " << s.frame << ", duration " << s.duration << "}";
}

namespace SpeechModelFixture {

inline bool numpyAvailable()
{
    // The function-local static asks Python once per test process; later calls reuse the answer.
    static const bool available = ReferenceProcess::pythonHas("numpy");
    return available;
}

// Writes a model folder with make_speech_model.py; errors on failure.
inline bool makeModel(const QString &folder, const QStringList &arguments, QString *errors = nullptr)
{
    QStringList args{ReferenceProcess::scriptPath("make_speech_model.py"), folder};
    args += arguments;
    return ReferenceProcess::run(ReferenceProcess::python(), args, {}, errors).has_value();
}

// Speech-like test audio: a few gliding harmonics under a syllable-rate
// envelope, and a little noise from a fixed generator.
inline std::vector<float> audio(double seconds, uint32_t seed = 7)
{
    // The conversion truncates to whole samples at 16 kHz: 0.5 seconds gives 8000.
    const int n = int(seconds * 16000);
    std::vector<float> samples(static_cast<size_t>(n));
    uint32_t state = seed;
    for (int i = 0; i < n; ++i) {
        const double t = i / 16000.0;
        const double pitch = 140 + 40 * std::sin(2 * M_PI * 0.7 * t);
        double v = 0;
        for (int h = 1; h <= 4; ++h)
            v += std::sin(2 * M_PI * pitch * h * t) / h;
        const double envelope = 0.5 + 0.5 * std::sin(2 * M_PI * 4 * t);
        // Unsigned arithmetic wraps at 32 bits, which serves as the generator's modulus, so one
        // seed repeats the same samples.
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits give a fraction from 0 up to but not including 1; shifted and scaled,
        // the noise stays within 0.01 of zero.
        const double noise = (double(state >> 8) / double(1 << 24) - 0.5) * 0.02;
        samples[size_t(i)] = float(0.2 * envelope * v + noise);
    }
    return samples;
}

inline bool writeFloats(const QString &path, const std::vector<float> &values)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly)
        && f.write(reinterpret_cast<const char *>(values.data()), qint64(values.size() * sizeof(float)))
        == qint64(values.size() * sizeof(float));
}

inline std::vector<float> readFloats(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    // Whole floats only: 10 bytes yield 2 values and the last 2 bytes are dropped, which also
    // bounds the copy below.
    std::vector<float> values(size_t(bytes.size()) / sizeof(float));
    std::memcpy(values.data(), bytes.constData(), values.size() * sizeof(float));
    return values;
}

struct Reference
{
    QString folder;
    std::vector<float> mel, subsampled, block0, encoder, prediction, joint0;
    QJsonObject result;
};

// Runs reference_speech.py over a model folder and audio; out receives its files.
inline std::optional<Reference> runReference(const QString &model, const QString &audioPath, const QString &out,
                                             const QStringList &extra, QString &errors)
{
    QStringList args{ReferenceProcess::scriptPath("reference_speech.py"), model, audioPath, out};
    args += extra;
    if (!ReferenceProcess::run(ReferenceProcess::python(), args, {}, &errors))
        return std::nullopt;
    // From here only a missing result.json makes the call fail; an array file that cannot be
    // opened leaves its vector empty.
    Reference r;
    const QDir dir(out);
    r.folder = out;
    r.mel = readFloats(dir.filePath(QStringLiteral("mel.f32")));
    r.subsampled = readFloats(dir.filePath(QStringLiteral("subsampled.f32")));
    r.block0 = readFloats(dir.filePath(QStringLiteral("block0.f32")));
    r.encoder = readFloats(dir.filePath(QStringLiteral("encoder.f32")));
    r.prediction = readFloats(dir.filePath(QStringLiteral("pred.f32")));
    r.joint0 = readFloats(dir.filePath(QStringLiteral("joint0.f32")));
    QFile json(dir.filePath(QStringLiteral("result.json")));
    if (!json.open(QIODevice::ReadOnly))
        return std::nullopt;
    r.result = QJsonDocument::fromJson(json.readAll()).object();
    return r;
}

// Largest difference relative to the reference's largest magnitude (at least 1).
inline double relativeError(const std::vector<float> &actual, const std::vector<float> &expected)
{
    // Infinity fails any finite tolerance, so a wrong length needs no separate check by the
    // caller.
    if (actual.size() != expected.size())
        return INFINITY;
    // Starting the scale at 1 keeps tiny references from inflating the result: an error of 0.001
    // against a peak of 0.01 stays 0.001, while 0.02 against a peak of 20 also becomes 0.001.
    double worst = 0, scale = 1;
    for (size_t i = 0; i < expected.size(); ++i) {
        scale = std::max(scale, double(std::fabs(expected[i])));
        worst = std::max(worst, double(std::fabs(actual[i] - expected[i])));
    }
    return worst / scale;
}

} // namespace SpeechModelFixture
