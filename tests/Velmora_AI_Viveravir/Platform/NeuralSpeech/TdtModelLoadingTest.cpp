// Model folders the recogniser must refuse with a clear error (and never
// crash on), the quantised copy kept beside the model, and the recogniser's
// streaming interface over a loaded model.
#include "Platform/NeuralSpeech/NeuralSpeechRecognizer.h"
#include "Platform/NeuralSpeech/TdtModel.h"
#include "Platform/NeuralSpeech/TdtModelConfig.h"
#include "SpeechModelFixture.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using namespace SpeechModelFixture;

// Reads the whole configuration, lets the callback change the parsed object and writes it back. A
// failed ASSERT in a void helper like this returns from the helper alone; the calling test goes
// on, with the failure recorded.
void editConfig(const QString &folder, const std::function<void(QJsonObject &)> &edit)
{
    QFile f(QDir(folder).filePath(QStringLiteral("config.json")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
    // The same QFile is opened again for writing below, and QFile refuses to open while it is
    // still open.
    f.close();
    edit(root);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QJsonDocument(root).toJson());
}

// Sets one key inside a top-level section. value() hands out a copy, so the changed section has to
// be stored back into the root; a section that was absent is created with just this key.
void setSection(QJsonObject &root, const char *section, const char *key, const QJsonValue &value)
{
    QJsonObject s = root.value(QLatin1String(section)).toObject();
    s[QLatin1String(key)] = value;
    root[QLatin1String(section)] = s;
}

// Replaces the contents completely: truncation matters when the new bytes are fewer than the old,
// as when a copy is cut to a third.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A file that cannot be opened reads as empty bytes, the same as a file that is empty.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A safetensors file of one tensor whose header claims the given shape.
QByteArray safetensorsClaiming(const QString &name, const QString &shape)
{
    // The offsets stay at 16 bytes, room for four floats, whatever shape is claimed, so the shape
    // alone carries the contradiction.
    QByteArray header = QStringLiteral(R"({"%1":{"dtype":"F32","shape":%2,"data_offsets":[0,16]}})")
                            .arg(name, shape)
                            .toUtf8();
    // Spaces after the closing brace are still valid JSON, and they bring the header to a multiple
    // of 8 bytes. The padding comes before the length is taken, because the length counts it.
    while (header.size() % 8)
        header += ' ';
    QByteArray out(8, '\0');
    const quint64 length = quint64(header.size());
    // The format begins with the header length as a little-endian 64-bit number; this copies the
    // machine's own byte order, so it relies on a little-endian host.
    std::memcpy(out.data(), &length, 8);
    return out + header + QByteArray(16, '\0');
}

// Opening a FIFO for reading waits until some process opens it for writing, and no test does. The
// old file goes first because mkfifo fails on a name that exists.
void replaceByFifo(const QString &path)
{
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

// Puts a symbolic link where the file was, so a check that follows links sees the target's type,
// here a character device.
void replaceByLink(const QString &path, const char *target)
{
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::link(QString::fromLatin1(target), path));
}

// One way to spoil a folder and the words the refusal must contain. Damage can come from the
// generator's arguments, from the callback run afterwards, or from either alone.
struct HostileCase
{
    const char *name;
    QStringList arguments;                       // for make_speech_model.py
    // May be empty, when the arguments already do the damage.
    std::function<void(const QString &)> damage; // applied to the folder afterwards
    const char *error;                           // a part of the description
    // False loads the encoder matrices as stored, so that a bad value must be found without the
    // quantising pass.
    bool quantize = true;
};

[[maybe_unused]] void PrintTo(const HostileCase &c, std::ostream *os) { *os << c.name; }

class HostileModelTest : public ::testing::TestWithParam<HostileCase>
{
};

// Makes a model, damages it, then expects three things of the failed load: an error naming the
// cause, no quantised copy in the folder, and a recogniser that still refuses audio. The last
// shows that a failed load does not leave it half usable.
TEST_P(HostileModelTest, IsRefusedWithAClearError)
{
    if (!numpyAvailable())
        GTEST_SKIP() << "python3-numpy is not installed";
    const HostileCase &c = GetParam();
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("model"));
    QString errors;
    ASSERT_TRUE(makeModel(folder, c.arguments, &errors)) << errors.toStdString();
    // Calling an empty std::function would throw, and rows that rely on the arguments alone leave
    // it empty.
    if (c.damage)
        c.damage(folder);
    NeuralSpeechRecognizer::Options options;
    options.threads = 2;
    options.load.quantizeEncoder = c.quantize;
    NeuralSpeechRecognizer recognizer(options);
    const auto error = recognizer.loadModels(folder);
    // Has to be an ASSERT, since the next check reads through the optional.
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->description.contains(QLatin1String(c.error)))
        << error->description.toStdString() << "\nlacks: " << c.error;
    // Asking TdtModel for the name keeps this check pointed at the right file if the name changes;
    // a literal would go on passing for a file that is no longer used.
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(TdtModel::quantizedFileName())))
        << "a refused model leaves no quantised copy";
    EXPECT_TRUE(recognizer.append(audio(0.5)).has_value()) << "an unloaded recogniser takes no audio";
}

