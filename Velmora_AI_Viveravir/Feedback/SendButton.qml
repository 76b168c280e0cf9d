import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

// The form's blue send capsule: darker while hovered and enabled, 60 % when
// disabled, shrinking a little while pressed.
AbstractButton {
    id: control
    property bool busy: false
    property string iconName: ""
    hoverEnabled: true
    leftPadding: 22
    rightPadding: 22
    topPadding: 10
    bottomPadding: 10
    opacity: enabled ? 1 : 0.6
    scale: down ? 0.97 : 1
    Behavior on scale { NumberAnimation { duration: Theme.pressAnimation.duration; easing.type: Easing.OutCubic } }

    background: Rectangle {
        radius: height / 2
        color: hoverHandler.hovered && control.enabled ? Theme.actionBlueHover : Theme.actionBlue
        Behavior on color { ColorAnimation { duration: Theme.hoverAnimation.duration } }
    }
    contentItem: Row {
        spacing: 8
        InlineSpinner {
            anchors.verticalCenter: parent.verticalCenter
            visible: control.busy
            color: "white"
            size: 13
        }
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: control.iconName !== ""
            name: control.iconName
            size: 13
            lineWidth: 2.2
            color: "white"
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            textFormat: Text.PlainText
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: "white"
        }
    }
    PointingHandHover { id: hoverHandler; changesCursor: control.enabled }
}
