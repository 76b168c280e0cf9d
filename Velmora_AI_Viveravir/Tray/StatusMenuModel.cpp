/*
 * Works out the tray menu, the status texts and the icon images from the values passed in, keeping
 * no state of its own. The detection flags and the recording status reduce to one IconState, which
 * picks both the header text and the drawing. build() then lays out the whole menu as a list of
 * entries, and toggleRecording() decides what the recording entry does when it is chosen. The
 * images are drawn in points on a canvas scaled for the screen.
 */
#include "Tray/StatusMenuModel.h"

#include "Design/ServiceMarks.h"

#include "Design/LogoArtwork.h"
#include "Design/SVGPath.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>

namespace StatusMenu {

namespace {
// Uses the controller's class name as context, so these texts share one set of translations with
// the controller's own tr(). The lookup happens on each call.
QString tr(const char *text)
{
    return QCoreApplication::translate("StatusItemController", text);
}

Entry separator()
{
    // A default Entry is already a separator: disabled, without title or command.
    return Entry{};
}

Entry command(const QString &title, Command c, bool enabled = true, const QString &shortcut = {})
{
    Entry e;
    e.kind = EntryKind::command;
    e.title = title;
    e.command = c;
    e.enabled = enabled;
    e.shortcut = shortcut;
    return e;
}

void addSection(QList<Entry> &out, const QString &title, const QList<UIComponents::MenuBarEventRow> &rows)
{
    // An empty section leaves no heading behind.
    if (rows.isEmpty())
        return;
    Entry heading;
    heading.kind = EntryKind::sectionTitle;
    heading.title = title;
    out.append(heading);
    for (const auto &row : rows) {
        Entry e;
        e.kind = EntryKind::event;
        e.title = row.title;
        e.subtitle = eventSubtitle(row);
        e.enabled = true;
        e.command = Command::openEvent;
        // The id is what the controller hands back to choose() to find the event again.
        e.eventId = row.eventId;
        e.provider = row.provider;
        out.append(e);
    }
}
} // namespace

// Preparing counts as active, while idle, scheduled, summarizing and no status at all do not.
bool isRecordingActive(const std::optional<RecordingStatus> &recording)
{
    return recording
        && (*recording == RecordingStatus::preparing || *recording == RecordingStatus::recording
            || *recording == RecordingStatus::paused);
}

// An active recording wins over detection, so the icon shows it even with detection off. Otherwise
// off wins over paused: enabled false with paused true gives off.
IconState iconState(const std::optional<DetectionFlags> &detection, const std::optional<RecordingStatus> &recording)
{
    if (isRecordingActive(recording))
        return IconState::recording;
    if (!detection || !detection->enabled)
        return IconState::off;
    return detection->paused ? IconState::paused : IconState::active;
}

QString headerText(IconState icon)
{
    switch (icon) {
    case IconState::active:
        // The empty text makes build() leave out both the header and the separator under it.
        return {};
    case IconState::paused:
        return tr("\u25CB Paused");
    case IconState::recording:
        return tr("\u25CF Recording");
    case IconState::off:
        break;
    }
    return tr("\u25CB Detection off");
}

QString versionTitle(const std::optional<QString> &version)
{
    // A missing or empty version shows a dash, while "2.1" gives "Version 2.1".
    if (!version || version->isEmpty())
        return tr("Version \u2014");
    return tr("Version ") + *version;
}

QString eventSubtitle(const UIComponents::MenuBarEventRow &row)
{
    // An all-day event ignores both its relative and its range text.
    if (row.kind == UIComponents::MenuBarEventKind::allDay)
        return tr("All day");
    QStringList parts;
    if (row.relativeText && !row.relativeText->isEmpty())
        parts << *row.relativeText;
    if (!row.timeRangeText.isEmpty())
        parts << row.timeRangeText;
    // The dot appears only between two parts; with no relative text the time range stands alone.
    return parts.join(QStringLiteral(" \u00B7 "));
}

QString toolTip(const UIComponents::MenuBarViewState &state)
{
    return state.statusTitle;
}

QString accessibleName(const UIComponents::MenuBarViewState &state)
{
    return QStringLiteral("Velmora, ") + state.statusTitle;
}

// Lists the entries in display order. The controller adds them in this order, so moving a line
// here moves it in the menu.
QList<Entry> build(const Inputs &in)
{
    QList<Entry> out;
    const QString header = headerText(in.icon);
    if (!header.isEmpty()) {
        Entry h;
        h.kind = EntryKind::header;
        h.title = header;
        h.alert = in.icon == IconState::recording;
        out.append(h);
        out.append(separator());
    }
    addSection(out, tr("In Progress"), in.viewState.activeEvents);
    addSection(out, tr("Today"), in.viewState.today);
    addSection(out, tr("Tomorrow"), in.viewState.tomorrow);
    // The placeholder depends on the presenter's flag, not on whether the three sections above
    // added rows.
    if (!in.viewState.hasAnyEvents) {
        Entry none;
        none.kind = EntryKind::placeholder;
        none.title = tr("No upcoming events");
        out.append(none);
    }
    out.append(separator());
    out.append(command(tr("Open Velmora AI Viveravir"), Command::openMainWindow));
    // One command carries both titles; toggleRecording() settles the action from the status at the
    // click.
    out.append(command(isRecordingActive(in.recordingStatus) ? tr("Stop recording") : tr("New Note"),
                       Command::toggleRecording));
    out.append(separator());
    out.append(command(tr("Settings\u2026"), Command::openSettings, true, QStringLiteral("Ctrl+,")));
    out.append(command(tr("Calendar settings\u2026"), Command::openCalendarSettings));
    out.append(separator());
    // `enabled` keeps its default of false, so the version is shown but cannot be chosen.
    Entry version;
    version.kind = EntryKind::info;
    version.title = versionTitle(in.version);
    out.append(version);
    out.append(command(tr("Check for Updates\u2026"), Command::checkForUpdates, in.canCheckForUpdates));
    out.append(separator());
    out.append(command(tr("Quit Completely"), Command::quitCompletely));
    return out;
}

// Without a status nothing happens. Idle gives {true, start}, paused gives {false, stop} and
// preparing gives {false, nothing}: only an inactive status raises the window first.
ToggleDecision toggleRecording(const std::optional<RecordingStatus> &recording)
{
    using A = ToggleDecision::Action;
    if (!recording)
        return {false, A::nothing};
    const bool showFirst = !isRecordingActive(recording);
    switch (*recording) {
    case RecordingStatus::recording:
    case RecordingStatus::paused:
        return {showFirst, A::stop};
    case RecordingStatus::preparing:
        return {showFirst, A::nothing};
    // Scheduled and summarizing start a recording just as idle does.
    case RecordingStatus::idle:
    case RecordingStatus::scheduled:
    case RecordingStatus::summarizing:
        break;
    }
    return {showFirst, A::start};
}

QImage statusIcon(IconState icon, qreal scale)
{
    // The side is in pixels, rounded: scale 2 gives 36, and 1.25 gives 22.5 and so 23.
    const int side = qRound(18 * scale);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Set before the painter is created, so the coordinates below are points on the 18 × 18 canvas
    // whatever the scale.
    image.setDevicePixelRatio(scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(icon == IconState::paused || icon == IconState::off ? 0.55 : 1.0);
    // The brand symbol in an 11 × 16 frame at (3.5, 1): black for the desktop
    // to tint, a fixed dark grey beside the red dot while recording.
    const QRectF frame(3.5, 1, 11, 16);
    p.setPen(Qt::NoPen);
    p.setBrush(icon == IconState::recording ? QColor(0x1F, 0x29, 0x37) : QColor(Qt::black));
    for (const QString &half : LogoArtwork::symbolHalves()) {
        QPainterPath path = SVGPath::path(half, LogoArtwork::symbolViewBox, frame, SVGPath::FitMode::fit);
        // With the odd-even rule, an outline lying inside another is left open as a hole.
        path.setFillRule(Qt::OddEvenFill);
        p.drawPath(path);
    }
    if (icon == IconState::recording) {
        p.setOpacity(1.0);
        p.setBrush(alertColor());
        // The top right corner in a top-left origin: x 11, y 0, side 7.
        p.drawEllipse(QRectF(11, 0, 7, 7));
    }
    // Painting must end before the image is handed out.
    p.end();
    return image;
}

// Gives the name under which eventIcon() asks ServiceMarks for the drawing; a value outside the
// enum gives an empty name.
QString providerMark(UIComponents::MeetingProvider provider)
{
    switch (provider) {
    case UIComponents::MeetingProvider::googleMeet: return QStringLiteral("google-meet-icon");
    case UIComponents::MeetingProvider::zoom: return QStringLiteral("zoom-icon");
    case UIComponents::MeetingProvider::teams: return QStringLiteral("teams-icon");
    }
    return {};
}

QImage eventIcon(UIComponents::MeetingProvider provider, qreal scale)
{
    return ServiceMarks::image(providerMark(provider), ServiceMarks::FillRule::provider, QSizeF(32, 32), QSize(16, 16), scale,
                               Qt::black);
}

// Moves the frame without resizing it. On a screen spanning x 0 to 1919, a menu 200 wide at x 1800
// ends at 1999 and is moved to x 1720.
QRect fittedMenuFrame(const QRect &menu, const QRect &available)
{
    QRect r = menu;
    if (r.right() > available.right())
        r.moveRight(available.right());
    if (r.bottom() > available.bottom())
        r.moveBottom(available.bottom());
    // Left and top must come after right and bottom. A menu 2000 wide on that screen is first
    // pushed to x -80, and this brings it back to 0 so its start stays visible.
    if (r.left() < available.left())
        r.moveLeft(available.left());
    if (r.top() < available.top())
        r.moveTop(available.top());
    return r;
}

} // namespace StatusMenu
