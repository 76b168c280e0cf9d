// A recording read back a block at a time, blocks resampled on several
// workers each on its own, is the same 16 kHz stream as the whole file
// resampled in one go: no sample lost, doubled or shifted at a block's edge.
#include "Recording/Audio/WAVReader.h"
#include "Recording/Audio/WAVWriter.h"
#include "Recording/State/SpeechBlockReader.h"
#include "Resampler.h"
#include "support/TempDir.h"

#include <QDir>

#include <cmath>
#include <random>

namespace {

class SpeechBlockReaderTest : public TempDirTest
{
protected:
    // Noise under a sweeping tone, so a shift of one sample shows.
    std::vector<std::int16_t> write(const QString &path, int rate, double seconds)
    {
        std::vector<std::int16_t> samples(std::size_t(rate * seconds));
        std::mt19937 random(3);
        std::uniform_real_distribution<float> noise(-0.05f, 0.05f);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const double t = double(i) / rate;
            samples[i] = WAVWriter::floatToInt16(float(0.5 * std::sin(2 * M_PI * (200 + 300 * t) * t)) + noise(random));
        }
        WAVWriter writer(path, rate);
        EXPECT_FALSE(writer.open());
        EXPECT_TRUE(writer.appendInt16(samples.data(), samples.size()));
        return samples; // not finalized: as a kill leaves it
    }
};

TEST_F(SpeechBlockReaderTest, BlocksJoinIntoTheWholeFileResampled)
{
    struct Case
    {
        int rate;
        double seconds;
        qint64 seekTo; // at 16 kHz
        int workers;
    };
    const Case cases[] = {
        {48000, 13.3, 0, 3},     {48000, 13.3, 0, 1},      {44100, 9.05, 0, 3},
        {44100, 9.05, 40000, 2}, {48000, 8.0, 64000, 3},   {16000, 9.5, 0, 2},
        {16000, 9.5, 17, 3},     {22050, 4.001, 0, 3},     {48000, 0.05, 0, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.seconds) + " s from " + std::to_string(c.seekTo) + ", "
                     + std::to_string(c.workers) + " workers");
        const QString path = tempFile(QStringLiteral("side-%1.wav").arg(c.rate));
        const std::vector<std::int16_t> samples = write(path, c.rate, c.seconds);
        // A resumed reading goes on with the stream read from the start.
        std::vector<float> mono;
        for (const std::int16_t sample : samples)
            mono.push_back(float(sample) / 32768.0f);
        SpeexAEC::Resampler whole(std::uint32_t(c.rate), SpeechBlockReader::speechRate);
        std::vector<float> expected = whole.process(mono);
        expected.erase(expected.begin(), expected.begin() + std::min<qint64>(c.seekTo, qint64(expected.size())));

        SpeechBlockReader reader(path, WAVStream::open(path), c.workers);
        ASSERT_TRUE(reader.isValid());
        ASSERT_TRUE(reader.seek(c.seekTo));
        std::vector<float> joined, block;
        int blocks = 0;
        for (reader.next(block); !block.empty(); reader.next(block), ++blocks) {
            EXPECT_LE(block.size(), std::size_t(SpeechBlockReader::speechRate * SpeechBlockReader::blockSeconds));
            joined.insert(joined.end(), block.begin(), block.end());
        }
        ASSERT_EQ(joined.size(), expected.size());
        double worst = 0;
        for (std::size_t i = 0; i < joined.size(); ++i)
            worst = std::max(worst, double(std::abs(joined[i] - expected[i])));
        EXPECT_LT(worst, 1e-5);
    }
}

} // namespace