// At namespace scope, the lambdas in the table can use these names without capturing them.
const QString kConfig = QStringLiteral("config.json");
const QString kWeights = QStringLiteral("model.safetensors");

// Rows run from absent or unreadable files through wrong tensors, impossible configuration numbers
// and broken weight files to values that are not finite and paths that are not regular files. A
// new row needs an error text specific enough that a refusal for another reason does not satisfy
// it.
INSTANTIATE_TEST_SUITE_P(
    Folders, HostileModelTest,
    ::testing::Values(
        HostileCase{"no_config", {}, [](const QString &f) { QFile::remove(QDir(f).filePath(kConfig)); }, "config.json"},
        HostileCase{"config_not_json", {}, [](const QString &f) { writeFile(QDir(f).filePath(kConfig), "{nope"); },
                    "not a JSON object"},
        HostileCase{"no_weights", {}, [](const QString &f) { QFile::remove(QDir(f).filePath(kWeights)); },
                    "model.safetensors"},
        HostileCase{"missing_tensor", {QStringLiteral("--omit"), QStringLiteral("encoder.layers.1.conv.depthwise_conv.weight")},
                    {}, "lacks the tensor encoder.layers.1.conv.depthwise_conv.weight"},
        HostileCase{"missing_lstm_layer", {QStringLiteral("--omit"), QStringLiteral("decoder.prediction.dec_rnn.lstm.1.Wx")},
                    {}, "lacks the tensor decoder.prediction.dec_rnn.lstm.1.Wx"},
        HostileCase{"wrong_shape", {QStringLiteral("--reshape"), QStringLiteral("joint.pred.weight=32,31")}, {},
                    "joint.pred.weight has the shape [32, 31] where its configuration needs [32, 32]"},
        HostileCase{"wrong_type", {QStringLiteral("--dtype"), QStringLiteral("decoder.prediction.embed.weight=I32")}, {},
                    "decoder.prediction.embed.weight is stored as I32"},
        HostileCase{"vocabulary_larger_than_the_joint",
                    {},
                    [](const QString &f) {
                        // The vocabulary sits two levels down, so the array and then its section
                        // are copied out, changed and stored back. The one added piece leaves
                        // joint.num_classes and the weights as they were, and the two counts
                        // disagree.
                        editConfig(f, [](QJsonObject &root) {
                            QJsonObject joint = root.value(QLatin1String("joint")).toObject();
                            QJsonArray v = joint.value(QLatin1String("vocabulary")).toArray();
                            v.append(QStringLiteral("extra"));
                            joint[QLatin1String("vocabulary")] = v;
                            root[QLatin1String("joint")] = joint;
                        });
                    },
                    "joint.num_classes does not match the vocabulary"},
        HostileCase{"overflowing_width",
                    {},
                    [](const QString &f) {
                        // 1e12 is far beyond a 32-bit integer, whose largest value is about 2.1e9.
                        editConfig(f, [](QJsonObject &r) { setSection(r, "encoder", "d_model", 1e12); });
                    },
                    "encoder.d_model"},
        HostileCase{"overflowing_layer_count",
                    {},
                    [](const QString &f) {
                        // This is 2 to the power 32, plus 1. Cut to 32 bits it would become 1, a
                        // believable layer count, so the range has to be checked before the number
                        // is narrowed.
                        editConfig(f, [](QJsonObject &r) { setSection(r, "encoder", "n_layers", 4294967297.0); });
                    },
                    "encoder.n_layers"},
        HostileCase{"heads_not_dividing_the_width",
                    {},
                    [](const QString &f) { editConfig(f, [](QJsonObject &r) { setSection(r, "encoder", "n_heads", 5); }); },
                    "encoder.n_heads"},
        HostileCase{"overflowing_tensor_shape",
                    {},
                    [](const QString &f) {
                        // Each dimension is 2 to the power 62. Their product wraps to 0 in 64
                        // bits, and so does one of them times 4 bytes, so unchecked arithmetic
                        // would find a size that fits the 16 bytes present.
                        writeFile(QDir(f).filePath(kWeights),
                                  safetensorsClaiming(QStringLiteral("joint.enc.weight"),
                                                      QStringLiteral("[4611686018427387904,4611686018427387904]")));
                    },
                    "could not be read"},
        HostileCase{"truncated_weights",
                    {},
                    [](const QString &f) {
                        // Keeping the first half leaves a file whose declared data runs past its
                        // end, or whose header is itself cut, depending on where the header ends.
                        const QString path = QDir(f).filePath(kWeights);
                        QFile file(path);
                        ASSERT_TRUE(file.resize(file.size() / 2));
                    },
                    "could not be read"},
        HostileCase{"nan_in_an_encoder_matrix",
                    {QStringLiteral("--nan"), QStringLiteral("encoder.layers.0.self_attn.linear_q.weight")}, {},
                    "encoder.layers.0.self_attn.linear_q.weight holds a value that is not a finite number"},
        HostileCase{"nan_in_an_encoder_matrix_kept_as_stored",
                    {QStringLiteral("--nan"), QStringLiteral("encoder.layers.1.feed_forward2.linear2.weight")}, {},
                    "encoder.layers.1.feed_forward2.linear2.weight holds a value that is not a finite number", false},
        HostileCase{"nan_in_the_lstm", {QStringLiteral("--nan"), QStringLiteral("decoder.prediction.dec_rnn.lstm.1.Wx")},
                    {}, "decoder.prediction.dec_rnn.lstm.1.Wx holds a value that is not a finite number"},
        // Special files: a FIFO would block the load for ever, a device
        // read without end.
        HostileCase{"config_a_fifo", {}, [](const QString &f) { replaceByFifo(QDir(f).filePath(kConfig)); },
                    "config.json is not a regular file"},
        HostileCase{"config_a_device", {}, [](const QString &f) { replaceByLink(QDir(f).filePath(kConfig), "/dev/zero"); },
                    "config.json is not a regular file"},
        HostileCase{"weights_a_fifo", {}, [](const QString &f) { replaceByFifo(QDir(f).filePath(kWeights)); },
                    "model.safetensors is not a regular file"},
        HostileCase{"weights_a_device", {}, [](const QString &f) { replaceByLink(QDir(f).filePath(kWeights), "/dev/zero"); },
                    "model.safetensors is not a regular file"},
        HostileCase{"nan_in_a_batch_norm", {QStringLiteral("--nan"), QStringLiteral("encoder.layers.1.conv.batch_norm.running_var")},
                    {}, "encoder.layers.1.conv.batch_norm.running_var holds a value that is not a finite number"}),
    [](const ::testing::TestParamInfo<HostileCase> &info) { return std::string(info.param.name); });

