#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <initializer_list>

class RecordingTelemetry;

// The usage events a recording sends, with their names and property keys in
// one table, so a name or key is written once.
enum class RecordingUsageEvent { recordingStarted, recordingPaused, recordingResumed, recordingStopped, summaryGenerated, summaryFailed };

namespace RecordingUsage {

QString name(RecordingUsageEvent event);
// The event's property keys, in the order values are given.
QStringList keys(RecordingUsageEvent event);
// The values under the event's keys; one value for each key.
QVariantMap properties(RecordingUsageEvent event, std::initializer_list<QVariant> values);
void track(RecordingTelemetry &telemetry, RecordingUsageEvent event, std::initializer_list<QVariant> values);

} // namespace RecordingUsage
