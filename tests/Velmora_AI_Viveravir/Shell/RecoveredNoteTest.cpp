#include "NoteData/NotesStore.h"
#include "Recording/Audio/WAVWriter.h"
#include "Recording/State/SessionDraft.h"
#include "Shell/NoteHandoff.h"
#include "Velmora_AI_Viveravir/Shell/AppHarness.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class RecoveredNoteTest : public TempDirTest
{
protected:
    // Two seconds of quiet, then two of sound, in a file never finalized: the
    // header still says 0 bytes, as after a kill.
    static void writeKilledRecording(const QString &path)
    {
        WAVWriter writer(path, 16000);
        ASSERT_FALSE(writer.open());
        // Loud enough for the test's pause detector, which hears level alone.
        std::vector<float> loud(16000 * 2, 0.6f);
        std::vector<float> quiet(16000 * 2, 0.0f);
        ASSERT_TRUE(writer.appendFloat(quiet.data(), quiet.size()));
        ASSERT_TRUE(writer.appendFloat(loud.data(), loud.size()));
    }
};

// A recording cut short by a kill: its WAV was never closed and it has no
// note. The next start, once wired, makes the note from the audio.
TEST_F(RecoveredNoteTest, AnUnfinishedSessionComesBackAsARecoveredNote)
{
    AppHarness h(tempPath());
    h.installModels();
    const QString folder = QDir(tempPath()).filePath(QStringLiteral("data/Velmora/sessions/2026-03-10T14-30-00Z"));
    ASSERT_TRUE(QDir().mkpath(folder));
    writeKilledRecording(QDir(folder).filePath(QStringLiteral("me.wav")));
    h.rig.meScript->say(QStringLiteral("what we said before the crash"));

    VelmoraViveravirApp app(h.environment());
    ASSERT_EQ(app.notesStore().noteCount(), 0);
    QSignalSpy recovered(&app.recordingState(), &RecordingState::sessionRecovered);
    app.wireUpControllers();
    ASSERT_TRUE(pumpUntil([&] { return recovered.count() > 0; }));
    EXPECT_TRUE(recovered.first().at(1).toBool());

    ASSERT_EQ(app.notesStore().noteCount(), 1);
    const Sample::Note note = app.notesStore().notes().front();
    EXPECT_EQ(note.title, NoteHandoff::recoveredTitle);
    EXPECT_EQ(note.tags, QStringList{NoteHandoff::recoveredTag});
    EXPECT_EQ(note.savedAt, QDateTime(QDate(2026, 3, 10), QTime(14, 30), Qt::UTC));
    EXPECT_EQ(note.duration, QStringLiteral("4 sec"));
    EXPECT_EQ(note.sessionDirectory, folder);
    const auto content = app.notesStore().loadContent(note.id);
    ASSERT_TRUE(content.transcript);
    ASSERT_EQ(content.transcript->size(), 1);
    EXPECT_EQ(content.transcript->front().text, QStringLiteral("What we said before the crash"));
    EXPECT_GE(content.transcript->front().startMs, 1500) << "the speech starts 2 s into the file";
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("note.json"))));
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("transcript.json"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("me.wav"))));

    // Once per run, and the folder now has its note.
    app.wireUpControllers();
    QCoreApplication::processEvents();
    EXPECT_EQ(app.notesStore().noteCount(), 1);
}

// The title and notes typed while recording survive the process: the
// application goes without a stop, and the next start brings them back with
// the transcript.
TEST_F(RecoveredNoteTest, WhatWasTypedBeforeAKillComesBackWithTheTranscript)
{
    AppHarness h(tempPath());
    h.installModels();
    QString folder;
    {
        auto app = std::make_unique<VelmoraViveravirApp>(h.environment());
        app->wireUpControllers();
        RecordingState &rec = app->recordingState();
        h.rig.record(rec);
        folder = rec.activeSessionDirectory();
        rec.setTitleDraft(QStringLiteral("Budget review"));
        rec.setUserNotes(QStringLiteral("- ask about Q3\n- send the slides"));
        h.rig.clock.advance(SessionDraftKeeper::restMs);
        writeKilledRecording(QDir(folder).filePath(QStringLiteral("me.wav")));
        // What a kill leaves: no stop, no note.
        app.reset();
    }
    ASSERT_FALSE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("note.json"))));
    h.rig.meScript->say(QStringLiteral("what we said before the crash"));

    VelmoraViveravirApp app(h.environment());
    QSignalSpy recovered(&app.recordingState(), &RecordingState::sessionRecovered);
    app.wireUpControllers();
    ASSERT_TRUE(pumpUntil([&] { return recovered.count() > 0; }));
    ASSERT_TRUE(recovered.first().at(1).toBool());

    ASSERT_EQ(app.notesStore().noteCount(), 1);
    const Sample::Note note = app.notesStore().notes().front();
    EXPECT_EQ(note.title, QStringLiteral("Budget review"));
    EXPECT_EQ(note.tags, QStringList{NoteHandoff::recoveredTag});
    EXPECT_EQ(note.sessionDirectory, folder);
    const auto content = app.notesStore().loadContent(note.id);
    EXPECT_EQ(content.userNotes, QStringLiteral("- ask about Q3\n- send the slides"));
    ASSERT_TRUE(content.transcript);
    ASSERT_EQ(content.transcript->size(), 1);
    EXPECT_EQ(content.transcript->front().text, QStringLiteral("What we said before the crash"));
    EXPECT_FALSE(SessionDraft::existsIn(folder)) << "the note holds the text now";
}

// Notes typed before any sound was captured still make a note.
TEST_F(RecoveredNoteTest, ADraftWithoutAudioStillComesBack)
{
    AppHarness h(tempPath());
    h.installModels();
    const QString folder = QDir(tempPath()).filePath(QStringLiteral("data/Velmora/sessions/2026-03-10T14-30-00Z"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(SessionDraft::write(folder, {QString(), QStringLiteral("agenda first")}));

    VelmoraViveravirApp app(h.environment());
    QSignalSpy recovered(&app.recordingState(), &RecordingState::sessionRecovered);
    app.wireUpControllers();
    ASSERT_TRUE(pumpUntil([&] { return recovered.count() > 0; }));
    ASSERT_EQ(app.notesStore().noteCount(), 1);
    const Sample::Note note = app.notesStore().notes().front();
    EXPECT_EQ(note.title, NoteHandoff::recoveredTitle) << "no title was typed";
    EXPECT_EQ(app.notesStore().loadContent(note.id).userNotes, QStringLiteral("agenda first"));
}

} // namespace
