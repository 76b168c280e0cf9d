/*
 * Wires up the whole application in a temporary directory and checks that the tray's header and
 * icon follow the detection record. The test changes that record directly and reads the menu back,
 * first without a turn of the event loop, then through the rebuild signal, and finally with a
 * recording on top.
 */
#include "Tray/StatusItemController.h"
#include "MeetingDetection/MeetingDetectionState.h"
#include "Velmora_AI_Viveravir/Shell/AppHarness.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class TrayDetectionTest : public TempDirTest
{
};

// The tray menu's first line as the wired application shows it: it follows
// the detection record, not only the recording.
TEST_F(TrayDetectionTest, TheHeaderFollowsDetection)
{
    AppHarness h(tempPath());
    h.installModels();
    VelmoraViveravirApp app(h.environment());
    ASSERT_TRUE(h.detection);
    // Put in place before wireUpControllers(), so the controllers are connected to this record.
    // The reference below points into it, so the record must not be replaced later in the test.
    h.detection->state = std::make_unique<MeetingDetectionState>(h.defaults, [&] { return h.now; }, true);
    MeetingDetectionState &detection = *h.detection->state;
    app.wireUpControllers();
    StatusItemController &item = app.statusItemController();

    // Gives an empty string both for an empty menu and for one whose first entry is not a header,
    // which is how the table expresses "no header".
    const auto header = [&] {
        const QList<StatusMenu::Entry> entries = item.menuEntries();
        return !entries.isEmpty() && entries.front().kind == StatusMenu::EntryKind::header ? entries.front().title : QString();
    };
    struct Case
    {
        const char *what;
        bool enabled;
        bool paused;
        QString header; // empty: no header line at all
        StatusMenu::IconState icon;
    };
    const Case cases[] = {
        {"on and watching", true, false, QString(), StatusMenu::IconState::active},
        {"on but paused", true, true, QStringLiteral("\u25CB Paused"), StatusMenu::IconState::paused},
        {"switched off", false, false, QStringLiteral("\u25CB Detection off"), StatusMenu::IconState::off},
        {"switched off while paused", false, true, QStringLiteral("\u25CB Detection off"), StatusMenu::IconState::off},
        {"on again", true, false, QString(), StatusMenu::IconState::active},
    };
    for (const Case &c : cases) {
        detection.setEnabled(c.enabled);
        detection.setPaused(c.paused);
        EXPECT_EQ(header(), c.header) << c.what;
        EXPECT_EQ(item.iconState(), c.icon) << c.what;
    }

    // A change of detection refreshes the item on the next turn.
    QSignalSpy rebuilt(&item, &StatusItemController::menuRebuilt);
    // The last case left detection on and not paused, so this is a real change.
    detection.setPaused(true);
    ASSERT_TRUE(pumpUntil([&] { return rebuilt.count() > 0; }));

    // Recording outranks detection.
    h.rig.record(app.recordingState());
    // Detection is still paused here, so the header has to choose between the two.
    EXPECT_EQ(header(), QStringLiteral("\u25CF Recording"));
}

} // namespace
