/*
 * Drives a full recording through the tray's toggle command in the wired application: start,
 * speech, stop, and one stored note. The rig is handed the menu click as the action that starts or
 * stops the recording, so the tray takes the place of a window's controls.
 */
#include "Tray/StatusItemController.h"
#include "NoteData/NotesStore.h"
#include "Velmora_AI_Viveravir/Shell/AppHarness.h"

#include <gtest/gtest.h>

namespace {

class TrayRecordingTest : public TempDirTest
{
};

// "New Note" in the tray starts a recording, "Stop recording" ends it, and
// the note is stored although no window or view was ever made.
TEST_F(TrayRecordingTest, ARecordingFromTheTrayMenuIsSavedAsANote)
{
    AppHarness h(tempPath());
    h.installModels();
    VelmoraViveravirApp app(h.environment());
    app.wireUpControllers();
    StatusItemController &item = app.statusItemController();
    RecordingState &rec = app.recordingState();

    // Fetches the menu anew on each call, so the title reflects the current recording state. An
    // empty result means the command is not in the menu.
    auto titleOf = [&](StatusMenu::Command command) {
        for (const auto &e : item.menuEntries())
            if (e.command == command)
                return e.title;
        return QString();
    };
    EXPECT_EQ(titleOf(StatusMenu::Command::toggleRecording), QStringLiteral("New Note"));
    h.rig.record(rec, [&] { item.choose(StatusMenu::Command::toggleRecording); });
    EXPECT_EQ(titleOf(StatusMenu::Command::toggleRecording), QStringLiteral("Stop recording"));
    EXPECT_EQ(item.iconState(), StatusMenu::IconState::recording);
    h.rig.say(rec, QStringLiteral("Hello from the tray"));
    // The same command as at the start; the recording state decides that it now stops.
    h.rig.stop(rec, [&] { item.choose(StatusMenu::Command::toggleRecording); });

    ASSERT_EQ(app.notesStore().noteCount(), 1);
    EXPECT_EQ(QGuiApplication::topLevelWindows().size(), 0) << "no window was needed";
}

} // namespace
