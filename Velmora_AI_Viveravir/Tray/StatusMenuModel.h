#pragma once

#include "CalendarCore/MenuBarPresenter.h"
#include "Recording/RecordingState.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QColor>
#include <QString>
#include <optional>

// The menu-bar item's menu and icon as plain values, worked out from the
// detection flags, the recording status and the presenter's view state. The
// tray draws exactly what this says, so everything here is testable without a
// tray.
namespace StatusMenu {

using RecordingStatus = RecordingState::Status;

enum class IconState { active, paused, recording, off };

// What meeting detection reports to the item; none when there is no detection.
struct DetectionFlags
{
    bool enabled = false;
    bool paused = false;
};

enum class Command {
    none,
    openMainWindow,
    toggleRecording,
    openSettings,
    openCalendarSettings,
    checkForUpdates,
    quitCompletely,
    openEvent,
};

enum class EntryKind { header, separator, sectionTitle, event, placeholder, command, info };

struct Entry
{
    EntryKind kind = EntryKind::separator;
    QString title;
    // An event's second line ("in 25m · 10:00 – 10:30", "All day").
    QString subtitle;
    bool enabled = false;
    Command command = Command::none;
    QString eventId;
    std::optional<UIComponents::MeetingProvider> provider;
    // The window-style key chord shown beside the entry ("Ctrl+,").
    QString shortcut;
    // The header in the alert colour ("● Recording").
    bool alert = false;
    bool operator==(const Entry &) const = default;
};

struct Inputs
{
    IconState icon = IconState::off;
    UIComponents::MenuBarViewState viewState;
    std::optional<RecordingStatus> recordingStatus;
    bool canCheckForUpdates = false;
    std::optional<QString> version;
};

IconState iconState(const std::optional<DetectionFlags> &detection, const std::optional<RecordingStatus> &recording);
bool isRecordingActive(const std::optional<RecordingStatus> &recording);
// Empty for an active detection.
QString headerText(IconState icon);
// The red of the recording header and of the recording icon's dot.
inline QColor alertColor() { return QColor(0xFF, 0x3B, 0x30); }
QString versionTitle(const std::optional<QString> &version);
QString eventSubtitle(const UIComponents::MenuBarEventRow &row);
// The full status line: a tray shows no title beside its icon, so it goes in
// the tooltip.
QString toolTip(const UIComponents::MenuBarViewState &state);
QString accessibleName(const UIComponents::MenuBarViewState &state);

QList<Entry> build(const Inputs &inputs);
// Where an open menu goes once its size changed: moved back inside the
// screen's available area (left and top win when it is larger).
QRect fittedMenuFrame(const QRect &menu, const QRect &available);

// What "New Note" / "Stop recording" does for a status.
struct ToggleDecision
{
    enum class Action { nothing, start, stop };
    bool showsWindowFirst = false;
    Action action = Action::nothing;
    bool operator==(const ToggleDecision &) const = default;
};
ToggleDecision toggleRecording(const std::optional<RecordingStatus> &recording);

// The brand mark for a state, 18 × 18 points at `scale`: dimmed when paused
// or off, a red dot at the top right while recording.
QImage statusIcon(IconState icon, qreal scale);

// An event row's meeting-service mark, 16 × 16 points at `scale`.
QString providerMark(UIComponents::MeetingProvider provider);
QImage eventIcon(UIComponents::MeetingProvider provider, qreal scale);

} // namespace StatusMenu
