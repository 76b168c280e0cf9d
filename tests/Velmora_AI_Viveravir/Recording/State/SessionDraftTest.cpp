// The title and notes typed during a recording reach the session folder a
// second after typing stops, so a process that dies keeps them.
#include "support/RecordingFakes.h"

#include "Recording/State/SessionDraft.h"

#include <QFileInfo>

namespace {

class SessionDraftTest : public TempDirTest
{
protected:
    std::optional<SessionDraft> onDisk(RecordingHarness &h) const { return SessionDraft::read(h.state->activeSessionDirectory()); }
};

TEST_F(SessionDraftTest, TypingIsWrittenOnceItRests)
{
    RecordingHarness h(tempPath());
    h.startRecording();
    ASSERT_EQ(h.state->status(), RecordingState::Status::recording);
    EXPECT_FALSE(QFileInfo::exists(h.sessionFile(SessionDraft::fileName))) << "nothing typed, nothing written";

    h.state->setTitleDraft(QStringLiteral("Budget review"));
    h.clock.advance(600);
    h.state->setUserNotes(QStringLiteral("Ask about Q3"));
    h.clock.advance(SessionDraftKeeper::restMs - 1);
    EXPECT_FALSE(onDisk(h)) << "still typing: each keystroke restarts the wait";
    h.clock.advance(1);
    EXPECT_EQ(onDisk(h), (SessionDraft{QStringLiteral("Budget review"), QStringLiteral("Ask about Q3")}));

    // Paused counts as recording; a cleared field is written as cleared.
    h.state->togglePause(RecordingState::RecordingEntryPoint::mainWindow);
    h.state->setTitleDraft(QString());
    h.clock.advance(SessionDraftKeeper::restMs);
    EXPECT_EQ(onDisk(h), (SessionDraft{QString(), QStringLiteral("Ask about Q3")}));
}

// The last keystrokes before a stop are on disk before the note is made
// from them, and nothing typed later overwrites them.
TEST_F(SessionDraftTest, TheStopWritesWhatIsStillWaiting)
{
    RecordingHarness h(tempPath());
    h.startRecording();
    const QString folder = h.state->activeSessionDirectory();
    std::optional<SessionDraft> whenNoteMade;
    QObject host;
    h.state->setCreateProcessingNote(&host, [&]() -> std::optional<QUuid> {
        whenNoteMade = SessionDraft::read(folder);
        return QUuid::createUuid();
    });
    h.state->setUserNotes(QStringLiteral("Decided: ship on Friday"));
    h.stopAndWait();
    EXPECT_EQ(whenNoteMade, (SessionDraft{QString(), QStringLiteral("Decided: ship on Friday")}));

    h.state->setUserNotes(QStringLiteral("typed after the stop"));
    h.clock.advance(SessionDraftKeeper::restMs);
    EXPECT_EQ(SessionDraft::read(folder)->userNotes, QStringLiteral("Decided: ship on Friday")) << "the note holds it now";
}

TEST_F(SessionDraftTest, AnUnreadableDraftIsNone)
{
    for (const QByteArray &content : {QByteArray("not json"), QByteArray("[1, 2]"), QByteArray()}) {
        writeFile(QStringLiteral("s/") + SessionDraft::fileName, content);
        EXPECT_FALSE(SessionDraft::read(tempFile(QStringLiteral("s")))) << content.constData();
    }
    EXPECT_FALSE(SessionDraft::read(tempFile(QStringLiteral("missing"))));
}

} // namespace
