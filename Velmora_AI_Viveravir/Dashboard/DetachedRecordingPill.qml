pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Dashboard
import Velmora.Design

// The dark capsule at the bottom of the window while a recording runs and the
// user browses elsewhere: level bars, the title, and a stop button.
Rectangle {
    id: pill
    objectName: "detachedRecordingPill"
    property string title: ""
    property bool paused: false
    property real maxTitleWidth: 220
    signal open()
    signal stop()
    readonly property list<real> idleHeights: [7, 12, 16, 10, 6]
    width: row.implicitWidth + 14 + 8
    height: 40
    radius: height / 2
    color: "#1F1F22"
    border.width: 1
    border.color: Qt.rgba(1, 1, 1, 0.08)
    scale: hover.hovered ? 1.02 : 1
    Behavior on scale { NumberAnimation { duration: Theme.hoverAnimation.duration } }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: pill.open() }
    Accessible.role: Accessible.Button
    Accessible.name: pill.title + qsTr(", recording in progress")
    Accessible.description: qsTr("Opens the live note")
    Accessible.onPressAction: pill.open()
    // Away, it leaves the accessibility tree.
    Accessible.ignored: !visible

    Row {
        id: row
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2.5
            opacity: pill.paused ? 0.45 : 1
            Repeater {
                model: 5
                Rectangle {
                    id: bar
                    required property int index
                    anchors.verticalCenter: parent.verticalCenter
                    width: 3; radius: 1.25
                    height: pill.idleHeights[bar.index]
                    color: "#60A5FA"
                    SequentialAnimation on height {
                        running: pill.visible && !pill.paused && !Theme.reduceMotion
                        loops: Animation.Infinite
                        PauseAnimation { duration: bar.index * 110 }
                        NumberAnimation { to: pill.idleHeights[bar.index] * 1.4; duration: 450; easing.type: Easing.InOutQuad }
                        NumberAnimation { to: pill.idleHeights[bar.index]; duration: 450; easing.type: Easing.InOutQuad }
                    }
                }
            }
        }
        PillMarqueeTitle {
            anchors.verticalCenter: parent.verticalCenter
            title: pill.title === "" ? qsTr("New note") : pill.title
            maxWidth: pill.maxTitleWidth
            color: "#FFFFFF"
            fadeColor: pill.color
        }
        Rectangle {
            objectName: "pillStopButton"
            anchors.verticalCenter: parent.verticalCenter
            width: 22; height: 22; radius: 11
            color: hover.hovered ? Qt.rgba(1, 1, 1, 0.1) : "transparent"
            Icon { anchors.centerIn: parent; name: "xmark"; size: 10; color: Qt.rgba(1, 1, 1, 0.65); lineWidth: 2.5 }
            TapHandler { onTapped: pill.stop() }
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Stop recording")
            Accessible.onPressAction: pill.stop()
            Accessible.ignored: !visible
        }
    }
}