// Shows whether a file was replaced: one renamed into place has a new inode even when its bytes
// are identical, which comparing contents cannot reveal. Returns 0 when the path cannot be
// examined.
ino_t inodeOf(const QString &path)
{
    struct stat s{};
    return ::stat(QFile::encodeName(path).constData(), &s) == 0 ? s.st_ino : 0;
}

// Works on the quantised copy that a load leaves in the model folder. GoogleTest builds a new
// fixture object per test, so the folder starts without a copy and is deleted afterwards; tests
// share nothing on disk.
class QuantizedCopyTest : public ::testing::Test
{
protected:
    // Skipping or failing here keeps the test body from running, so the bodies can rely on a
    // complete model folder.
    void SetUp() override
    {
        if (!numpyAvailable())
            GTEST_SKIP() << "python3-numpy is not installed";
        m_folder = m_dir.filePath(QStringLiteral("model"));
        QString errors;
        ASSERT_TRUE(makeModel(m_folder, {}, &errors)) << errors.toStdString();
        m_copy = QDir(m_folder).filePath(TdtModel::quantizedFileName());
    }

    // Loads the folder into a new recogniser and transcribes fixed audio. As nothing survives in
    // memory between calls, the folder is the only link between them, and equal texts mean that
    // the copy a call found or made behaves like the one before.
    QString transcribeOnce()
    {
        NeuralSpeechRecognizer::Options options;
        options.threads = 2;
        NeuralSpeechRecognizer recognizer(options);
        const auto error = recognizer.loadModels(m_folder);
        // The streamed message is evaluated only when the check fails, which is exactly when the
        // optional holds an error to read.
        EXPECT_FALSE(error) << error->description.toStdString();
        // ASSERT macros return without a value and cannot be used in a function that returns a
        // QString, so the early exit is written out.
        if (error)
            return {};
        EXPECT_EQ(recognizer.model()->quantizedPath(), m_copy);
        // The default seed gives the same samples on each call, which makes the texts comparable.
        const auto t = recognizer.transcribe(audio(1.5));
        // If transcription returned an error instead, std::get would throw and GoogleTest would
        // report the test as failed.
        return std::get<SpeechTranscript>(t).text;
    }

    QTemporaryDir m_dir;
    QString m_folder, m_copy;
};

// The first call makes the copy and the second must take it as it is. Unchanged bytes alone would
// not prove that, since quantising the same weights again gives the same bytes; the inode does.
TEST_F(QuantizedCopyTest, IsWrittenOnceAndReused)
{
    const QString first = transcribeOnce();
    ASSERT_TRUE(QFileInfo::exists(m_copy));
    const ino_t inode = inodeOf(m_copy);
    const QByteArray bytes = readFile(m_copy);
    EXPECT_EQ(transcribeOnce(), first);
    EXPECT_EQ(inodeOf(m_copy), inode) << "the copy was written again";
    EXPECT_EQ(readFile(m_copy), bytes);
}

