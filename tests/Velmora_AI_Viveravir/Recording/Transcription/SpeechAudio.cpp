/*
 * Builds, saves and measures the tests' speech audio, held as plain vectors of float samples at
 * sampleRate. Clips are strung together in time with append, laid over each other with mix, and
 * turned into 16-bit PCM only when writeWav stores them. The error rate works on words alone, so
 * texts from different recognisers can be compared whatever their case or punctuation.
 */
#include "SpeechAudio.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QtEndian>

#include <cmath>
#include <random>

namespace SpeechAudio {

bool writeWav(const QString &path, const std::vector<float> &samples)
{
    QByteArray pcm;
    pcm.resize(qsizetype(samples.size() * 2));
    // Clamping comes before the conversion because sums made by mix may pass 1.0: 1.5 is stored as
    // 32767, where unclamped it would not fit in 16 bits.
    for (size_t i = 0; i < samples.size(); ++i)
        qToLittleEndian<qint16>(qint16(std::lrintf(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f)), pcm.data() + 2 * i);
    QByteArray header(44, '\0');
    char *h = header.data();
    memcpy(h, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36 plus the samples, so one second
    // of audio gives 32036.
    qToLittleEndian<quint32>(quint32(36 + pcm.size()), h + 4);
    memcpy(h + 8, "WAVEfmt ", 8);
    qToLittleEndian<quint32>(16, h + 16);
    qToLittleEndian<quint16>(1, h + 20);
    qToLittleEndian<quint16>(1, h + 22);
    qToLittleEndian<quint32>(sampleRate, h + 24);
    qToLittleEndian<quint32>(sampleRate * 2, h + 28);
    qToLittleEndian<quint16>(2, h + 32);
    qToLittleEndian<quint16>(16, h + 34);
    memcpy(h + 36, "data", 4);
    qToLittleEndian<quint32>(quint32(pcm.size()), h + 40);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(header + pcm) == header.size() + pcm.size();
}

std::vector<float> silence(double seconds)
{
    return std::vector<float>(size_t(seconds * sampleRate), 0.0f);
}

std::vector<float> tone(double seconds, double hz, float amplitude)
{
    std::vector<float> samples(size_t(seconds * sampleRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude * float(std::sin(2.0 * M_PI * hz * double(i) / sampleRate));
    return samples;
}

std::vector<float> noise(double seconds, float amplitude, unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_real_distribution<float> uniform(-amplitude, amplitude);
    std::vector<float> samples(size_t(seconds * sampleRate));
    for (float &sample : samples)
        sample = uniform(generator);
    return samples;
}

std::pair<long long, long long> speechEdges(const std::vector<float> &clip, float rmsThreshold)
{
    constexpr size_t frame = sampleRate / 100;
    long long first = -1;
    long long last = -1;
    // Whole frames only: a tail shorter than 160 samples is not measured, and a clip with no loud
    // frame gives {-1, -1}.
    for (size_t start = 0; start + frame <= clip.size(); start += frame) {
        double energy = 0;
        for (size_t i = start; i < start + frame; ++i)
            energy += double(clip[i]) * clip[i];
        if (std::sqrt(energy / frame) > rmsThreshold) {
            if (first < 0)
                first = (long long)start;
            last = (long long)(start + frame);
        }
    }
    return {first, last};
}

void append(std::vector<float> &to, const std::vector<float> &more)
{
    to.insert(to.end(), more.begin(), more.end());
}

void mix(std::vector<float> &into, const std::vector<float> &other)
{
    // `into` keeps its length: what `other` has beyond it is dropped.
    for (size_t i = 0; i < into.size() && i < other.size(); ++i)
        into[i] += other[i];
}

static QStringList words(const QString &text)
{
    static const QRegularExpression nonWord(QStringLiteral("[^a-z0-9']+"));
    return text.toLower().split(nonWord, Qt::SkipEmptyParts);
}

double wordErrorRate(const QString &reference, const QString &hypothesis)
{
    const QStringList ref = words(reference);
    const QStringList hyp = words(hypothesis);
    if (ref.isEmpty())
        return hyp.isEmpty() ? 0.0 : 100.0;
    // Edit distance with two rows: previous[j] is the cost of turning the reference words so far
    // into the first j heard words.
    std::vector<int> previous(size_t(hyp.size()) + 1);
    std::vector<int> current(previous.size());
    for (size_t j = 0; j < previous.size(); ++j)
        previous[j] = int(j);
    for (qsizetype i = 1; i <= ref.size(); ++i) {
        current[0] = int(i);
        for (qsizetype j = 1; j <= hyp.size(); ++j) {
            const int substitution = previous[size_t(j - 1)] + (ref[i - 1] == hyp[j - 1] ? 0 : 1);
            current[size_t(j)] = std::min({previous[size_t(j)] + 1, current[size_t(j - 1)] + 1, substitution});
        }
        std::swap(previous, current);
    }
    // After the last swap the finished row is in `previous`. Extra words count too, so one
    // reference word against three wrong ones gives 300.
    return 100.0 * previous.back() / double(ref.size());
}

} // namespace SpeechAudio
