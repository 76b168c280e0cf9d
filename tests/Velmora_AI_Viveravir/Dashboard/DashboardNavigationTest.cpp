/*
 * Checks how the dashboard maps keys to actions and how the selection walks through events and
 * notes. navigationOrder builds one flat list, events first, and moveSelection steps through it
 * without wrapping round. keyAction and DeleteDialogKeys::action are checked with tables, one row
 * for each combination of key, modifiers and, for the former, context. They only return an action,
 * so the tests need no window or store.
 */
#include "Dashboard/DashboardNavigation.h"

#include <gtest/gtest.h>

using namespace DashboardNavigation;

namespace {

QList<QString> events(int n)
{
    QList<QString> ids;
    for (int i = 0; i < n; ++i)
        ids << QStringLiteral("e%1").arg(i);
    return ids;
}

// The ids are random, so a test must keep the list it passed in and compare against that.
QList<QUuid> notes(int n)
{
    QList<QUuid> ids;
    for (int i = 0; i < n; ++i)
        ids << QUuid::createUuid();
    return ids;
}

} // namespace

TEST(DashboardNavigationTest, OrderWalksEightEventsThenNotesAndStopsAtTheEnds)
{
    const auto n = notes(3);
    const auto order = navigationOrder(events(10), false, n);
    // Eight of the ten events plus three notes: events past the eighth are left out of the walk.
    ASSERT_EQ(order.size(), 11);
    std::optional<DashboardNavID> sel;
    // With nothing selected, Down picks the first item.
    sel = moveSelection(order, sel, 1);
    EXPECT_EQ(*sel, DashboardNavID::event(QStringLiteral("e0")));
    // Seven more steps from e0 reach e7, the last event in the order; the next step crosses over
    // to the notes.
    for (int i = 0; i < 7; ++i)
        sel = moveSelection(order, sel, 1);
    EXPECT_EQ(*sel, DashboardNavID::event(QStringLiteral("e7")));
    sel = moveSelection(order, sel, 1);
    EXPECT_EQ(*sel, DashboardNavID::note(n[0]));
    sel = moveSelection(order, sel, 1);
    sel = moveSelection(order, sel, 1);
    sel = moveSelection(order, sel, 1); // Down on the last note stays there
    EXPECT_EQ(*sel, DashboardNavID::note(n[2]));

    // Collapsed card: events are never selected.
    const auto collapsed = navigationOrder(events(10), true, n);
    EXPECT_EQ(*moveSelection(collapsed, std::nullopt, 1), DashboardNavID::note(n[0]));
    // Up from none: the last item (the last event when there are no notes).
    EXPECT_EQ(*moveSelection(order, std::nullopt, -1), DashboardNavID::note(n[2]));
    EXPECT_EQ(*moveSelection(navigationOrder(events(2), false, {}), std::nullopt, -1), DashboardNavID::event(QStringLiteral("e1")));
    // Up on the first stays; nothing to walk gives none.
    EXPECT_EQ(*moveSelection(order, order.first(), -1), order.first());
    // An empty order gives no selection at all, so callers must check the optional before reading
    // it.
    EXPECT_FALSE(moveSelection({}, std::nullopt, 1).has_value());
    // A deleted note counts as no selection.
    EXPECT_EQ(*moveSelection(order, DashboardNavID::note(QUuid::createUuid()), 1), order.first());
    // An event and a note are never equal.
    EXPECT_FALSE(DashboardNavID::event(QString()) == DashboardNavID::note(QUuid()));
}

