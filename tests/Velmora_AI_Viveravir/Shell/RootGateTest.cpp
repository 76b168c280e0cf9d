/*
 * Checks which screen the gate shows, whether the app is gated, and which side effects a change
 * sets off. A test flips flags in a World, calls inputsChanged() so that the gate looks again, and
 * compares the screen and the recorded reactions. settle() follows construction because the launch
 * decision is stored on a later turn of the event loop. The reactions list keeps call order, so
 * the comparisons check sequence as well as content.
 */
#include "Shell/RootGate.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {
// The defaults describe an onboarded user with permission and a speech model, but without the full
// set of models. The lambdas below hold this World's address, so it must outlive the gate and stay
// where it is.
struct World
{
    bool onboarded = true;
    bool canRecord = true;
    bool gated = false;
    bool modelsComplete = false;
    bool transcriptionReady = true;
    QStringList reactions;

    RootGate::Inputs inputs()
    {
        // Matched by position: the lambdas look alike, so only their order ties each flag to its
        // input. They read the flag when called, which lets a test change it after the gate is
        // built.
        return {[this] { return onboarded; }, [this] { return canRecord; }, [this] { return gated; },
                [this] { return modelsComplete; }, [this] { return transcriptionReady; }};
    }
    RootGate::Reactions reacts()
    {
        return {[this] { reactions << QStringLiteral("registerHotKey"); },
                [this] { reactions << QStringLiteral("unregisterHotKey"); },
                [this] { reactions << QStringLiteral("prewarm"); },
                [this] { reactions << QStringLiteral("applyDictation"); },
                [this](const QString &m, AppLog::Category, const QVariantMap &d) {
                    // A log entry without data is recorded as its message alone. One with data
                    // gets the can_record value appended, as in "permission state changed:true".
                    reactions << (d.isEmpty() ? m : m + QStringLiteral(":") + d.value(QStringLiteral("can_record")).toString());
                }};
    }
};

void settle() { QCoreApplication::processEvents(); }
} // namespace

TEST(RootGate, ScreenDecisionTable)
{
    using S = RootGate::Screen;
    // The rows show the precedence: missing onboarding wins over everything, then missing
    // permission, and only then do the models count. Row 2 has all its models and still shows
    // permissions.
    struct Case
    {
        bool onboarded, canRecord, gated, modelsComplete, transcriptionReady;
        S screen;
        bool appGated;
    } cases[] = {
        {false, true, false, true, true, S::onboarding, true},
        {false, false, true, false, false, S::onboarding, true},
        {true, false, false, true, true, S::permissions, true},
        // Background download: the transcription model alone opens the main view.
        {true, true, false, false, true, S::main, false},
        {true, true, false, false, false, S::modelDownload, true},
        // Gated download: both models.
        {true, true, true, false, true, S::modelDownload, true},
        {true, true, true, true, true, S::main, false},
    };
    for (const Case &c : cases) {
        // Aggregate initialisation follows World's declaration order, so a field added or moved
        // there must be matched here.
        World w{c.onboarded, c.canRecord, c.gated, c.modelsComplete, c.transcriptionReady, {}};
        RootGate gate(w.inputs(), w.reacts());
        settle();
        // The pointer difference prints the zero-based row, which tells a failing case apart from
        // the others.
        EXPECT_EQ(gate.screen(), c.screen) << int(&c - cases);
        EXPECT_EQ(gate.isAppGated(), c.appGated) << int(&c - cases);
        EXPECT_TRUE(w.reactions.isEmpty()) << "no change handler runs for the first values";
    }
}

