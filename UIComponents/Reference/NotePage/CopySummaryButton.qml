import QtQuick
import Velmora.Design

// "Copy summary" in the page's header.
Rectangle {
    id: button
    objectName: "copySummaryButton"
    signal clicked()
    implicitWidth: row.implicitWidth + 24
    implicitHeight: row.implicitHeight + 14
    radius: height / 2
    color: hover.hovered ? Theme.chipBackground : Theme.controlSurface
    border.width: 1
    border.color: Theme.pillBorder
    Behavior on color { ColorAnimation { duration: Theme.hoverAnimation.duration; easing.type: Easing.Bezier; easing.bezierCurve: Theme.hoverAnimation.bezierCurve } }
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Copy summary")
    Accessible.onPressAction: button.clicked()
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Icon { anchors.verticalCenter: parent.verticalCenter; name: "doc.on.doc"; size: 12; color: Theme.textPrimary }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Copy summary")
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: Font.Medium
            color: Theme.textPrimary
        }
    }
    PointingHandHover { id: hover }
    TapHandler { onTapped: button.clicked() }
}
