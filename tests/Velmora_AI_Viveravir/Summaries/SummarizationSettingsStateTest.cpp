/*
 * Checks the automatic-summary switch over a defaults file in a temporary folder. It is off by
 * default, survives reopening the file, and tells observers of a change before storing it. A
 * stored value of the wrong type reads as off, and the query made from the settings object may be
 * called after that object is gone.
 */
#include "Foundation/UserDefaults.h"
#include "Summaries/SummarizationSettingsState.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

class SummarizationSettingsStateTest : public TempDirTest
{
};

TEST_F(SummarizationSettingsStateTest, ManualByDefaultAndKeptAcrossRestarts)
{
    const QString file = tempFile(QStringLiteral("defaults.ini"));
    {
        UserDefaults defaults(file);
        SummarizationSettingsState settings(defaults);
        EXPECT_FALSE(settings.autoSummarize());
        bool seenBeforeWrite = false;
        // Runs inside the setter: the new value is already visible, while the missing stored
        // boolean shows that the write is still to come.
        QObject::connect(&settings, &SummarizationSettingsState::autoSummarizeChanged,
                         [&] { seenBeforeWrite = settings.autoSummarize() && !defaults.boolValue(QStringLiteral("summarization.autoSummarize")).ok(); });
        settings.setAutoSummarize(true);
        EXPECT_TRUE(seenBeforeWrite) << "observers hear of it before it is written";
    }
    UserDefaults defaults(file);
    SummarizationSettingsState restarted(defaults);
    EXPECT_TRUE(restarted.autoSummarize());
}

TEST_F(SummarizationSettingsStateTest, WrongTypeReadsFalseAndIsOverwritten)
{
    UserDefaults defaults(tempFile(QStringLiteral("defaults.ini")));
    defaults.setString(QStringLiteral("summarization.autoSummarize"), QStringLiteral("sometimes"));
    SummarizationSettingsState settings(defaults);
    EXPECT_FALSE(settings.autoSummarize());
    // False is what the setting already reads, yet it must still be written, so that a boolean
    // replaces the stray string.
    settings.setAutoSummarize(false);
    EXPECT_TRUE(defaults.boolValue(QStringLiteral("summarization.autoSummarize")).ok());
}

TEST_F(SummarizationSettingsStateTest, QueryAnswersFalseOnceTheSettingsAreGone)
{
    UserDefaults defaults(tempFile(QStringLiteral("defaults.ini")));
    auto settings = std::make_unique<SummarizationSettingsState>(defaults);
    const auto query = SummarizationSettingsState::autoSummarizeQuery(settings.get());
    EXPECT_FALSE(query());
    settings->setAutoSummarize(true);
    EXPECT_TRUE(query());
    settings.reset();
    EXPECT_FALSE(query());
}
