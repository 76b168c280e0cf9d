import QtQuick
import Velmora.Design

// The square that picks a note for a bulk action: filled blue with a white
// check when on, a muted outline when off. Unless on or asked to show, it is
// transparent and takes no clicks, but keeps its 18-point place.
Item {
    id: box
    property bool isOn: false
    property bool shown: false
    signal toggled()
    readonly property bool active: isOn || shown
    implicitWidth: 18
    implicitHeight: 18
    opacity: active ? 1 : 0
    Accessible.role: Accessible.CheckBox
    Accessible.checked: isOn
    Accessible.name: qsTr("Select note")

    ContinuousRectangle {
        anchors.fill: parent
        radius: 5
        color: box.isOn ? Theme.velmoraBlue : "transparent"
        borderWidth: box.isOn ? 0 : 1.4
        borderColor: Qt.rgba(Theme.textMuted.r, Theme.textMuted.g, Theme.textMuted.b, 0.6)
    }
    Icon {
        anchors.centerIn: parent
        visible: box.isOn
        name: "checkmark"
        size: 10
        color: "white"
    }
    MouseArea {
        objectName: "checkboxArea"
        anchors.fill: parent
        enabled: box.active
        cursorShape: Qt.PointingHandCursor
        onClicked: box.toggled()
    }
}
