#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// The date chip's popover line under "No calendar event": the chip's date
// label, " · " and a clock time taken from the note's time text (or from
// the current time when the note has none).
namespace DateChip {

// The leftmost "h:mm AM"/"hh:mmPM" in `text` (at most one blank, any kind,
// before the marker), else `text` unchanged.
QString clockTime(const QString &text);
// `now` is formatted "h:mm a" only when `time` is absent; an empty time is present.
QString detailLine(const QString &dateLabel, const std::optional<QString> &time, const QDateTime &now);

} // namespace DateChip