// Takes three copies that must not be used: one cut short, one with a bad value behind a good
// header, and one made from other weights. The first two must come back identical to the original,
// and the third must differ from it.
TEST_F(QuantizedCopyTest, IsMadeAgainWhenDamagedOrStale)
{
    const QString first = transcribeOnce();
    const QByteArray good = readFile(m_copy);

    // Cut short: the next load quantises again and gets the same result.
    writeFile(m_copy, good.left(good.size() / 3));
    // An equal text shows the damaged copy was not used; the bytes compared next show it was also
    // replaced on disk.
    EXPECT_EQ(transcribeOnce(), first);
    EXPECT_EQ(readFile(m_copy), good);

    // A scale that is not a number (the header intact): made again.
    QByteArray poisoned = good;
    const float nan = NAN;
    // Overwrites the last four bytes of the file. Calling data() gives this array its own storage,
    // so the original in good stays intact for the comparison below.
    std::memcpy(poisoned.data() + poisoned.size() - 4, &nan, 4);
    writeFile(m_copy, poisoned);
    EXPECT_EQ(transcribeOnce(), first);
    EXPECT_EQ(readFile(m_copy), good);

    // New weights under the copy: it belongs to the old ones.
    QString errors;
    // Another seed in the same folder changes the weights while the copy of the old ones stays
    // beside them.
    ASSERT_TRUE(makeModel(m_folder, {QStringLiteral("--seed"), QStringLiteral("9")}, &errors)) << errors.toStdString();
    QFile weights(QDir(m_folder).filePath(kWeights));
    // ReadWrite opens without truncating, and setFileTime needs an open file.
    ASSERT_TRUE(weights.open(QIODevice::ReadWrite));
    // A minute ahead makes the time differ for certain; a rewrite soon after the first could
    // otherwise fall on the same timestamp where the file system keeps coarse times.
    ASSERT_TRUE(weights.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    weights.close();
    // The text is ignored, because different weights may well transcribe differently; only the
    // copy's bytes matter here.
    transcribeOnce();
    EXPECT_NE(readFile(m_copy), good);
}

// Swaps two tensor names inside the weights file, restores its time, and expects a new copy. A
// match on size and time alone would accept the old one, whose matrices were quantised for the
// other arrangement.
TEST_F(QuantizedCopyTest, BelongsToTheHeaderOfItsSourceNotOnlyItsSizeAndTime)
{
    transcribeOnce();
    const QByteArray good = readFile(m_copy);
    // Two tensors trade places: the file keeps its size and is given its
    // time back, and only the header tells it from the one the copy is of.
    const QString path = QDir(m_folder).filePath(kWeights);
    // Has to be read before the file is rewritten, which would move it.
    const QDateTime time = QFileInfo(path).lastModified();
    QByteArray bytes = readFile(path);
    // The names differ in a single digit and are both 43 bytes long, so a swap keeps the header
    // length and the data offsets valid.
    const QByteArray a = "encoder.layers.0.conv.depthwise_conv.weight", b = "encoder.layers.1.conv.depthwise_conv.weight";
    // Both positions are found before either replacement: after the first one, the second name
    // would occur twice. Equal lengths keep the second position correct.
    const qsizetype at = bytes.indexOf(a), bt = bytes.indexOf(b);
    ASSERT_GE(at, 0);
    ASSERT_GE(bt, 0);
    bytes.replace(at, a.size(), b);
    bytes.replace(bt, b.size(), a);
    writeFile(path, bytes);
    QFile weights(path);
    ASSERT_TRUE(weights.open(QIODevice::ReadWrite));
    ASSERT_TRUE(weights.setFileTime(time, QFileDevice::FileModificationTime));
    weights.close();
    // Confirms that the file system stored the time exactly; a rounded one would let the test pass
    // because of the time and not the header.
    ASSERT_EQ(QFileInfo(path).lastModified(), time);
    transcribeOnce();
    EXPECT_NE(readFile(m_copy), good) << "the copy of the other weights was taken";
}

// With a FIFO where the copy belongs, a plain open for reading would hang the load. The load must
// instead finish with the same text and leave a regular file with the original bytes in its place.
TEST_F(QuantizedCopyTest, AFifoInItsPlaceIsNotWaitedFor)
{
    const QString first = transcribeOnce();
    const QByteArray good = readFile(m_copy);
    replaceByFifo(m_copy);
    EXPECT_EQ(transcribeOnce(), first);
    EXPECT_TRUE(QFileInfo(m_copy).isFile());
    EXPECT_EQ(readFile(m_copy), good);
}

TEST_F(QuantizedCopyTest, ReplacesACopyInAnEarlierLayout)
{
    const QString earlier = QDir(m_folder).filePath(QStringLiteral("encoder-q8g64.safetensors"));
    // The contents are filler; what counts is that a file by the earlier name exists before the
    // load.
    writeFile(earlier, QByteArray(4096, 'q'));
    transcribeOnce();
    EXPECT_TRUE(QFileInfo::exists(m_copy));
    EXPECT_FALSE(QFileInfo::exists(earlier)) << "the earlier copy was left on disk";
}

// A link where the copy goes, to a file outside the folder or to none: the
// copy is written in the folder itself, and what the link named is untouched.
TEST_F(QuantizedCopyTest, IsNeverWrittenThroughALink)
{
    const QString outside = m_dir.filePath(QStringLiteral("outside.bin"));
    const QString dangling = m_dir.filePath(QStringLiteral("not-yet.bin"));
    writeFile(outside, QByteArray("keep me"));
    for (const QString &target : {outside, dangling}) {
        // Removes the link's place holder from the last pass, which by then is a real copy. The
        // result is not checked, since on the first pass there is nothing to remove.
        QFile::remove(m_copy);
        // The first target exists and the second does not, so the two passes cover overwriting a
        // file through a link and creating one through it.
        ASSERT_TRUE(QFile::link(target, m_copy));
        transcribeOnce();
        const QFileInfo copy(m_copy);
        // Checked apart from isFile, which follows links and would also be true for a link to a
        // regular file.
        EXPECT_FALSE(copy.isSymLink()) << target.toStdString();
        EXPECT_TRUE(copy.isFile());
        EXPECT_EQ(readFile(outside), QByteArray("keep me"));
        EXPECT_FALSE(QFileInfo::exists(dangling)) << "written through a dangling link";
    }
}

// A load must succeed even if the copy cannot be stored, and transcribe as it did with one. The
// recogniser is set up here and not through transcribeOnce, because that helper expects a copy's
// path.
TEST_F(QuantizedCopyTest, IsHeldInMemoryWhenItCannotBeWritten)
{
    const QString written = transcribeOnce();
    ASSERT_TRUE(QFile::remove(m_copy));
    // A folder where the copy would go: it can be neither read nor written.
    ASSERT_TRUE(QDir().mkpath(m_copy));
    NeuralSpeechRecognizer::Options options;
    options.threads = 2;
    NeuralSpeechRecognizer recognizer(options);
    const auto error = recognizer.loadModels(m_folder);
    ASSERT_FALSE(error) << error->description.toStdString();
    // An empty path says that no file on disk backs the quantised encoder.
    EXPECT_TRUE(recognizer.model()->quantizedPath().isEmpty());
    EXPECT_EQ(std::get<SpeechTranscript>(recognizer.transcribe(audio(1.5))).text, written);
    EXPECT_TRUE(QFileInfo(m_copy).isDir());
}

// Follows one recogniser through its life: refusal before a load, whole and streamed transcription
// with equal results, reset, and then the limits on its input. The order matters, because the
// later steps reuse the same object and start from what the earlier ones left.
TEST(NeuralSpeechRecognizerTest, StreamsTheWholeUtteranceAndResets)
{
    if (!numpyAvailable())
        GTEST_SKIP() << "python3-numpy is not installed";
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("model"));
    QString errors;
    ASSERT_TRUE(makeModel(folder, {}, &errors)) << errors.toStdString();
    NeuralSpeechRecognizer::Options options;
    options.threads = 2;
    NeuralSpeechRecognizer recognizer(options);
    EXPECT_TRUE(recognizer.append(audio(0.2)).has_value()) << "audio before a model is refused";
    const auto error = recognizer.loadModels(folder);
    ASSERT_FALSE(error) << error->description.toStdString();

    // Two seconds are 32000 samples, so each half below is 16000.
    const std::vector<float> samples = audio(2.0, 11);
    const auto whole = recognizer.transcribe(samples);
    ASSERT_TRUE(std::holds_alternative<SpeechTranscript>(whole));
    const QString expected = std::get<SpeechTranscript>(whole).text;
    // Without some text, the equalities below would compare empty strings and prove little.
    ASSERT_FALSE(expected.isEmpty());

    const size_t half = samples.size() / 2;
    ASSERT_FALSE(recognizer.append(std::span(samples).first(half)));
    // Transcribes what has been appended so far without ending the utterance.
    ASSERT_FALSE(recognizer.processBufferedAudio());
    // Taken before the second half arrives; later text would replace it.
    const QString partial = recognizer.currentText();
    ASSERT_FALSE(recognizer.append(std::span(samples).subspan(half)));
    // The final text has to match the single pass over the whole audio, so text from the partial
    // pass must be neither kept nor repeated.
    const auto final = recognizer.finish();
    ASSERT_TRUE(std::holds_alternative<QString>(final));
    EXPECT_EQ(std::get<QString>(final), expected);
    EXPECT_EQ(recognizer.currentText(), expected);
    // The partial text must equal a separate transcription of the first half, which shows that the
    // middle step saw exactly the samples appended until then.
    EXPECT_EQ(partial, std::get<SpeechTranscript>(recognizer.transcribe(std::span(samples).first(half))).text);

    recognizer.reset();
    EXPECT_TRUE(recognizer.currentText().isEmpty());
    // Finishing with nothing buffered is a success with empty text, not an error.
    const auto empty = recognizer.finish();
    ASSERT_TRUE(std::holds_alternative<QString>(empty));
    EXPECT_TRUE(std::get<QString>(empty).isEmpty());

    // Under one hop, a single frame, which cannot be normalised: no text,
    // no failure.
    const auto tiny = recognizer.transcribe(std::span(samples).first(100));
    ASSERT_TRUE(std::holds_alternative<SpeechTranscript>(tiny));
    EXPECT_TRUE(std::get<SpeechTranscript>(tiny).text.isEmpty());

    std::vector<float> broken = audio(0.5);
    // One bad sample among 8000 is enough for the audio to be refused.
    broken[100] = NAN;
    EXPECT_TRUE(std::holds_alternative<SpeechRecognizerError>(recognizer.transcribe(broken)));

    // Past the longest pass: refused whole, and appending stops at the limit.
    const std::vector<float> silence(size_t(NeuralSpeechRecognizer::kMaxUtteranceSeconds) * 16000 + 1, 0.0f);
    EXPECT_TRUE(std::holds_alternative<SpeechRecognizerError>(recognizer.transcribe(silence)));
    // Clears the buffer, so the next append counts from zero and meets the limit exactly.
    recognizer.reset();
    EXPECT_FALSE(recognizer.append(std::span(silence).first(silence.size() - 1)));
    // The buffer is full now, and even a single sample more is refused.
    EXPECT_TRUE(recognizer.append(std::span(silence).first(1)).has_value());
}

} // namespace

