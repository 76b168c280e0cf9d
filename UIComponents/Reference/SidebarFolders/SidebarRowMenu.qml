import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

// The menu of a person or folder row: the same one opens from the row's
// ellipsis button and as its context menu.
Menu {
    id: menu
    padding: 5
    background: Rectangle {
        implicitWidth: 190
        radius: 10
        color: Theme.appBackground
        border.width: 1
        border.color: Theme.cardBorder
    }

    // Opens under the pointer (a secondary click) or under the button.
    function openAt(item, px, py) { menu.popup(item, px, py) }
}
