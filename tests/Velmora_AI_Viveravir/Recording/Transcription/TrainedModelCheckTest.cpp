// The self-check at the first load over a small model trained on synthetic
// speech (Platform/NeuralSpeech/trained_speech_model, written by
// train_speech_model.py): the check sentence spoken by flite's and
// espeak-ng's voices, ones the model trained on and ones it never heard,
// passes the check; copies of the model damaged in the file fail it.
#include "Recording/Transcription/SpeechRecognizerChoice.h"

#include "Recording/Audio/WAVReader.h"
#include "Resampler.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <span>

namespace {

// Both the text the voices speak and the reference the recognised words are compared with, so the
// two cannot drift apart. It has 14 words: by the usual measure one misheard word is an error rate
// of 1/14, about 0.07.
const QString checkSentence = QStringLiteral("Please send the quarterly report to the whole team before the meeting on Friday.");

QString trainedModel()
{
    return QStringLiteral(VELMORA_TEST_SOURCE_DIR) + QStringLiteral("/Velmora_AI_Viveravir/Platform/NeuralSpeech/trained_speech_model");
}

struct Voice
{
    const char *program; // "flite" or "espeak-ng"
    const char *name;
    // Only labels the printed line; held-out voices must pass the same check as trained ones.
    bool heardInTraining;
};

// The sentence in a voice, as 16 kHz samples (flite's 8 kHz voice and
// espeak-ng's 22.05 kHz converted by the recorder's resampler); none when the
// program is missing or fails.
std::optional<std::vector<float>> speak(const Voice &voice, const QString &text)
{
    const QString program = QStandardPaths::findExecutable(QString::fromUtf8(voice.program));
    // Removed with the wave file when the function returns, so the samples have to be read out
    // before that.
    QTemporaryDir dir;
    if (program.isEmpty() || !dir.isValid())
        return std::nullopt;
    const QString path = dir.filePath(QStringLiteral("speech.wav"));
    const QString name = QString::fromUtf8(voice.name);
    // The arguments go to the program as a list, without a shell, so the sentence stays one
    // argument in spite of its spaces.
    const QStringList arguments = QLatin1String(voice.program) == QLatin1String("flite")
                                      ? QStringList{QStringLiteral("-voice"), name, QStringLiteral("-t"), text, QStringLiteral("-o"), path}
                                      : QStringList{QStringLiteral("-v"), name, QStringLiteral("-w"), path, text};
    QProcess process;
    process.start(program, arguments);
    // False as well when the program did not start or took over 60 seconds. The exit status is
    // looked at before the exit code, which means something only after a normal exit.
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    const auto wav = WAVReader::read(path);
    if (!wav || wav->channels != 1 || wav->samples.empty())
        return std::nullopt;
    std::vector<float> samples;
    // Scales 16-bit samples to -1 up to just under 1: -32768 becomes -1.0 and 16384 becomes 0.5.
    for (const std::int16_t s : wav->samples)
        samples.push_back(float(s) / 32768.0f);
    if (wav->sampleRate == 16000)
        return samples;
    SpeexAEC::Resampler resampler(wav->sampleRate, 16000);
    return resampler.process(samples);
}

// The tensors of a model.safetensors file, to damage in place.
class WeightFileEdit
{
public:
    // Reads the whole file into memory, where the edits are made; nothing reaches the disk before
    // save(). A file that cannot be opened leaves the header empty, which isValid() reports.
    explicit WeightFileEdit(const QString &path) : m_path(path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return;
        m_bytes = f.readAll();
        quint64 headerSize = 0;
        // The file begins with the header's length as eight little-endian bytes, copied here as
        // they stand, so the host has to be little-endian too.
        std::memcpy(&headerSize, m_bytes.constData(), sizeof headerSize);
        m_header = QJsonDocument::fromJson(m_bytes.mid(8, qsizetype(headerSize))).object();
        // The tensors follow the JSON header directly: with a header of 1000 bytes they begin at
        // byte 1008.
        m_dataStart = 8 + qsizetype(headerSize);
    }

