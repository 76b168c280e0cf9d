/*
 * Exercises the card that shares dictation figures as text and as a picture. Figures are set
 * first; preparing a picture or sharing then reports an event, and sharing also copies the text.
 * Saving takes two steps, preparing the picture and then writing it to a chosen file, and the
 * outcome is left in a notice. The fixture records events and copied texts in lists, and file
 * output goes to a temporary directory.
 */
#include "Settings/VellixShareCardModel.h"

#include "support/TempDir.h"

#include <QFile>
#include <QImage>

class VellixShareCardModelTest : public TempDirTest
{
protected:
    // The callbacks hold the fixture's address, so a card must not outlive its test. Each event is
    // flattened to its name, method, total words and average speed, separated by spaces.
    VellixShareCardModel make()
    {
        return VellixShareCardModel({[this](const QString &name, const QVariantMap &props) { events << (name + QStringLiteral(" ") + props.value(QStringLiteral("method")).toString() + QStringLiteral(" ") + props.value(QStringLiteral("total_words")).toString() + QStringLiteral(" ") + props.value(QStringLiteral("average_wpm")).toString()); },
                                     [this](const QString &text) { copied << text; },
                                     QStringLiteral("https://velmora.ai/ai-viveravir"), tempPath()});
    }
    QImage picture() const
    {
        // The width of 760 is read back from the saved file to show that this picture was written.
        QImage image(760, 900, QImage::Format_ARGB32);
        image.fill(QColor(11, 11, 13));
        return image;
    }
    QStringList events;
    QStringList copied;
};

// The unit shrinks to one letter with no conversion, so "89 sec" becomes "89s" and not minutes.
// Text without a number and unit, such as "soon", passes through unchanged.
TEST_F(VellixShareCardModelTest, CompactedSavedTimesAndTheShareText)
{
    const struct
    {
        const char *in;
        const char *out;
    } cases[] = {{"45 sec", "45s"}, {"89 sec", "89s"}, {"12 min", "12m"}, {"1.5 hr", "1.5h"}, {"soon", "soon"}};
    for (const auto &c : cases)
        EXPECT_EQ(VellixShareCardModel::compact(QString::fromLatin1(c.in)), QString::fromLatin1(c.out));

    auto card = make();
    card.setFigures(0, 0, QStringLiteral("0 seconds"), QStringLiteral("0 sec"));
    EXPECT_EQ(card.shareText(),
              QStringLiteral("I dictate at 0 WPM with Vellix on Velmora AI Viveravir \u2014 0 words and 0 seconds saved so far. "
              "Turn your voice into clean text on-device. Download Velmora AI Viveravir: https://velmora.ai/ai-viveravir"));
    EXPECT_TRUE(card.proposedFileUrl().toLocalFile().endsWith(QStringLiteral("/vellix-stats.png")));
}

TEST_F(VellixShareCardModelTest, SaveWritesThePngAndTellsOfAFailedWrite)
{
    auto card = make();
    // Speed comes first and the word total second, while the recorded event lists them the other
    // way round: "12034 142".
    card.setFigures(142, 12034, QStringLiteral("3.1 hours"), QStringLiteral("3.1 hr"));
    EXPECT_FALSE(card.preparePicture(QImage())) << "no picture, nothing to save";
    EXPECT_TRUE(events.isEmpty());

    // The event belongs to this step, so it is reported even if no file is written later.
    ASSERT_TRUE(card.preparePicture(picture()));
    EXPECT_EQ(events, QStringList{QStringLiteral("Dranivo Dictation Stats Shared save_png 12034 142")}) << "sent before the file is chosen";
    const QString target = tempFile(QStringLiteral("stats.png"));
    ASSERT_TRUE(card.writePicture(QUrl::fromLocalFile(target)));
    const QImage back(target);
    EXPECT_EQ(back.width(), 760);
    EXPECT_FALSE(card.noticeIsError());

    // The parent folders don't exist, so the write fails. The notice names just the file,
    // "stats.png", without its path.
    EXPECT_FALSE(card.writePicture(QUrl::fromLocalFile(tempFile(QStringLiteral("no/such/folder/stats.png")))));
    EXPECT_TRUE(card.noticeIsError());
    EXPECT_TRUE(card.notice().startsWith(QStringLiteral("Couldn't save the picture to \"stats.png\""))) << qPrintable(card.notice());
}

TEST_F(VellixShareCardModelTest, EachShareCopiesTheTextAndReportsOnce)
{
    auto card = make();
    card.setFigures(90, 500, QStringLiteral("6 minutes"), QStringLiteral("6 min"));
    // A null picture stops the share before anything is copied.
    EXPECT_FALSE(card.share(QImage()));
    EXPECT_TRUE(copied.isEmpty());
    EXPECT_TRUE(card.share(picture()));
    // A repeated share is not merged with the first: two calls give two copies and two events.
    EXPECT_TRUE(card.share(picture()));
    ASSERT_EQ(copied.size(), 2);
    EXPECT_TRUE(copied[0].startsWith(QStringLiteral("I dictate at 90 WPM")));
    EXPECT_EQ(events.size(), 2);
    EXPECT_EQ(events[0], QStringLiteral("Dranivo Dictation Stats Shared share_sheet 500 90"));
}
