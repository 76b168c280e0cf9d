#include "Recording/Audio/WAVReader.h"
#include "Recording/Audio/WAVWriter.h"
#include "support/TempDir.h"

#include <csignal>
#include <cstring>
#include <sys/resource.h>

namespace {

std::uint32_t u32At(const QByteArray &b, int at)
{
    std::uint32_t v;
    std::memcpy(&v, b.constData() + at, 4);
    return v;
}

std::uint16_t u16At(const QByteArray &b, int at)
{
    std::uint16_t v;
    std::memcpy(&v, b.constData() + at, 2);
    return v;
}

class WAVWriterTest : public TempDirTest {};

} // namespace

TEST_F(WAVWriterTest, HeaderBytesForATableOfLengthsAndRates)
{
    struct Case { double rate; std::uint32_t frames; std::uint32_t rateField; };
    const Case cases[] = {
        {16000, 0, 16000}, {16000, 1, 16000}, {16000, 16000, 16000},
        {48000, 4800, 48000}, {15999.5, 10, 16000}, {44100.4, 3, 44100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.frames << " frames");
        const QString path = tempFile(QStringLiteral("h.wav"));
        WAVWriter w(path, c.rate);
        ASSERT_FALSE(w.open());
        std::vector<std::int16_t> samples(c.frames, 7);
        if (c.frames) {
            EXPECT_TRUE(w.appendInt16(samples.data(), samples.size()));
        }
        ASSERT_FALSE(w.finalize());
        const QByteArray b = readFile(path);
        ASSERT_EQ(b.size(), 44 + 2 * int(c.frames));
        EXPECT_EQ(b.left(4), "RIFF");
        EXPECT_EQ(u32At(b, 4), 2 * c.frames + 36);
        EXPECT_EQ(b.mid(8, 8), "WAVEfmt ");
        EXPECT_EQ(u32At(b, 16), 16u);
        EXPECT_EQ(u16At(b, 20), 1);
        EXPECT_EQ(u16At(b, 22), 1);
        EXPECT_EQ(u32At(b, 24), c.rateField);
        EXPECT_EQ(u32At(b, 28), c.rateField * 2);
        EXPECT_EQ(u16At(b, 32), 2);
        EXPECT_EQ(u16At(b, 34), 16);
        EXPECT_EQ(b.mid(36, 4), "data");
        EXPECT_EQ(u32At(b, 40), 2 * c.frames);
    }
}

TEST_F(WAVWriterTest, FloatSamplesFollowTheClippingRule)
{
    const QString path = tempFile(QStringLiteral("f.wav"));
    WAVWriter w(path, 16000);
    ASSERT_FALSE(w.open());
    const float in[] = {2.0f, 1.0f, 0.5f, 0.0f, -0.5f, -1.0f, -3.0f, std::nanf("")};
    EXPECT_TRUE(w.appendFloat(in, 8));
    ASSERT_FALSE(w.finalize());
    const auto c = WAVReader::read(path);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->samples, (std::vector<std::int16_t>{32767, 32767, 16383, 0, -16383, -32767, -32767, 0}));
    EXPECT_TRUE(c->headerFinalized);
}

TEST_F(WAVWriterTest, AppendsOutsideOpenChangeNothingAndFinalizeTwiceIsHarmless)
{
    const QString path = tempFile(QStringLiteral("o.wav"));
    writeFile(QStringLiteral("o.wav"), QByteArray(500, 'x')); // replaced by open
    WAVWriter w(path, 16000);
    const std::int16_t s[4] = {1, 2, 3, 4};
    EXPECT_FALSE(w.appendInt16(s, 4));
    EXPECT_EQ(w.bytesWritten(), 0u);
    ASSERT_FALSE(w.open());
    EXPECT_EQ(readFile(path).size(), 44);
    EXPECT_TRUE(w.appendInt16(s, 4));
    ASSERT_FALSE(w.finalize());
    EXPECT_FALSE(w.appendInt16(s, 4));
    EXPECT_FALSE(w.finalize());
    EXPECT_EQ(w.bytesWritten(), 8u);
    EXPECT_EQ(readFile(path).size(), 52);
}

TEST_F(WAVWriterTest, FileLeftWithoutFinalizeIsReadableUpToItsData)
{
    const QString path = tempFile(QStringLiteral("crash.wav"));
    {
        WAVWriter w(path, 48000);
        ASSERT_FALSE(w.open());
        std::vector<std::int16_t> s(1000);
        for (int i = 0; i < 1000; ++i)
            s[i] = std::int16_t(i - 500);
        EXPECT_TRUE(w.appendInt16(s.data(), s.size()));
    } // released without finalize, as after a crash
    const QByteArray b = readFile(path);
    EXPECT_EQ(u32At(b, 4), 36u);
    EXPECT_EQ(u32At(b, 40), 0u);
    const auto c = WAVReader::read(path);
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->headerFinalized);
    EXPECT_EQ(c->sampleRate, 48000u);
    ASSERT_EQ(c->samples.size(), 1000u);
    EXPECT_EQ(c->samples.front(), -500);
    EXPECT_EQ(c->samples.back(), 499);
}

TEST_F(WAVWriterTest, FailedWritesAreNotCountedAndAreReported)
{
    const QString path = tempFile(QStringLiteral("full.wav"));
    WAVWriter w(path, 16000);
    ASSERT_FALSE(w.open());
    // Let the file grow to 44 + 101 bytes only.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 44 + 101;
    setrlimit(RLIMIT_FSIZE, &small);
    std::vector<std::int16_t> s(100, 3);
    const bool first = w.appendInt16(s.data(), s.size());
    const bool second = w.appendInt16(s.data(), s.size());
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(w.lastWriteError());
    EXPECT_EQ(w.bytesWritten(), 100u); // whole samples only
    ASSERT_FALSE(w.finalize());
    const QByteArray b = readFile(path);
    EXPECT_EQ(b.size(), 144);
    EXPECT_EQ(u32At(b, 40), 100u);
    EXPECT_EQ(u32At(b, 4), 136u);
}

TEST_F(WAVWriterTest, OpenFailuresAreTypedErrors)
{
    WAVWriter missingFolder(tempFile(QStringLiteral("no/such/folder/me.wav")), 16000);
    const auto e1 = missingFolder.open();
    ASSERT_TRUE(e1);
    EXPECT_EQ(e1->code, ENOENT);
    EXPECT_FALSE(missingFolder.isOpen());
    for (double bad : {0.0, -5.0, std::nan(""), 1e12}) {
        WAVWriter w(tempFile(QStringLiteral("bad.wav")), bad);
        const auto e = w.open();
        ASSERT_TRUE(e) << bad;
        EXPECT_EQ(e->code, 0);
    }
}
