import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

// "Join Meet" (or "Join meeting"): opens the event's meeting link. The page
// decides what the link is and whether it may open.
Rectangle {
    id: pill
    objectName: "meetingLinkPill"
    property string label: ""
    property string provider: ""
    signal clicked()
    implicitWidth: row.implicitWidth + 24
    implicitHeight: row.implicitHeight + 10
    radius: height / 2
    color: hover.hovered ? Theme.chipBackground : Theme.calendarCardBackground
    border.width: 1
    border.color: Theme.cardBorder
    Behavior on color { ColorAnimation { duration: Theme.hoverAnimation.duration; easing.type: Easing.OutQuad } }
    Accessible.role: Accessible.Button
    Accessible.name: pill.label
    Accessible.description: qsTr("Open meeting link")
    Accessible.onPressAction: pill.clicked()
    ToolTip.visible: hover.hovered
    ToolTip.text: qsTr("Open meeting link")
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            // A drawn mark of the service stands in until the calendar's icons come.
            name: pill.provider === "" ? "link" : "waveform"
            size: pill.provider === "" ? 11 : 13
            color: Theme.velmoraBlue
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: pill.label
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.Medium
            color: Theme.velmoraBlue
        }
    }
    PointingHandHover { id: hover }
    TapHandler { onTapped: pill.clicked() }
}
