import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Settings

// The switch of a settings row; `toggled` carries the new value and the
// owner writes it, so the shown value always comes from the store.
Item {
    id: sw
    property bool checked: false
    signal toggled(bool value)
    implicitWidth: 38
    implicitHeight: 22
    Accessible.role: Accessible.CheckBox
    Accessible.checked: checked

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: sw.checked ? Theme.velmoraBlue : Theme.tabTrack
        border.color: Theme.cardBorder
        border.width: sw.checked ? 0 : 1
        Behavior on color { ColorAnimation { duration: 140 } }
        Rectangle {
            // Follows the track, so a smaller switch keeps its proportions.
            width: parent.height - 4
            height: width
            radius: width / 2
            y: 2
            x: sw.checked ? parent.width - width - 2 : 2
            color: "white"
            Behavior on x { NumberAnimation { duration: 140; easing.type: Easing.OutCubic } }
        }
    }
    PointingHandHover {}
    TapHandler { onTapped: sw.toggled(!sw.checked) }
}