    bool isValid() const { return !m_header.isEmpty(); }
    // These are all the keys of the header, which in this format may include a metadata entry
    // without offsets; callers pick tensors by prefix.
    QStringList names() const { return m_header.keys(); }
    // The 16-bit values of a tensor (the trained model is float16 throughout).
    std::span<std::uint16_t> halves(const QString &name)
    {
        // The offsets are in bytes and count from the start of the data section, not of the file.
        // A pair of 100 and 300 gives 100 values.
        const QJsonArray offsets = m_header.value(name).toObject().value(QLatin1String("data_offsets")).toArray();
        const qsizetype begin = m_dataStart + qsizetype(offsets.at(0).toInteger());
        const qsizetype end = m_dataStart + qsizetype(offsets.at(1).toInteger());
        // A view into m_bytes, not a copy: writing through it changes what save() writes. It holds
        // as long as this object lives and m_bytes is not resized, which no method does.
        return {reinterpret_cast<std::uint16_t *>(m_bytes.data() + begin), size_t(end - begin) / 2};
    }
    std::vector<int> shape(const QString &name) const
    {
        // Stays empty for a name the header lacks, so a caller must know the tensor exists before
        // it indexes the result.
        std::vector<int> dims;
        for (const QJsonValue d : m_header.value(name).toObject().value(QLatin1String("shape")).toArray())
            dims.push_back(d.toInt());
        return dims;
    }
    // The data section, after the header.
    std::span<std::uint16_t> allHalves()
    {
        return {reinterpret_cast<std::uint16_t *>(m_bytes.data() + m_dataStart), size_t(m_bytes.size() - m_dataStart) / 2};
    }
    bool save() const
    {
        // The header goes back unchanged. That is right because edits replace values in place and
        // never change a tensor's size, so the offsets still fit.
        QFile f(m_path);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(m_bytes) == m_bytes.size();
    }

private:
    QString m_path;
    QByteArray m_bytes;
    QJsonObject m_header;
    qsizetype m_dataStart = 0;
};

// Runs the recogniser choice on one model folder with one clip. The decision tells whether the
// neural model was accepted, its word error rate and, in words, the reason.
SpeechRecognizerChoice::Decision checkModel(const QString &folder, std::vector<float> clip)
{
    SpeechRecognizerChoice::Settings s;
    // Both callbacks own their copy of the folder or the clip, so neither refers to this
    // function's parameters.
    s.neuralFolder = [folder] { return folder; };
    s.checkClip = [clip = std::move(clip)]() -> std::optional<SpeechCheckClip> { return SpeechCheckClip{clip, checkSentence}; };
    s.threads = 2;
    return std::make_shared<SpeechRecognizerChoice>(std::move(s))->decide();
}

// A copy of the trained model: its first load writes the quantised encoder
// beside it, which does not belong in the source tree.
bool copyTrainedModel(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    // QFile::copy does not overwrite, so the folder must not hold these files yet; a second copy
    // into the same folder fails.
    for (const char *file : {"config.json", "model.safetensors"})
        if (!QFile::copy(trainedModel() + QLatin1Char('/') + QLatin1String(file), folder + QLatin1Char('/') + QLatin1String(file)))
            return false;
    return true;
}

class TrainedModelCheckTest : public TempDirTest
{
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        ASSERT_TRUE(copyTrainedModel(model)) << trainedModel().toStdString();
    }

    // Set when the fixture is constructed, before SetUp() fills the folder. Each test gets a
    // fixture of its own and with it a fresh copy.
    QString model = tempFile(QStringLiteral("trained"));
};

} // namespace

TEST_F(TrainedModelCheckTest, TheCheckSentencePassesInEveryVoiceIncludingVoicesTheModelNeverHeard)
{
    const Voice voices[] = {
        {"flite", "slt", true},   // the build speaks the installed clip in this voice
        {"flite", "kal16", true},
        {"flite", "rms", true},
        {"flite", "kal", true},   // 8 kHz
        {"flite", "awb", false},
        {"espeak-ng", "en-us", true},
        {"espeak-ng", "en-gb-scotland", true},
        {"espeak-ng", "en-029", false},
        {"espeak-ng", "en-gb-x-gbcwmd+f4", false},
        {"espeak-ng", "en-us+m2", false},
    };
    // Counts the voices really tried, so that a machine with neither program reports a skip
    // instead of a pass that checked nothing.
    int checked = 0;
    for (const Voice &voice : voices) {
        SCOPED_TRACE(std::string(voice.program) + " " + voice.name);
        if (QStandardPaths::findExecutable(QString::fromUtf8(voice.program)).isEmpty()) {
            std::printf("  %-10s %-20s skipped: %s is not installed\n", voice.program, voice.name, voice.program);
            continue;
        }
        auto clip = speak(voice, checkSentence);
        // A program that is installed but cannot speak the voice is a failure, not a skip; only a
        // missing program skips its voices.
        ASSERT_TRUE(clip) << "the voice spoke";
        const auto decision = checkModel(model, std::move(*clip));
        std::printf("  %-10s %-20s %-9s word error rate %.2f\n", voice.program, voice.name,
                    voice.heardInTraining ? "trained" : "held out", decision.wordErrorRate);
        EXPECT_TRUE(decision.neural) << decision.reason.toStdString();
        ++checked;
    }
    // The skip leaves the test here, so the installed clip below is checked only when at least one
    // voice was.
    if (checked == 0)
        GTEST_SKIP() << "neither flite nor espeak-ng is installed";

#ifdef VELMORA_SPEECH_CHECK_CLIP_DIR
    // The clip the build installed, which a user's download is checked against.
    auto installed = SpeechCheckClip::read(QString::fromUtf8(VELMORA_SPEECH_CHECK_CLIP_DIR));
    ASSERT_TRUE(installed);
    const auto decision = checkModel(model, std::move(installed->samples));
    std::printf("  the installed clip: word error rate %.2f\n", decision.wordErrorRate);
    EXPECT_TRUE(decision.neural) << decision.reason.toStdString();
#endif
}