TEST(DashboardNavigationTest, KeyTable)
{
    const auto note = DashboardNavID::note(QUuid::createUuid());
    const auto event = DashboardNavID::event(QStringLiteral("e"));
    struct Case
    {
        int key;
        Qt::KeyboardModifiers mods;
        // The braces in the table fill this in order: delete dialog open, modal shown, text input
        // focused, then the selected item. An empty {} means none of these.
        KeyContext context;
        KeyAction expected;
    };
    // Deleting needs Control and no other modifier, a selected note rather than an event, and no
    // focused text input. Return and Escape pass when nothing is selected, which leaves them to
    // other handlers.
    const Case cases[] = {
        {Qt::Key_Down, Qt::NoModifier, {}, KeyAction::moveDown},
        {Qt::Key_Up, Qt::KeypadModifier, {}, KeyAction::moveUp}, // the keypad flag is no modifier
        {Qt::Key_Return, Qt::NoModifier, {}, KeyAction::pass},
        {Qt::Key_Return, Qt::NoModifier, {false, false, false, note}, KeyAction::activate},
        {Qt::Key_Enter, Qt::KeypadModifier, {false, false, false, event}, KeyAction::activate},
        {Qt::Key_Escape, Qt::NoModifier, {}, KeyAction::pass},
        {Qt::Key_Escape, Qt::NoModifier, {false, false, false, note}, KeyAction::clearSelection},
        {Qt::Key_Backspace, Qt::ControlModifier, {false, false, false, note}, KeyAction::requestDelete},
        {Qt::Key_Delete, Qt::ControlModifier, {false, false, false, note}, KeyAction::requestDelete},
        {Qt::Key_Backspace, Qt::ControlModifier, {false, false, false, event}, KeyAction::pass},
        {Qt::Key_Backspace, Qt::ControlModifier, {}, KeyAction::pass},
        {Qt::Key_Backspace, Qt::ControlModifier | Qt::ShiftModifier, {false, false, false, note}, KeyAction::pass},
        {Qt::Key_Backspace, Qt::NoModifier, {false, false, false, note}, KeyAction::pass},
        {Qt::Key_Backspace, Qt::ControlModifier, {false, false, true, note}, KeyAction::pass},
        {Qt::Key_Down, Qt::NoModifier, {false, false, true, {}}, KeyAction::pass},  // a text input has focus
        {Qt::Key_Down, Qt::NoModifier, {true, false, false, {}}, KeyAction::pass},  // the delete dialog is open
        {Qt::Key_Down, Qt::NoModifier, {false, true, false, {}}, KeyAction::pass},  // the main view shows a modal
        {Qt::Key_Down, Qt::AltModifier, {}, KeyAction::pass},
        {Qt::Key_A, Qt::NoModifier, {false, false, false, note}, KeyAction::pass},
    };
    // The rows have no names, so the failure message prints the key and modifiers to identify one.
    for (const Case &c : cases)
        EXPECT_EQ(keyAction(c.key, c.mods, c.context), c.expected) << "key " << c.key << " modifiers " << int(c.mods);
}

#include "Dashboard/DeleteDialogKeys.h"

// The dialog has a table of its own because the page's keyAction passes every key tried while the
// dialog is open.
TEST(DeleteDialogKeysTest, KeyTable)
{
    using A = DeleteDialogKeys::Action;
    // Tab, Left and Right all give the same switchFocus, so direction plays no part. Keypad Enter
    // still activates, but Control, Alt or Shift makes a key pass, which is why Backtab with Shift
    // is not a focus switch here.
    const std::tuple<int, int, A> cases[] = {
        {Qt::Key_Return, 0, A::activate},          {Qt::Key_Enter, Qt::KeypadModifier, A::activate},
        {Qt::Key_Tab, 0, A::switchFocus},          {Qt::Key_Left, 0, A::switchFocus},
        {Qt::Key_Right, 0, A::switchFocus},        {Qt::Key_Escape, 0, A::cancel},
        {Qt::Key_Backtab, Qt::ShiftModifier, A::pass}, {Qt::Key_Return, Qt::ControlModifier, A::pass},
        {Qt::Key_Escape, Qt::AltModifier, A::pass}, {Qt::Key_A, 0, A::pass},
    };
    for (const auto &[key, mods, expected] : cases)
        EXPECT_EQ(DeleteDialogKeys::action(key, mods), expected) << key;
}
