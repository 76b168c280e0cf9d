pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Dashboard
import Velmora.Design

// The recording in progress above the notes: level bars, title, live clock,
// an "Open" hint while hovered and a breathing dot.
Item {
    id: row
    property string title: ""
    property bool paused: false
    // "Recording · 1:05": the dashboard's clock, which C++ keeps.
    property string clockText: ""
    signal open()
    implicitHeight: 54
    readonly property bool hovering: hover.hovered

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: Qt.rgba(Theme.velmoraBlue.r, Theme.velmoraBlue.g, Theme.velmoraBlue.b, row.hovering ? 0.1 : 0.06)
        border.width: 1
        border.color: Qt.rgba(Theme.velmoraBlue.r, Theme.velmoraBlue.g, Theme.velmoraBlue.b, row.hovering ? 0.38 : 0.22)
        Behavior on color { ColorAnimation { duration: Theme.hoverAnimation.duration; easing.type: Easing.Bezier; easing.bezierCurve: Theme.hoverAnimation.bezierCurve } }
        Behavior on border.color { ColorAnimation { duration: Theme.hoverAnimation.duration; easing.type: Easing.Bezier; easing.bezierCurve: Theme.hoverAnimation.bezierCurve } }
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: row.open() }

    Row {
        anchors.left: parent.left; anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Rectangle {
            width: 34; height: 34; radius: 10
            color: Qt.rgba(Theme.velmoraBlue.r, Theme.velmoraBlue.g, Theme.velmoraBlue.b, 0.15)
            Row {
                anchors.centerIn: parent
                spacing: 2
                Repeater {
                    model: 4
                    Rectangle {
                        required property int index
                        width: 2.5; radius: 1.25
                        anchors.verticalCenter: parent.verticalCenter
                        color: Theme.velmoraBlue
                        property real t
                        height: row.paused ? 4 : (Math.sin(6 * t + 1.1 * index) * 0.5 + 0.5) * 9 + 4
                        NumberAnimation on t { from: 0; to: 2 * Math.PI; duration: 6283; loops: Animation.Infinite; running: row.visible && !row.paused }
                    }
                }
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                objectName: "liveRowTitle"
                text: row.title === "" ? qsTr("New note") : row.title
                textFormat: Text.PlainText
                font.pixelSize: 13; font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
            Text {
                objectName: "liveRowClock"
                text: row.clockText
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: row.paused ? Theme.textMuted : Theme.velmoraBlue
            }
        }
    }
    Row {
        anchors.right: parent.right; anchors.rightMargin: 18
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Open")
            textFormat: Text.PlainText
            font.pixelSize: 12; font.weight: Font.DemiBold
            color: Theme.textSecondary
            opacity: row.hovering ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: Theme.hoverAnimation.duration; easing.type: Easing.Bezier; easing.bezierCurve: Theme.hoverAnimation.bezierCurve } }
        }
        PulsingDot {
            objectName: "liveRowDot"
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.velmoraBlue
            size: 8
            paused: row.paused
        }
    }
}
