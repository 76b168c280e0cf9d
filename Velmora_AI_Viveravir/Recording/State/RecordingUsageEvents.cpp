/*
 * Builds the usage events of a recording from a single table of names and property keys. Callers
 * pass bare values in the order of the event's keys; properties() pairs them up and track() sends
 * the result through the given telemetry. The last two functions turn enum values into the text
 * used for the "entry_point" and "trigger" properties.
 */
#include "Recording/State/RecordingUsageEvents.h"

#include "Recording/RecordingState.h"
#include "Recording/State/RecordingServices.h"

#include <array>
#include <vector>

namespace {

// The order of keys is part of the contract with callers: swapping two of them would put values
// under the wrong names without any type error.
struct EventSpec
{
    RecordingUsageEvent event;
    const char *name;
    std::vector<const char *> keys;
};

// Rows are found by their event, so their order is free. The number of rows is part of the array
// type and must grow with the table.
const std::array<EventSpec, 6> &table()
{
    static const std::array<EventSpec, 6> events = {{
        {RecordingUsageEvent::recordingStarted, "Dranivo Recording Started", {"entry_point"}},
        {RecordingUsageEvent::recordingPaused, "Dranivo Recording Paused", {"entry_point"}},
        {RecordingUsageEvent::recordingResumed, "Dranivo Recording Resumed", {"entry_point"}},
        {RecordingUsageEvent::recordingStopped, "Dranivo Recording Stopped",
         {"meeting_note_count", "duration_seconds", "manual_notes_present", "entry_point"}},
        {RecordingUsageEvent::summaryGenerated, "Dranivo Summary Generated",
         {"duration_seconds", "processing_seconds", "manual_notes_characters", "trigger"}},
        {RecordingUsageEvent::summaryFailed, "Dranivo Summary Failed", {"error_type", "processing_seconds", "trigger"}},
    }};
    return events;
}

const EventSpec &spec(RecordingUsageEvent event)
{
    for (const EventSpec &s : table())
        if (s.event == event)
            return s;
    // Each enumerator needs a row in the table. For one without, reaching this point is undefined
    // behaviour, not an empty result.
    Q_UNREACHABLE();
}

} // namespace

namespace RecordingUsage {

QString name(RecordingUsageEvent event) { return QString::fromLatin1(spec(event).name); }

QStringList keys(RecordingUsageEvent event)
{
    QStringList out;
    for (const char *key : spec(event).keys)
        out << QString::fromLatin1(key);
    return out;
}

// For example, recordingStopped with {2, 90, true, "main_window"} gives meeting_note_count 2,
// duration_seconds 90, manual_notes_present true and entry_point "main_window".
QVariantMap properties(RecordingUsageEvent event, std::initializer_list<QVariant> values)
{
    const EventSpec &s = spec(event);
    // Checked in debug builds only. In a release build the loop below ends with the shorter list,
    // so a missing value leaves out its key and an extra one is ignored.
    Q_ASSERT(values.size() == s.keys.size());
    QVariantMap out;
    auto value = values.begin();
    for (auto key = s.keys.begin(); key != s.keys.end() && value != values.end(); ++key, ++value)
        out.insert(QString::fromLatin1(*key), *value);
    return out;
}

void track(RecordingTelemetry &telemetry, RecordingUsageEvent event, std::initializer_list<QVariant> values)
{
    telemetry.track(name(event), properties(event, values));
}

} // namespace RecordingUsage

// The values of the "entry_point" and "trigger" properties.

QString RecordingState::entryPointValue(RecordingEntryPoint entryPoint)
{
    // The text is spelled out apart from the enumerator names, so renaming an enumerator does not
    // alter what is reported.
    switch (entryPoint) {
    case RecordingEntryPoint::mainWindow: return QStringLiteral("main_window");
    case RecordingEntryPoint::floatingPanel: return QStringLiteral("floating_panel");
    case RecordingEntryPoint::quickAccess: return QStringLiteral("quick_access");
    }
    return {};
}

QString RecordingState::triggerValue(SummaryTrigger trigger)
{
    switch (trigger) {
    case SummaryTrigger::automatic: return QStringLiteral("automatic");
    case SummaryTrigger::manual: return QStringLiteral("manual");
    case SummaryTrigger::regenerate: return QStringLiteral("regenerate");
    case SummaryTrigger::debug: return QStringLiteral("debug");
    }
    // Only a value outside the enum gets here, and yields a null string.
    return {};
}
