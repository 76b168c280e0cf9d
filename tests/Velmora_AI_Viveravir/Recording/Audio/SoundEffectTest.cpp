#include "support/FakeAudioBackend.h"
#include "Recording/Audio/SoundEffect.h"
#include "support/TempDir.h"

#include <QFile>

TEST(SoundEffectTest, RawValues)
{
    EXPECT_EQ(SoundEffects::rawValue(SoundEffect::introOpenLogo), QStringLiteral("intro-open-logo"));
    EXPECT_EQ(SoundEffects::fromRawValue(QStringLiteral("intro-open-logo")), SoundEffect::introOpenLogo);
    EXPECT_FALSE(SoundEffects::fromRawValue(QStringLiteral("intro-close-logo")));
}

TEST(SoundEffectTest, BundledSoundPlaysFromOneCachedPlayerAtEachVolume)
{
    ASSERT_TRUE(QFile::exists(QStringLiteral(":/Velmora/Resources/Sounds/intro-open-logo.wav")));
    FakeAudioBackend backend;
    SoundEffectPlayer player(backend);
    player.play(SoundEffect::introOpenLogo, 1.0f);
    player.play(SoundEffect::introOpenLogo, 0.25f); // restarts on the same player
    player.play(SoundEffect::introOpenLogo, 3.0f);
    EXPECT_EQ(backend.playbackStreamsOpened, 1);
    ASSERT_EQ(backend.played.size(), 3u);
    EXPECT_GT(backend.played[0].sampleCount, 10000u);
    EXPECT_FLOAT_EQ(backend.played[0].volume, 1.0f);
    EXPECT_FLOAT_EQ(backend.played[1].volume, 0.25f);
    EXPECT_FLOAT_EQ(backend.played[2].volume, 1.0f);
}

class SoundEffectFolderTest : public TempDirTest {};

TEST_F(SoundEffectFolderTest, MissingOrUnreadableSoundPlaysNothingAndIsTriedAgain)
{
    FakeAudioBackend backend;
    SoundEffectPlayer player(backend, tempPath());
    player.play(SoundEffect::introOpenLogo, 1.0f);
    writeFile(QStringLiteral("intro-open-logo.wav"), "not a sound");
    player.play(SoundEffect::introOpenLogo, 1.0f);
    EXPECT_TRUE(backend.played.empty());
    EXPECT_FALSE(player.hasPlayer(SoundEffect::introOpenLogo));
    QFile::remove(tempFile(QStringLiteral("intro-open-logo.wav")));
    QFile::copy(QStringLiteral(":/Velmora/Resources/Sounds/intro-open-logo.wav"), tempFile(QStringLiteral("intro-open-logo.wav")));
    player.play(SoundEffect::introOpenLogo, 0.5f);
    EXPECT_EQ(backend.played.size(), 1u);
}