TEST_F(TrainedModelCheckTest, DamagedCopiesFailTheCheck)
{
    // The first test expects this same voice to pass with the undamaged model, so a refusal here
    // comes from the damage and not from the clip.
    const auto clip = speak({"flite", "slt", true}, checkSentence);
    if (!clip)
        GTEST_SKIP() << "flite is not installed";

    using Damage = std::function<void(WeightFileEdit &)>;
    // Applies a change to each tensor under a prefix, one at a time. The prefixes end in a dot so
    // that "encoder.layers.1." would not also match a layer 10.
    const auto eachTensorOf = [](const QString &prefix, std::function<void(std::span<std::uint16_t>)> change) {
        return [prefix, change](WeightFileEdit &f) {
            for (const QString &name : f.names())
                if (name.startsWith(prefix))
                    change(f.halves(name));
        };
    };
    const auto scrambled = [](std::span<std::uint16_t> t) {
        // Seeded anew for each tensor, so a run can be repeated. A shuffle keeps every value and
        // changes only its place, so the tensor's range and mean stay as they were.
        std::mt19937 random(7);
        std::shuffle(t.begin(), t.end(), random);
    };
    // A run of the file's 16-bit values from a share of the way in.
    const auto run = [](double from, std::function<void(std::uint16_t &)> change) {
        return [from, change](WeightFileEdit &f) {
            auto all = f.allHalves();
            // The run is 32 * 1024 values of two bytes, 64 KB, and is cut off at the end of the
            // data. With 3,000,000 values and a share of 0.5 it covers 1,500,000 up to 1,532,768.
            const size_t begin = size_t(double(all.size()) * from);
            for (size_t i = begin; i < std::min(all.size(), begin + 32 * 1024); ++i)
                change(all[i]);
        };
    };
    struct Case
    {
        const char *name;
        Damage damage;
        // A part of the expected reason. It tells a model that loads and mishears from one that is
        // refused at the load, so a case cannot pass on the wrong kind of failure.
        const char *reason;
    };
    // The first five damages leave a file that still loads, so only listening to the clip can find
    // them. The last flips the top bit of each value, its sign in float16: 0x3C00, which is 1.0,
    // becomes 0xBC00, which is -1.0.
    const Case cases[] = {
        {"the last block's weights zeroed", eachTensorOf(QStringLiteral("encoder.layers.3."), [](std::span<std::uint16_t> t) {
             std::fill(t.begin(), t.end(), std::uint16_t(0));
         }),
         "heard the check clip as"},
        {"the second block's weights scrambled", eachTensorOf(QStringLiteral("encoder.layers.1."), scrambled), "heard the check clip as"},
        {"the subsampling's projection scrambled", eachTensorOf(QStringLiteral("encoder.pre_encode.out."), scrambled),
         "heard the check clip as"},
        {"the joint's word rows swapped",
         [](WeightFileEdit &f) {
             // Each word's output row traded with the next one's; the blank
             // and the durations stay.
             const QString weight = QStringLiteral("joint.joint_net.2.weight");
             const int width = f.shape(weight)[1];
             // The last six rows, the blank and five durations, are left out: 30 rows would leave
             // 24 words to swap.
             const int words = f.shape(weight)[0] - 1 - 5;
             for (const QString &name : {weight, QStringLiteral("joint.joint_net.2.bias")}) {
                 // The weight holds width values for a row and the bias one. Both are swapped, so
                 // each word's score moves whole to its neighbour.
                 const int stride = name == weight ? width : 1;
                 auto t = f.halves(name);
                 // Goes in pairs: with a width of 4, row 2 trades values 8 to 11 with 12 to 15.
                 // With an odd number of words the last one keeps its row.
                 for (int row = 0; row + 1 < words; row += 2)
                     std::swap_ranges(t.begin() + row * stride, t.begin() + (row + 1) * stride, t.begin() + (row + 1) * stride);
             }
         },
         "heard the check clip as"},
        {"a 64 KB run of the file zeroed", run(2.0 / 3, [](std::uint16_t &h) { h = 0; }), "heard the check clip as"},
        // Over a batch normalisation's variances: the load refuses it.
        {"signs flipped in a 64 KB run of the file", run(0.5, [](std::uint16_t &h) { h ^= 0x8000; }), "does not load"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Made from the case's name, so the names must differ: each damage needs an untouched copy
        // in a folder of its own.
        const QString folder = tempFile(QString::fromUtf8(c.name).replace(QLatin1Char(' '), QLatin1Char('-')));
        ASSERT_TRUE(copyTrainedModel(folder));
        // Hides the fixture's member of the same name, whose folder this loop never touches.
        WeightFileEdit model(folder + QStringLiteral("/model.safetensors"));
        ASSERT_TRUE(model.isValid());
        c.damage(model);
        // Has to come before the check, which reads the model from the folder and would otherwise
        // find the undamaged file.
        ASSERT_TRUE(model.save());

        const auto decision = checkModel(folder, *clip);
        std::printf("  %-45s word error rate %.2f\n", c.name, decision.wordErrorRate);
        EXPECT_FALSE(decision.neural);
        EXPECT_TRUE(decision.reason.contains(QString::fromUtf8(c.reason))) << decision.reason.toStdString();
    }
}