namespace {

// A configuration that does not say whether the blocks' layers have biases
// loads either kind of weights, with the same result as when it says so.
TEST(TdtModelConfigTest, BiasesUnstatedAreTakenFromTheWeights)
{
    if (!numpyAvailable())
        GTEST_SKIP() << "python3-numpy is not installed";
    // The unbiased pass shows that missing bias tensors are not demanded, the biased one that
    // those present are used.
    for (const bool biased : {false, true}) {
        SCOPED_TRACE(biased ? "biased" : "unbiased");
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("model"));
        QString errors;
        ASSERT_TRUE(makeModel(folder, biased ? QStringList{QStringLiteral("--bias")} : QStringList{}, &errors))
            << errors.toStdString();
        // Starts from a new recogniser each time, so the second call reads the edited
        // configuration. Quantising is off, which keeps a copy from the first load out of the
        // second.
        auto transcribe = [&] {
            NeuralSpeechRecognizer::Options options;
            options.threads = 2;
            options.load.quantizeEncoder = false;
            NeuralSpeechRecognizer recognizer(options);
            const auto error = recognizer.loadModels(folder);
            EXPECT_FALSE(error) << error->description.toStdString();
            return error ? QString() : std::get<SpeechTranscript>(recognizer.transcribe(audio(1.2))).text;
        };
        // Transcribed before the key is removed, as the result to match.
        const QString stated = transcribe();
        ASSERT_FALSE(stated.isEmpty());
        // Removes the key itself; storing false would be a statement about biases, not the absence
        // of one.
        editConfig(folder, [](QJsonObject &root) {
            QJsonObject encoder = root.value(QLatin1String("encoder")).toObject();
            encoder.remove(QLatin1String("use_bias"));
            root[QLatin1String("encoder")] = encoder;
        });
        EXPECT_EQ(transcribe(), stated);
    }
}

