#pragma once

#include <QList>
#include <QString>
#include <QUuid>
#include <Qt>
#include <optional>

// The item the keyboard selects on the dashboard: a coming calendar event or a note.
struct DashboardNavID
{
    enum class Kind { event, note };
    Kind kind = Kind::note;
    QString eventId; // with event
    QUuid noteId;    // with note

    static DashboardNavID event(const QString &id) { return {Kind::event, id, {}}; }
    static DashboardNavID note(const QUuid &id) { return {Kind::note, {}, id}; }
    friend bool operator==(const DashboardNavID &a, const DashboardNavID &b)
    {
        return a.kind == b.kind && (a.kind == Kind::event ? a.eventId == b.eventId : a.noteId == b.noteId);
    }
};

// The dashboard's keyboard rules, free of any view: which items the arrows
// walk, where a step lands and what each key does.
namespace DashboardNavigation {

// At most this many coming events take part in the walk.
constexpr int maxNavEvents = 8;

// The coming events (none while the card is collapsed, at most eight), then the notes.
QList<DashboardNavID> navigationOrder(const QList<QString> &upcomingEventIds, bool calendarCollapsed,
                                      const QList<QUuid> &noteIds);

// Where a step of +1 (down) or -1 (up) lands; none only when the order is empty.
// A selection that left the order counts as none.
std::optional<DashboardNavID> moveSelection(const QList<DashboardNavID> &order, const std::optional<DashboardNavID> &current,
                                            int step);

enum class KeyAction { pass, requestDelete, activate, clearSelection, moveDown, moveUp };

struct KeyContext
{
    bool deletePending = false;
    bool modalPresented = false;
    bool textInputFocused = false;
    std::optional<DashboardNavID> selection;
};

// What a key press does on the notes list. Control stands for the command
// key; Backspace and Delete are both "Delete". Only Shift, Control, Alt and
// Meta count as modifiers (the keypad flag does not).
KeyAction keyAction(int key, Qt::KeyboardModifiers modifiers, const KeyContext &context);

} // namespace DashboardNavigation
