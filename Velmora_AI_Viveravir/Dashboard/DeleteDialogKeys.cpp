/*
 * Maps a key press to a dialog action without keeping state.
 */
#include "Dashboard/DeleteDialogKeys.h"

DeleteDialogKeys::Action DeleteDialogKeys::action(int key, int modifiers)
{
    // The keypad modifier is not in this mask, so Enter on the numeric keypad still activates.
    if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return Action::pass;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Action::activate;
    case Qt::Key_Tab:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return Action::switchFocus;
    case Qt::Key_Escape:
        return Action::cancel;
    default:
        return Action::pass;
    }
}
