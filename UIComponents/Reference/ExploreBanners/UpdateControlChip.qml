import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

// One selectable chip of the update-banner panel: blue and white while
// chosen, a muted capsule otherwise that darkens under the pointer.
AbstractButton {
    id: chip
    property bool active: false
    readonly property bool hovering: hover.hovered

    implicitWidth: label.implicitWidth + 24
    implicitHeight: label.implicitHeight + 12
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.checked: active

    PointingHandHover { id: hover }
    background: ContinuousRectangle {
        capsule: true
        color: chip.active ? Theme.velmoraBlue : chip.hovering ? Theme.chipBackground : Theme.surfaceMuted
        borderColor: chip.active ? "transparent" : Theme.pillBorder
        borderWidth: 1
        Behavior on color { ColorAnimation { duration: Theme.hoverAnimation.duration; easing.type: Easing.OutQuad } }
    }
    // Its parts refer to each other by id, so it is built at once.
    contentItem: Item { // qmllint disable deferred-property-id
        Text {
            id: label
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: chip.text
            font.pixelSize: 12
            font.weight: chip.active ? Font.DemiBold : Font.Normal
            color: chip.active ? "white" : Theme.textBody
        }
    }
}
