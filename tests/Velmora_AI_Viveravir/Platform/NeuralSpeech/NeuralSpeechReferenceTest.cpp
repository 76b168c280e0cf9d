// The recogniser stage by stage against the NumPy reference of the same
// model, on small generated models, for every kernel set this processor
// runs, with the encoder as stored and quantised to 8 bits.
#include "Platform/NeuralSpeech/ConformerEncoder.h"
#include "Platform/NeuralSpeech/NeuralSpeechRecognizer.h"
#include "Platform/NeuralSpeech/TdtDecoder.h"
#include "SpeechModelFixture.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace SpeechModelFixture;

// Holds the recogniser's intermediate values, decoded steps, text and word times against a NumPy
// run over the same generated model and audio. The fixture prepares both inputs, then the test
// loads the model twice, with the encoder as stored and quantised, and hands each load with its
// own reference run to one shared comparison. That comparison puts one kernel set after another on
// the same loaded model, so the stages built inside its loop must come after the switch. Single
// stages start from reference values, while the whole encoder and the transcript run end to end. A
// separate test checks that position encodings kept by a longer pass leave a shorter one
// unchanged.
struct ModelCase
{
    const char *name;
    QStringList arguments;
};

// GoogleTest finds this by argument-dependent lookup when it describes a parameter; without it the
// struct would be printed as raw bytes, pointers included.
[[maybe_unused]] void PrintTo(const ModelCase &c, std::ostream *os) { *os << c.name; }

// Goes to the reference script as one string and is split again in compareStages, so both sides
// step through the same pieces in the same order.
const QString kPredictionTokens = QStringLiteral("3,7,1,0");

class NeuralSpeechReferenceTest : public ::testing::TestWithParam<ModelCase>
{
protected:
    // A skip or a failed assertion in here also keeps the test body from running, so the body can
    // rely on the model and the audio file being there.
    void SetUp() override
    {
        if (!numpyAvailable())
            GTEST_SKIP() << "python3-numpy is not installed";
        ASSERT_TRUE(m_dir.isValid());
        QString errors;
        m_model = m_dir.filePath(QStringLiteral("model"));
        ASSERT_TRUE(makeModel(m_model, GetParam().arguments, &errors)) << errors.toStdString();
        m_audio = audio(2.3);
        m_audioPath = m_dir.filePath(QStringLiteral("audio.f32"));
        // The same floats stay in memory for the recogniser and go to a file for the reference, so
        // neither side starts from rounded samples.
        ASSERT_TRUE(writeFloats(m_audioPath, m_audio));
    }

