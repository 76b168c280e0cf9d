import QtQuick

// The hover handler of clickable items: `hovered` follows the pointer and,
// when `changesCursor` is set, the pointing hand shows while it is inside.
// The cursor is restored when the pointer leaves, however often it passes.
HoverHandler {
    property bool changesCursor: true
    cursorShape: changesCursor ? Qt.PointingHandCursor : Qt.ArrowCursor
}
