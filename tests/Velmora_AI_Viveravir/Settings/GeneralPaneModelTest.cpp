/*
 * Tests the general pane's model, which passes the summary mode on to SummarizationSettingsState,
 * puts the version text together from AppInfo, and hands the update check and the news screen to
 * callbacks. A change of mode is stored and tracked once, and the mode is then read back through a
 * second store on the same file.
 */
#include "Settings/GeneralPaneModel.h"

#include "Foundation/AppInfo.h"
#include "Foundation/UserDefaults.h"
#include "Summaries/SummarizationSettingsState.h"
#include "support/TempDir.h"

#include <QJsonObject>

class GeneralPaneModelTest : public TempDirTest
{
};

TEST_F(GeneralPaneModelTest, TheSummaryModeIsStoredAndReadBackAndReportedOnce)
{
    QList<QVariantMap> events;
    {
        UserDefaults defaults(tempFile(QStringLiteral("d.ini")));
        SummarizationSettingsState summarization(defaults);
        GeneralPaneModel::Dependencies deps;
        deps.summarization = &summarization;
        // A wrong event name fails inside the callback. The number of events and their properties
        // are checked after the model is gone.
        deps.track = [&](const QString &name, const QVariantMap &props) {
            EXPECT_EQ(name, QStringLiteral("Dranivo Summarization Mode Changed"));
            events.append(props);
        };
        GeneralPaneModel model(deps);
        EXPECT_FALSE(model.autoSummarize());
        EXPECT_EQ(model.modeExplanation(), QStringLiteral("Recordings keep their transcript; open a note and tap Summarize when you're ready."));
        model.setAutoSummarize(true);
        model.setAutoSummarize(true);
        EXPECT_EQ(model.modeExplanation(), QStringLiteral("Summaries generate on their own once a recording finishes."));
    }
    ASSERT_EQ(events.size(), 1) << "picking the shown mode again sends nothing";
    EXPECT_EQ(events[0], (QVariantMap{{QStringLiteral("mode"), QStringLiteral("automatic")}, {QStringLiteral("entry_point"), QStringLiteral("settings")}}));
    // The block above has ended the model, the state and the first store, so the mode can only
    // come from the file.
    UserDefaults reread(tempFile(QStringLiteral("d.ini")));
    EXPECT_TRUE(SummarizationSettingsState(reread).autoSummarize());
}

TEST_F(GeneralPaneModelTest, VersionText)
{
    // Each half is filled in on its own. A missing key, or a value that is not a string, such as
    // the number 14, becomes a question mark, so 14 with build 210 gives "? (210)". A null AppInfo
    // reads like an empty one.
    const struct
    {
        QJsonObject info;
        const char *text;
    } cases[] = {
        {{{QStringLiteral("CFBundleShortVersionString"), QStringLiteral("1.4")}, {QStringLiteral("CFBundleVersion"), QStringLiteral("210")}}, "1.4 (210)"},
        {{{QStringLiteral("CFBundleShortVersionString"), QStringLiteral("1.4")}}, "1.4 (?)"},
        {{{QStringLiteral("CFBundleShortVersionString"), 14}, {QStringLiteral("CFBundleVersion"), QStringLiteral("210")}}, "? (210)"},
        {{}, "? (?)"},
    };
    for (const auto &c : cases) {
        const AppInfo info(c.info, QProcessEnvironment());
        EXPECT_EQ(GeneralPaneModel::versionString(&info), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(GeneralPaneModel::versionString(nullptr), QStringLiteral("? (?)"));
}

TEST_F(GeneralPaneModelTest, TheUpdateCheckRunsOnlyWhenTheUpdaterCan)
{
    UserDefaults defaults(tempFile(QStringLiteral("d.ini")));
    SummarizationSettingsState summarization(defaults);
    bool can = false;
    int checks = 0, whatsNew = 0;
    GeneralPaneModel::Dependencies deps;
    deps.summarization = &summarization;
    deps.canCheckForUpdates = [&] { return can; };
    deps.checkForUpdates = [&] { ++checks; };
    deps.presentWhatsNew = [&] { ++whatsNew; };
    GeneralPaneModel model(deps);
    // The model asks canCheckForUpdates at each call and keeps no earlier answer: the same model
    // drops this check and runs the next one, once can is true.
    model.checkForUpdates();
    EXPECT_EQ(checks, 0);
    can = true;
    model.checkForUpdates();
    model.showWhatsNew();
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(whatsNew, 1);
}