// The published full-size model against the loader's tables: the model's
// own configuration (its vocabulary aside) read as the loader reads it, and
// the header of its weights as the conversion's module tree lays them out
// (conversion_layout.py), without the 2.5 GB of data.
TEST(TdtModelConfigTest, ThePublishedModelsConfigurationAndLayoutAreAccepted)
{
    QFile fixture(ReferenceProcess::scriptPath("published_v2_config.json"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QJsonObject root = QJsonDocument::fromJson(fixture.readAll()).object();
    QJsonArray pieces;
    for (int i = 0; i < 1024; ++i)
        pieces.append(QStringLiteral("p%1").arg(i));
    setSection(root, "joint", "vocabulary", pieces);
    const QByteArray json = QJsonDocument(root).toJson();
    const auto parsed = TdtModelConfig::fromJson(json);
    ASSERT_TRUE(std::holds_alternative<TdtModelConfig>(parsed)) << std::get<SpeechRecognizerError>(parsed).description.toStdString();
    const TdtModelConfig &c = std::get<TdtModelConfig>(parsed);
    EXPECT_EQ(c.layerCount, 24);
    EXPECT_EQ(c.modelWidth, 1024);
    EXPECT_EQ(c.headCount, 8);
    EXPECT_EQ(c.feedForwardWidth, 4096);
    EXPECT_EQ(c.subsamplingChannels, 256);
    EXPECT_EQ(c.convKernel, 9);
    EXPECT_FALSE(c.useBias);
    EXPECT_EQ(c.melCount, 128);
    EXPECT_EQ(c.hopLength, 160);
    EXPECT_EQ(c.windowLength, 400);
    EXPECT_EQ(c.predictionWidth, 640);
    EXPECT_EQ(c.predictionLayers, 2);
    EXPECT_EQ(c.jointWidth, 640);
    // The 1024 pieces and the blank.
    EXPECT_EQ(c.tokenOutputs(), 1025);
    // The 1025 token outputs and one for each of five durations.
    EXPECT_EQ(c.jointOutputs(), 1030);

    QTemporaryDir dir;
    // The script gets the same JSON text that the loader parsed, so the two layouts come from one
    // configuration.
    const QString configPath = dir.filePath(QStringLiteral("config.json")), headerPath = dir.filePath(QStringLiteral("header"));
    writeFile(configPath, json);
    QString errors;
    // The script writes the header to the given path and prints a JSON summary, which is read from
    // its output.
    const auto printed = ReferenceProcess::run(ReferenceProcess::python(),
                                               {ReferenceProcess::scriptPath("conversion_layout.py"), configPath, headerPath}, {}, &errors);
    ASSERT_TRUE(printed.has_value()) << errors.toStdString();
    const QJsonObject summary = QJsonDocument::fromJson(*printed).object();
    EXPECT_EQ(summary.value(QLatin1String("tensors")).toInt(), 697);
    QFile headerFile(headerPath);
    ASSERT_TRUE(headerFile.open(QIODevice::ReadOnly));
    const QByteArray header = headerFile.readAll();
    // The size passed is that of the complete file, header and data together, so offsets can be
    // checked against data that is not there. The byte count is read as a double because 2.5 GB
    // exceeds a 32-bit int; a double holds whole numbers exactly up to 2 to the power 53.
    const auto file = SafetensorsHeader::parse(reinterpret_cast<const uint8_t *>(header.constData()),
                                               uint64_t(header.size()) + uint64_t(summary.value(QLatin1String("data_bytes")).toDouble()));
    ASSERT_TRUE(std::holds_alternative<SafetensorsHeader>(file));
    auto tensors = std::get<SafetensorsHeader>(file).tensors;
    // Returns an error or nothing, and sees only names, types and shapes, never values.
    const auto accepted = TdtModel::checkLayout(c, tensors);
    EXPECT_FALSE(accepted) << accepted->description.toStdString();

    // A layout the loader does not share is named in the error.
    auto renamed = tensors;
    // Layers count from 0, so 23 is the last of 24; a loop over the layers that stopped early
    // would miss it.
    renamed.erase("encoder.layers.23.conv.batch_norm.running_var");
    const auto missing = TdtModel::checkLayout(c, renamed);
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->description.contains(QStringLiteral("encoder.layers.23.conv.batch_norm.running_var")));
    auto transposed = tensors;
    // The element count is the same in either order, so a check of the tensor's size alone would
    // accept it.
    transposed["joint.enc.weight"].shape = {1024, 640};
    EXPECT_TRUE(TdtModel::checkLayout(c, transposed));
}

} // namespace

