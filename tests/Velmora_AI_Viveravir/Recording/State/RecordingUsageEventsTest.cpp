/*
 * Pins the names and property keys of the recording usage events and the way values are matched to
 * those keys, using a fake telemetry that keeps what was sent.
 */
#include "support/RecordingFakes.h"

#include "Recording/State/RecordingUsageEvents.h"

namespace {

// Names and keys are what the receiving side sees, so a change to either must show up here.
TEST(RecordingUsageEventsTest, EachEventHasItsNameAndKeys)
{
    // The keys are an ordered list, because values are handed over by position and not by name.
    struct Case
    {
        RecordingUsageEvent event;
        QString name;
        QStringList keys;
    };
    const QList<Case> cases = {
        {RecordingUsageEvent::recordingStarted, QStringLiteral("Dranivo Recording Started"), {QStringLiteral("entry_point")}},
        {RecordingUsageEvent::recordingPaused, QStringLiteral("Dranivo Recording Paused"), {QStringLiteral("entry_point")}},
        {RecordingUsageEvent::recordingResumed, QStringLiteral("Dranivo Recording Resumed"), {QStringLiteral("entry_point")}},
        {RecordingUsageEvent::recordingStopped, QStringLiteral("Dranivo Recording Stopped"),
         {QStringLiteral("meeting_note_count"), QStringLiteral("duration_seconds"), QStringLiteral("manual_notes_present"),
          QStringLiteral("entry_point")}},
        {RecordingUsageEvent::summaryGenerated, QStringLiteral("Dranivo Summary Generated"),
         {QStringLiteral("duration_seconds"), QStringLiteral("processing_seconds"), QStringLiteral("manual_notes_characters"),
          QStringLiteral("trigger")}},
        {RecordingUsageEvent::summaryFailed, QStringLiteral("Dranivo Summary Failed"),
         {QStringLiteral("error_type"), QStringLiteral("processing_seconds"), QStringLiteral("trigger")}},
    };
    for (const Case &c : cases) {
        // Names the event in a failure, as all rows share the same two checks.
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(RecordingUsage::name(c.event), c.name);
        EXPECT_EQ(RecordingUsage::keys(c.event), c.keys);
    }
}

// Sends one stop event with four different values, so a value landing under the wrong key would
// show.
TEST(RecordingUsageEventsTest, ValuesGoUnderTheKeysInTableOrder)
{
    FakeTelemetry telemetry;
    RecordingUsage::track(telemetry, RecordingUsageEvent::recordingStopped, {3, qint64(12), true, QStringLiteral("quick_access")});
    // Must hold before the first event is read by index below.
    ASSERT_EQ(telemetry.events.size(), 1u);
    EXPECT_EQ(telemetry.events[0].name, QStringLiteral("Dranivo Recording Stopped"));
    // By position, 3 goes under meeting_note_count, 12 under duration_seconds, and so on.
    EXPECT_EQ(telemetry.events[0].properties,
              (QVariantMap{{QStringLiteral("meeting_note_count"), 3},
                           {QStringLiteral("duration_seconds"), qint64(12)},
                           {QStringLiteral("manual_notes_present"), true},
                           {QStringLiteral("entry_point"), QStringLiteral("quick_access")}}));
}

} // namespace