    // Checks every stage of a loaded recogniser against a reference run.
    void compareStages(NeuralSpeechRecognizer &recognizer, const Reference &ref, const char *label)
    {
        const auto model = recognizer.model();
        const TdtModelConfig &c = model->config();
        for (const MatrixKernels *kernels : MatrixKernels::available()) {
            SCOPED_TRACE(std::string(label) + " with the " + kernels->name + " kernels");
            // The recogniser holds this same model, so the transcription at the end of the loop
            // runs on the chosen kernels too.
            model->setKernels(*kernels);

            const MelFrontend frontend(c);
            const FrameMatrix mel = frontend.compute(m_audio);
            // Fatal, because the row count shapes refMel below, whose values are then replaced
            // whole by the reference's.
            ASSERT_EQ(mel.rows, ref.result.value(QLatin1String("frames")).toInt());
            EXPECT_LT(relativeError(mel.values, ref.mel), 1e-4) << "filterbank features";

            // Each encoder stage from the reference's own input, so an error
            // shows where it arises.
            const ConformerEncoder encoder(model);
            FrameMatrix refMel(mel.rows, mel.cols);
            refMel.values = ref.mel;
            const FrameMatrix subsampled = encoder.subsample(refMel);
            // Fatal for the same reason: these rows shape both the block's input and the joint's.
            ASSERT_EQ(subsampled.rows, ref.result.value(QLatin1String("encoded")).toInt());
            EXPECT_LT(relativeError(subsampled.values, ref.subsampled), 1e-4) << "subsampling";

            FrameMatrix block(subsampled.rows, subsampled.cols);
            block.values = ref.subsampled;
            // Works in place: the matrix goes in as the reference's subsampled frames and comes
            // out as the first block's output.
            encoder.runBlock(0, block, ConformerEncoder::relativePositions(block.rows, c.modelWidth));
            EXPECT_LT(relativeError(block.values, ref.block0), 1e-4) << "first conformer block";

            // Starts from the features computed above and runs through all the layers, so
            // differences add up; hence a bound ten times that of a single encoder stage.
            const FrameMatrix encoded = encoder.encode(mel);
            EXPECT_LT(relativeError(encoded.values, ref.encoder), 1e-3) << "whole encoder";

            // The network carries state from step to step, so the order counts: the blank first,
            // then 3, 7, 1 and 0, which lays five outputs end to end for one comparison.
            TdtPrediction prediction(model);
            std::vector<float> outputs = prediction.step(c.blankToken());
            for (const QString &t : kPredictionTokens.split(QLatin1Char(','))) {
                const auto &o = prediction.step(t.toInt());
                outputs.insert(outputs.end(), o.begin(), o.end());
            }
            EXPECT_LT(relativeError(outputs, ref.prediction), 1e-5) << "prediction network";

            FrameMatrix refEncoded(subsampled.rows, c.modelWidth);
            refEncoded.values = ref.encoder;
            TdtJointScorer scorer(model, refEncoded);
            const float *scores = scorer.scores(0);
            // The scores come as a bare pointer, so the length has to be taken from the
            // configuration.
            EXPECT_LT(relativeError(std::vector<float>(scores, scores + c.jointOutputs()), ref.joint0), 1e-5) << "joint";

            const auto transcript = recognizer.transcribe(m_audio);
            ASSERT_TRUE(std::holds_alternative<SpeechTranscript>(transcript));
            const SpeechTranscript &t = std::get<SpeechTranscript>(transcript);
            const QJsonArray tokens = ref.result.value(QLatin1String("tokens")).toArray();
            const QJsonArray frames = ref.result.value(QLatin1String("steps")).toArray();
            const QJsonArray durations = ref.result.value(QLatin1String("durations")).toArray();
            std::vector<TdtStep> expected;
            // Entry i of the three arrays describes one decoding step: its piece, its frame and
            // its duration. They are whole numbers and are compared without tolerance.
            for (qsizetype i = 0; i < tokens.size(); ++i)
                expected.push_back({tokens[i].toInt(), frames[i].toInt(), durations[i].toInt()});
            // An empty expectation would match an empty transcript and prove nothing about the
            // decoder.
            ASSERT_FALSE(expected.empty()) << "the generated model should say something";
            EXPECT_EQ(t.steps, expected) << "decoded pieces";
            EXPECT_EQ(t.text, ref.result.value(QLatin1String("text")).toString());
            const QJsonArray words = ref.result.value(QLatin1String("words")).toArray();
            // Fatal, since the loop indexes the reference's words by the transcript's count.
            ASSERT_EQ(t.words.size(), size_t(words.size()));
            for (size_t i = 0; i < t.words.size(); ++i) {
                const QJsonObject w = words[qsizetype(i)].toObject();
                EXPECT_EQ(t.words[i].text, w.value(QLatin1String("text")).toString());
                EXPECT_NEAR(t.words[i].start, w.value(QLatin1String("start")).toDouble(), 1e-9);
                EXPECT_NEAR(t.words[i].end, w.value(QLatin1String("end")).toDouble(), 1e-9);
            }
        }
    }

    // Holds the model, the audio and the reference output, and removes them with the fixture,
    // after the recognisers local to the test body are gone.
    QTemporaryDir m_dir;
    QString m_model, m_audioPath;
    std::vector<float> m_audio;
};

TEST_P(NeuralSpeechReferenceTest, EveryStageMatchesTheNumPyReference)
{
    QString errors;
    const auto floatRef = runReference(m_model, m_audioPath, m_dir.filePath(QStringLiteral("ref")),
                                       {QStringLiteral("--pred-tokens"), kPredictionTokens}, errors);
    ASSERT_TRUE(floatRef) << errors.toStdString();

    NeuralSpeechRecognizer::Options asStored;
    asStored.threads = 3;
    asStored.load.quantizeEncoder = false;
    NeuralSpeechRecognizer plain(asStored);
    const auto plainError = plain.loadModels(m_model);
    ASSERT_FALSE(plainError) << plainError->description.toStdString();
    // An empty path shows that no 8-bit copy is in use, so this half really measures the stored
    // weights.
    EXPECT_TRUE(plain.model()->quantizedPath().isEmpty());
    compareStages(plain, *floatRef, "encoder as stored");

    // The quantised encoder against the reference run on the same 8-bit weights.
    NeuralSpeechRecognizer::Options quantized;
    quantized.threads = 3;
    // Leaves quantizeEncoder at its default, which the path check below shows to be on.
    NeuralSpeechRecognizer eightBit(quantized);
    const auto eightBitError = eightBit.loadModels(m_model);
    ASSERT_FALSE(eightBitError) << eightBitError->description.toStdString();
    const QString copy = eightBit.model()->quantizedPath();
    ASSERT_EQ(copy, QDir(m_model).filePath(TdtModel::quantizedFileName()));
    // Has to follow the load, which supplies the path of the 8-bit copy. With the rounding of the
    // weights present on both sides, the same error bounds apply as for the stored encoder.
    const auto quantizedRef = runReference(m_model, m_audioPath, m_dir.filePath(QStringLiteral("ref-q8")),
                                           {QStringLiteral("--pred-tokens"), kPredictionTokens,
                                            QStringLiteral("--quantized"), copy},
                                           errors);
    ASSERT_TRUE(quantizedRef) << errors.toStdString();
    compareStages(eightBit, *quantizedRef, "8-bit encoder");
}