namespace {

// A small configuration in the layout of the published ones, with every
// front-end setting left to its default.
QJsonObject smallConfig()
{
    // At 16000 samples a second, the window of 0.025 s is 400 samples and the stride of 0.01 s is
    // 160.
    QJsonObject pre{{QStringLiteral("sample_rate"), 16000}, {QStringLiteral("normalize"), QStringLiteral("per_feature")},
                    {QStringLiteral("window_size"), 0.025}, {QStringLiteral("window_stride"), 0.01},
                    {QStringLiteral("features"), 16}, {QStringLiteral("n_fft"), 512}};
    // Scaling has to be switched off explicitly, since leaving the key out is itself refused, as
    // the last case below shows. The 4 heads divide the width of 32.
    QJsonObject encoder{{QStringLiteral("feat_in"), 16}, {QStringLiteral("n_layers"), 2}, {QStringLiteral("d_model"), 32},
                        {QStringLiteral("n_heads"), 4}, {QStringLiteral("subsampling_conv_channels"), 8},
                        {QStringLiteral("xscaling"), false}};
    QJsonObject decoder{{QStringLiteral("prednet"), QJsonObject{{QStringLiteral("pred_hidden"), 32}, {QStringLiteral("pred_rnn_layers"), 1}}}};
    QJsonObject joint{{QStringLiteral("jointnet"), QJsonObject{{QStringLiteral("joint_hidden"), 32}}},
                      {QStringLiteral("vocabulary"), QJsonArray{QStringLiteral("a"), QStringLiteral("b")}}};
    return QJsonObject{{QStringLiteral("preprocessor"), pre}, {QStringLiteral("encoder"), encoder}, {QStringLiteral("decoder"), decoder},
                       {QStringLiteral("joint"), joint},
                       {QStringLiteral("model_defaults"), QJsonObject{{QStringLiteral("tdt_durations"), QJsonArray{0, 1, 2}}}}};
}

// Goes through text and back, so the cases meet the same parser as a file's contents would.
SpeechResult<TdtModelConfig> parsed(const QJsonObject &root)
{
    return TdtModelConfig::fromJson(QJsonDocument(root).toJson());
}

// A setting the front end does not compute is refused by name, whether
// stated or left to the training framework's default; what it computes
// loads stated as well as absent.
TEST(TdtModelConfigTest, SettingsTheRecogniserDoesNotComputeAreRefusedByName)
{
    // The unchanged base must load; otherwise a refusal below could come from the base and not
    // from the case's setting.
    ASSERT_TRUE(std::holds_alternative<TdtModelConfig>(parsed(smallConfig())));
    struct Case
    {
        const char *name;
        const char *section;
        const char *key;
        // Null and undefined differ: null stays in the file as a stated value, while undefined
        // takes the key out.
        QJsonValue value; // undefined: the key removed
        const char *error; // empty: loads
    };
    // The first rows state what the front end computes, or what does not matter to it, and load.
    // The others change one setting, and the error must contain its name. The log guard of 2 to
    // the power -24, about 6e-8, is accepted where 1e-5 is refused.
    const std::vector<Case> cases = {
        {"the implemented front end stated", "preprocessor", "window", QStringLiteral("hann"), ""},
        {"pre-emphasis stated", "preprocessor", "preemph", 0.97, ""},
        {"power spectrum stated", "preprocessor", "mag_power", 2.0, ""},
        {"log guard stated", "preprocessor", "log_zero_guard_value", std::ldexp(1.0, -24), ""},
        {"no upper limit", "preprocessor", "highfreq", QJsonValue(QJsonValue::Null), ""},
        {"dither, which inference leaves out", "preprocessor", "dither", 1e-5, ""},
        {"another window", "preprocessor", "window", QStringLiteral("hamming"), "preprocessor.window"},
        {"other pre-emphasis", "preprocessor", "preemph", 0.95, "preprocessor.preemph"},
        {"no pre-emphasis", "preprocessor", "preemph", QJsonValue(QJsonValue::Null), "preprocessor.preemph"},
        {"magnitude spectrum", "preprocessor", "mag_power", 1.0, "preprocessor.mag_power"},
        {"no logarithm", "preprocessor", "log", false, "preprocessor.log"},
        {"clamped logarithm", "preprocessor", "log_zero_guard_type", QStringLiteral("clamp"), "preprocessor.log_zero_guard_type"},
        {"another log guard", "preprocessor", "log_zero_guard_value", 1e-5, "preprocessor.log_zero_guard_value"},
        {"a named log guard", "preprocessor", "log_zero_guard_value", QStringLiteral("tiny"), "preprocessor.log_zero_guard_value"},
        {"unnormalised filters", "preprocessor", "mel_norm", QJsonValue(QJsonValue::Null), "preprocessor.mel_norm"},
        {"spliced frames", "preprocessor", "frame_splicing", 3, "preprocessor.frame_splicing"},
        {"a lower limit", "preprocessor", "lowfreq", 20, "preprocessor.lowfreq"},
        {"an upper limit", "preprocessor", "highfreq", 7600, "preprocessor.highfreq"},
        {"input scaling stated", "encoder", "xscaling", true, "xscaling"},
        {"input scaling by default", "encoder", "xscaling", QJsonValue(QJsonValue::Undefined), "xscaling"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh base for each case keeps one changed setting from reaching the next.
        QJsonObject root = smallConfig();
        QJsonObject section = root.value(QLatin1String(c.section)).toObject();
        if (c.value.isUndefined())
            section.remove(QLatin1String(c.key));
        else
            section[QLatin1String(c.key)] = c.value;
        root[QLatin1String(c.section)] = section;
        const auto result = parsed(root);
        if (*c.error == 0) {
            EXPECT_TRUE(std::holds_alternative<TdtModelConfig>(result))
                << std::get<SpeechRecognizerError>(result).description.toStdString();
            continue;
        }
        // An ASSERT, because std::get below would throw if the configuration had been accepted.
        ASSERT_TRUE(std::holds_alternative<SpeechRecognizerError>(result));
        EXPECT_TRUE(std::get<SpeechRecognizerError>(result).description.contains(QLatin1String(c.error)))
            << std::get<SpeechRecognizerError>(result).description.toStdString();
    }
}

} // namespace