// In the gated mode a summary model that cannot arrive (offline) must not
// keep the user from recording: once the speech model is there the download
// screen lets them go on; before that it cannot.
TEST(RootGate, GatedDownloadLetsTheUserGoOnWithTheSpeechModelAlone)
{
    World w;
    w.gated = true;
    w.transcriptionReady = false;
    RootGate gate(w.inputs(), w.reacts());
    settle();
    ASSERT_EQ(gate.screen(), RootGate::Screen::modelDownload);
    // This early request is not remembered: when the speech model arrives below, the download
    // screen stays until the user asks again.
    gate.continueWithoutSummaryModel();
    EXPECT_EQ(gate.screen(), RootGate::Screen::modelDownload) << "no speech model yet";

    // modelsComplete stays false, so in gated mode the speech model alone does not change the
    // screen; it only makes the next request succeed.
    w.transcriptionReady = true;
    gate.inputsChanged();
    EXPECT_EQ(gate.screen(), RootGate::Screen::modelDownload);
    gate.continueWithoutSummaryModel();
    EXPECT_EQ(gate.screen(), RootGate::Screen::main);
    EXPECT_FALSE(gate.isAppGated());
}

TEST(RootGate, LaunchGateIsDecidedOnceAndLostPermissionBringsItBack)
{
    World w;
    w.canRecord = false;
    RootGate gate(w.inputs(), w.reacts());
    EXPECT_FALSE(gate.insideLaunchGate().has_value()) << "stored on a later turn";
    settle();
    ASSERT_EQ(gate.insideLaunchGate(), std::optional<bool>(true));
    EXPECT_EQ(gate.screen(), RootGate::Screen::permissions);

    // Granting late keeps the screen until the user continues.
    w.canRecord = true;
    gate.inputsChanged();
    EXPECT_EQ(gate.screen(), RootGate::Screen::permissions);
    gate.continuePastPermissions();
    EXPECT_EQ(gate.screen(), RootGate::Screen::main);

    // Having continued past the screen once does not exempt the user: losing the permission
    // afterwards shows it again.
    w.canRecord = false;
    gate.inputsChanged();
    EXPECT_EQ(gate.screen(), RootGate::Screen::permissions);
    EXPECT_EQ(w.reactions, (QStringList{QStringLiteral("permission state changed:true"), QStringLiteral("permission state changed:false")}));
    // Continue is allowed without the permission.
    gate.continuePastPermissions();
    EXPECT_EQ(gate.screen(), RootGate::Screen::main);
}

TEST(RootGate, ChangeHandlersForOnboardingAndModels)
{
    World w;
    w.onboarded = false;
    w.transcriptionReady = false;
    RootGate gate(w.inputs(), w.reacts());
    settle();

    w.onboarded = true;
    gate.inputsChanged();
    settle();
    EXPECT_EQ(gate.screen(), RootGate::Screen::modelDownload);
    w.onboarded = false;
    gate.inputsChanged();
    w.onboarded = true;
    gate.inputsChanged();
    // Completing onboarding logs and registers, while undoing it only unregisters. True, false,
    // true therefore gives 2 + 1 + 2 = 5 entries.
    EXPECT_EQ(w.reactions, (QStringList{QStringLiteral("onboarding completed"), QStringLiteral("registerHotKey"), QStringLiteral("unregisterHotKey"),
                                        QStringLiteral("onboarding completed"), QStringLiteral("registerHotKey")}));

    w.reactions.clear();
    w.transcriptionReady = true;
    w.modelsComplete = true;
    gate.inputsChanged();
    EXPECT_EQ(gate.screen(), RootGate::Screen::main) << "replaces the download screen without any action";
    // The cleared gate is logged before the pre-warm and dictation steps. The reset below runs the
    // same two steps without that log entry.
    EXPECT_EQ(w.reactions, (QStringList{QStringLiteral("model download gate cleared"), QStringLiteral("prewarm"), QStringLiteral("applyDictation")}));

    // A model reset brings the download screen back; the pre-warm rule runs either way.
    w.reactions.clear();
    w.modelsComplete = false;
    w.transcriptionReady = false;
    gate.inputsChanged();
    EXPECT_EQ(gate.screen(), RootGate::Screen::modelDownload);
    EXPECT_EQ(w.reactions, (QStringList{QStringLiteral("prewarm"), QStringLiteral("applyDictation")}));
}
