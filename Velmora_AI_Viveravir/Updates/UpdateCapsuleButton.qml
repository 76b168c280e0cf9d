import QtQuick
import QtQuick.Controls
import Velmora.Design

// A capsule of a given fill with a white label; the notice's strong action.
AbstractButton {
    id: button
    // Hidden, it leaves the accessibility tree.
    Accessible.ignored: !visible
    property color fill
    implicitWidth: label.implicitWidth + 26
    implicitHeight: label.implicitHeight + 12
    hoverEnabled: true
    PointingHandHover {}
    background: Rectangle {
        radius: height / 2
        color: button.fill
        opacity: button.down ? 0.85 : 1
    }
    // Its parts refer to each other by id, so it is built at once.
    contentItem: Item { // qmllint disable deferred-property-id
        Text {
            id: label
            anchors.centerIn: parent
            text: button.text
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: "white"
        }
    }
}
