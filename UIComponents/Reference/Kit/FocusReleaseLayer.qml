import QtQuick

// Lies over its parent and watches presses without taking them: a press
// outside the text field that has focus moves the focus to `target`, so
// clicking elsewhere ends the field's editing, as users expect.
Item {
    id: layer
    property Item target: parent
    anchors.fill: parent
    z: 1000

    PointHandler {
        onActiveChanged: {
            if (!active)
                return
            const focused = layer.Window.activeFocusItem
            if (!focused || focused === layer.target || !(focused instanceof TextInput || focused instanceof TextEdit))
                return
            const p = focused.mapFromItem(null, point.scenePosition.x, point.scenePosition.y)
            if (p.x < 0 || p.y < 0 || p.x > focused.width || p.y > focused.height)
                layer.target.forceActiveFocus()
        }
    }
}
