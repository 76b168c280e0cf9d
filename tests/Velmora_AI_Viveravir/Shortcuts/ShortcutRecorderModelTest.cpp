/*
 * Follows the small state machine behind a shortcut field in the settings. A click starts
 * recording, and the next key press either saves a chord to the store, is refused with a reason
 * and a beep, cancels, or leaves the recorder waiting. The label shows the prompt while recording
 * and the command's current chord otherwise. The tests feed key codes directly to the model and
 * read label, message, beeps and store afterwards.
 */
#include "Shortcuts/KeyboardShortcutStore.h"
#include "Shortcuts/ShortcutRecorderModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// A model wired to a store of its own. The store is declared first so that it outlives the model,
// which holds a pointer to it.
struct Recorder
{
    explicit Recorder(const char *command)
    {
        model.setStore(&store);
        model.setCommand(QLatin1String(command));
        // The beep is a callback, so a counter can stand in for the sound.
        model.beep = [this] { ++beeps; };
    }
    // Starts recording and types a key.
    void type(int key, Qt::KeyboardModifiers modifiers)
    {
        // A click toggles, so clicking while already recording would stop it and the key would be
        // ignored.
        if (!model.isRecording())
            model.click();
        model.keyPressed(key, int(modifiers));
    }
    KeyboardShortcutStore store;
    ShortcutRecorderModel model;
    int beeps = 0;
};

} // namespace

TEST(ShortcutRecorder, RefusedChordsShowWhyAndBeep)
{
    // The reasons fall into three groups: the chord belongs to another command, fixed ones
    // included, it is reserved, or it lacks a modifier. Shift alone does not count as one, since
    // Shift+K is just a capital letter.
    const struct
    {
        const char *command;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char *message;
    } cases[] = {
        {"newNote", Qt::Key_K, Qt::ControlModifier, "Used by Open Search"},
        {"newNote", Qt::Key_Q, Qt::ControlModifier, "Reserved by the system"},
        {"openSearch", Qt::Key_Z, Qt::ControlModifier, "Reserved by the system"},
        {"newNote", Qt::Key_Space, Qt::AltModifier, "Used by Quick Capture"},
        {"newNote", Qt::Key_Backspace, Qt::ControlModifier, "Used by Delete Note"},
        {"newNote", Qt::Key_R, Qt::ControlModifier, "Used by Start / Stop Recording"},
        {"newNote", Qt::Key_Return, {}, "Needs Ctrl, Alt, or Super"},
        {"newNote", Qt::Key_K, {}, "Needs Ctrl, Alt, or Super"},
        {"newNote", Qt::Key_K, Qt::ShiftModifier, "Needs Ctrl, Alt, or Super"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        // A new recorder for each case, so no message or beep carries over from the one before.
        Recorder r(c.command);
        const QString before = r.model.label();
        r.type(c.key, c.modifiers);
        EXPECT_EQ(r.model.errorReason(), QString::fromUtf8(c.message));
        // A refusal ends recording, unlike a key without a character, which leaves it running.
        EXPECT_FALSE(r.model.isRecording());
        EXPECT_EQ(r.beeps, 1);
        EXPECT_FALSE(r.store.hasOverrides());
        // The label is back to the old chord, so the refused one is not shown as if it were set.
        EXPECT_EQ(r.model.label(), before);
    }
}

TEST(ShortcutRecorder, AcceptedChordsAreSaved)
{
    Recorder r("newNote");
    // Ctrl+Q is reserved but Ctrl+Shift+Q is not: the check compares the whole chord, not only the
    // letter.
    r.type(Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(r.model.errorReason(), QString());
    EXPECT_EQ(r.model.label(), QStringLiteral("Ctrl+Shift+Q"));
    EXPECT_EQ(r.beeps, 0);
    // The accepted chord ended the recording, so type() clicks again before each new key.
    r.type(Qt::Key_W, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(r.model.label(), QStringLiteral("Ctrl+Alt+W"));
    // The Super key alone is enough of a modifier, and Super+N is not confused with the default
    // Ctrl+N.
    r.type(Qt::Key_N, Qt::MetaModifier);
    EXPECT_EQ(r.model.label(), QStringLiteral("Super+N"));
    // Its own default: saved by dropping the override, with no message.
    r.type(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(r.model.errorReason(), QString());
    EXPECT_FALSE(r.store.hasOverride(ShortcutCommand::newNote));
    EXPECT_EQ(r.model.label(), QStringLiteral("Ctrl+N"));
}

TEST(ShortcutRecorder, RecordingStatesAndLabels)
{
    Recorder r("toggleRecording");
    QSignalSpy label(&r.model, &ShortcutRecorderModel::labelChanged);
    EXPECT_EQ(r.model.label(), QStringLiteral("Ctrl+R"));
    // The false result tells the caller that the key was not used.
    EXPECT_FALSE(r.model.keyPressed(Qt::Key_J, int(Qt::ControlModifier))) << "keys are ignored while idle";
    r.model.click();
    EXPECT_TRUE(r.model.isRecording());
    EXPECT_EQ(r.model.label(), QStringLiteral("Type shortcut…"));
    // Modifiers on their own are the start of a chord.
    r.model.keyPressed(Qt::Key_Control, int(Qt::ControlModifier));
    EXPECT_TRUE(r.model.isRecording());
    EXPECT_EQ(r.beeps, 0);
    // A key with no character beeps and keeps recording.
    r.model.keyPressed(Qt::Key_F5, int(Qt::ControlModifier));
    EXPECT_TRUE(r.model.isRecording());
    EXPECT_EQ(r.beeps, 1);
    // Escape, with or without modifiers, cancels without a message or beep.
    r.model.keyPressed(Qt::Key_Escape, int(Qt::ControlModifier));
    EXPECT_FALSE(r.model.isRecording());
    EXPECT_EQ(r.model.errorReason(), QString());
    EXPECT_EQ(r.beeps, 1);
    // Cancelling brings the chord in force back in place of the prompt.
    EXPECT_EQ(r.model.label(), QStringLiteral("Ctrl+R"));
    // A second click stops recording and keeps the chord.
    r.model.click();
    r.model.click();
    EXPECT_FALSE(r.model.isRecording());
    EXPECT_EQ(r.model.label(), QStringLiteral("Ctrl+R"));
    // After a refusal a click clears the message and records again.
    r.type(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(r.model.errorReason(), QStringLiteral("Used by Open Search"));
    r.model.click();
    EXPECT_EQ(r.model.errorReason(), QString());
    EXPECT_TRUE(r.model.isRecording());
    // The label follows the store.
    r.model.cancel();
    // Changed from outside the model, as a reset elsewhere would do. Recording was cancelled first
    // because the prompt would otherwise hide the chord.
    r.store.setChord(KeyChord{QStringLiteral("j"), KeyChord::command}, ShortcutCommand::toggleRecording);
    EXPECT_EQ(r.model.label(), QStringLiteral("Ctrl+J"));
    // Only asks that the signal was sent at all. How often it comes is left open.
    EXPECT_GT(label.count(), 0);
}