// The projected position encodings are kept from the longest pass (made for
// a rounded-up length): a shorter pass reads the middle of them and must
// come out exactly as the blocks make it from encodings of its own length.
TEST(ConformerEncoderTest, APassReadingKeptEncodingsEncodesAsOnItsOwn)
{
    if (!numpyAvailable())
        GTEST_SKIP() << "python3-numpy is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("model"));
    QString errors;
    ASSERT_TRUE(makeModel(folder, {}, &errors)) << errors.toStdString();
    auto loaded = TdtModel::load(folder, TdtModel::makePool(3));
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<TdtModel>>(loaded));
    const auto model = std::get<std::shared_ptr<TdtModel>>(loaded);
    const TdtModelConfig &c = model->config();
    const MelFrontend frontend(c);
    const FrameMatrix shortMel = frontend.compute(audio(1.1)), longMel = frontend.compute(audio(2.3, 9));
    const ConformerEncoder encoder(model);
    // The longer pass must come first: it leaves behind the encodings that the shorter one is to
    // read.
    const FrameMatrix longer = encoder.encode(longMel);
    ASSERT_TRUE(model->projectedPositions());
    EXPECT_GE(model->projectedPositions()->frames, longer.rows);

    // Builds the expected result by hand, passing every block encodings made for exactly this
    // length instead of going through encode.
    FrameMatrix alone = encoder.subsample(shortMel);
    const FrameMatrix positions = ConformerEncoder::relativePositions(alone.rows, c.modelWidth);
    for (int i = 0; i < c.layerCount; ++i)
        encoder.runBlock(i, alone, positions);
    const FrameMatrix after = encoder.encode(shortMel);
    // Strictly longer, or the short pass would read the kept encodings whole and the case of
    // reading their middle would go untested.
    ASSERT_GT(model->projectedPositions()->frames, after.rows) << "the kept encodings are longer";
    // Exact equality, with no tolerance: both ways run on the same model and kernels, so reading
    // from the middle may not change a single value.
    EXPECT_EQ(after.values, alone.values);
}

// The case names become part of the test names, where GoogleTest takes only letters, digits and
// underscores and wants each one unique. The first case passes no arguments and so runs on the
// generator's defaults.
INSTANTIATE_TEST_SUITE_P(
    Layouts, NeuralSpeechReferenceTest,
    ::testing::Values(
        ModelCase{"unbiased", {}},
        ModelCase{"biases_and_half_precision",
                  {QStringLiteral("--bias"), QStringLiteral("--seed"), QStringLiteral("2"), QStringLiteral("--dtype"),
                   QStringLiteral("encoder.layers.0.feed_forward1.linear1.weight=F16"), QStringLiteral("--dtype"),
                   QStringLiteral("decoder.prediction.dec_rnn.lstm.0.Wh=F16"), QStringLiteral("--kernel"),
                   QStringLiteral("5"),
                   // Widths off the quantisation group and the 16-row tiles:
                   // some matrices stay as stored, tiles end short.
                   QStringLiteral("--d-model"), QStringLiteral("56"), QStringLiteral("--channels"),
                   QStringLiteral("12")}},
        ModelCase{"v3_vocabulary_three_layers",
                  {QStringLiteral("--vocab"), QStringLiteral("8192"), QStringLiteral("--layers"), QStringLiteral("3"),
                   QStringLiteral("--heads"), QStringLiteral("2"), QStringLiteral("--seed"), QStringLiteral("3")}}),
    [](const ::testing::TestParamInfo<ModelCase> &info) { return std::string(info.param.name); });

} // namespace
