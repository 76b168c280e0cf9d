/*
 * Checks the plain values behind a recording session, without a running state, clock or capture.
 * New values are built for a start, a scheduled note or a blank session, and assigning them over
 * the current ones returns the list of fields that changed. Several tests use that list as their
 * comparison: an empty one means the two agree, except for the calendar event, which is not
 * reported and is compared separately.
 */
#include "Recording/State/SessionFields.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using Field = SessionFields::Field;

// A fixed UTC time, so the results do not depend on the machine's clock or time zone.
const QDateTime nine = QDateTime(QDate(2026, 3, 14), QTime(9, 0), QTimeZone::utc());

// A session with every field set.
SessionFields busy()
{
    // The note id is random, so two calls give values that differ; a test that compares must keep
    // one copy.
    SessionFields s;
    s.transcript = QStringLiteral("Me: hi");
    s.transcriptSegments = {{Speaker::me, QStringLiteral("hi"), 0, 500}};
    s.transcriptionPhase = RecordingTranscriptionPhase::done(1);
    s.noteSummary = NoteSummary{};
    s.userNotes = QStringLiteral("typed");
    s.titleDraft = QStringLiteral("Design review");
    s.calendarEvent = SessionCalendarEvent{QStringLiteral("evt-9"), QStringLiteral("Design review"), nine, nine.addSecs(1800),
                                           QUrl(QStringLiteral("https://meet.example/abc"))};
    s.currentNoteId = QUuid::createUuid();
    s.summarizationPhase = {RecordingSummarizationPhase::Kind::generating, {}};
    s.sessionStartedAt = nine;
    s.pausedAt = nine.addSecs(60);
    s.totalPausedSeconds = 5;
    s.autoStopOrigin = RecordingAutoStopOrigin{QStringLiteral("us.zoom.xos"), QStringLiteral("Zoom")};
    s.activeSession = Session{QStringLiteral("2026-03-14T09-00-00Z"), QStringLiteral("/data/sessions/2026-03-14T09-00-00Z")};
    return s;
}

// Walks from blank to full, to a partial change and back to blank, checking the reported fields at
// each step.
TEST(SessionFieldsTest, AssignReportsEachChangedPublishedFieldOnceInOrder)
{
    SessionFields s;
    EXPECT_TRUE(s.assign(SessionFields::blank()).isEmpty());
    // Thirteen fields in the order they are reported. The calendar event has no entry.
    const QList<Field> all = {Field::transcript,       Field::transcriptSegments, Field::transcriptionPhase, Field::noteSummary,
                              Field::userNotes,        Field::titleDraft,         Field::currentNoteId,      Field::summarizationPhase,
                              Field::sessionStartedAt, Field::pausedAt,           Field::totalPausedSeconds, Field::autoStopOrigin,
                              Field::activeSession};
    const SessionFields full = busy();
    EXPECT_EQ(s.assign(full), all);
    // Assigning equal values reports nothing, so observers are not told of changes that did not
    // happen.
    EXPECT_TRUE(s.assign(full).isEmpty());

    SessionFields next = full;
    next.userNotes = QStringLiteral("more");
    next.calendarEvent.reset(); // carried along, announced by nothing of its own
    next.pausedAt.reset();
    EXPECT_EQ(s.assign(next), (QList<Field>{Field::userNotes, Field::pausedAt}));
    EXPECT_EQ(s.calendarEvent, std::nullopt);
    // The step before already cleared pausedAt, so going to blank changes the twelve others.
    QList<Field> allButPausedAt = all;
    allButPausedAt.removeOne(Field::pausedAt);
    EXPECT_EQ(s.assign(SessionFields::blank()), allButPausedAt);
}

// Runs the same start with and without a scheduled note, from a session in which everything else
// is set and has to go.
TEST(SessionFieldsTest, StartKeepsOnlyAScheduledNotesTitleAndEvent)
{
    const SessionFields current = busy();
    const Session folder{QStringLiteral("2026-03-14T10-00-00Z"), QStringLiteral("/data/sessions/2026-03-14T10-00-00Z")};
    for (const bool fromScheduled : {true, false}) {
        SCOPED_TRACE(fromScheduled);
        const SessionFields started = SessionFields::started(current, fromScheduled, QStringLiteral("  "), folder);
        SessionFields expected;
        if (fromScheduled) {
            expected.titleDraft = current.titleDraft;
            expected.calendarEvent = current.calendarEvent;
        }
        expected.userNotes = QStringLiteral("  "); // as given
        expected.activeSession = folder;
        // Assigning modifies its target, so the comparison works on a copy.
        SessionFields compared = expected;
        EXPECT_TRUE(compared.assign(started).isEmpty());
        EXPECT_EQ(started.calendarEvent, expected.calendarEvent);
    }
    EXPECT_EQ(SessionFields::started(current, false, {}, std::nullopt).activeSession, std::nullopt);
}

// The origin survives because preparing a note comes before the start that would clear it.
TEST(SessionFieldsTest, PreparingANoteClearsTheSessionButKeepsTheAutoStopOrigin)
{
    const SessionFields current = busy();
    // An event without an end or a meeting address is accepted as it is.
    const SessionCalendarEvent event{QStringLiteral("evt-1"), QStringLiteral("Weekly sync"), nine, std::nullopt, std::nullopt};
    const SessionFields calendar = SessionFields::scheduled(current, event);
    EXPECT_EQ(calendar.titleDraft, QStringLiteral("Weekly sync"));
    EXPECT_EQ(calendar.calendarEvent, event);
    EXPECT_EQ(calendar.autoStopOrigin, current.autoStopOrigin);

    const SessionFields blankNote = SessionFields::scheduled(current, std::nullopt);
    SessionFields expected;
    expected.autoStopOrigin = current.autoStopOrigin;
    EXPECT_TRUE(expected.assign(blankNote).isEmpty());
    EXPECT_EQ(blankNote.calendarEvent, std::nullopt);
}

// 20 s after the start with 5 s paused gives 15. With a pause running since then, 30 s after the
// start still gives 15.
TEST(SessionFieldsTest, RecordedTimeLeavesOutPausesIncludingARunningOne)
{
    SessionFields s;
    EXPECT_EQ(s.recordedSeconds(nine), 0);
    s.sessionStartedAt = nine;
    s.totalPausedSeconds = 5;
    EXPECT_DOUBLE_EQ(s.recordedSeconds(nine.addSecs(20)), 15);
    s.pausedAt = nine.addSecs(20);
    EXPECT_DOUBLE_EQ(s.recordedSeconds(nine.addSecs(30)), 15);
    s.pausedAt.reset();
    // Five seconds before the start, less 5 s of pauses, comes to -10.
    EXPECT_LT(s.recordedSeconds(nine.addSecs(-5)), 0); // callers clamp
}

} // namespace
