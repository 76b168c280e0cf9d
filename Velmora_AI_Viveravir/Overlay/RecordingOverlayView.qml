pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Velmora.Overlay
import Velmora.Design

// The recording pill: the mark, three level bars and a stop button. A tap
// brings the live note forward; dragging the background moves the window.
Item {
    id: root
    required property RecordingOverlayModel model
    // Controls' tips in the design's dark tip, on every appearance.
    palette.toolTipBase: Theme.toolTipFill
    palette.toolTipText: Theme.toolTipText
    width: 100
    height: 160
    // What the window is cut to without a compositor: the pill, with room
    // for its hover growth.
    readonly property rect shownArea: Qt.rect(pill.x - 2, pill.y - 2, pill.width + 4, pill.height + 4)
    readonly property real shownRadius: (pill.width + 4) / 2

    Item {
        id: pill
        objectName: "overlayPill"
        anchors.fill: parent
        anchors.margins: 24
        scale: pillHover.hovered ? 1.03 : 1
        Behavior on scale { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }

        // Drawn once as a picture of the capsule: the bars redraw the pill
        // many times a second, and an effect's blur would cost the pill's
        // window its layers and a shader compiler's tables.
        RoundedShadow {
            objectName: "overlayPillShadow"
            anchors.fill: outer
            radius: Math.min(width, height) / 2
            color: Qt.rgba(0, 0, 0, pillHover.hovered ? 0.16 : 0.12)
            blur: 14
            offsetY: 7
        }
        ContinuousRectangle {
            id: outer
            anchors.fill: parent
            capsule: true
            color: pillHover.hovered ? "#18202F" : "#111827"
        }
        ContinuousRectangle {
            anchors.fill: parent
            anchors.margins: 1.26
            capsule: true
            color: pillHover.hovered ? "#18202F" : "#111827"
            borderColor: "#4B5563"
            borderWidth: 0.6
        }

        PointingHandHover { id: pillHover }
        TapHandler { onTapped: root.model.focusLiveNote() }
        DragHandler {
            target: null
            onActiveChanged: if (active) root.Window.window.startSystemMove()
        }

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 1.26 + 11.55
            spacing: 12.6

            VelmoraSymbol {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.horizontalCenterOffset: 1.05
                height: 16.8
                width: 16.8 * 2 / 3
                tint: "#D5D5D5"
            }
            Row {
                id: bars
                objectName: "overlayBars"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 14.7
                height: 13.65
                spacing: 3.675
                Repeater {
                    model: 3
                    Rectangle {
                        required property int index
                        anchors.verticalCenter: parent.verticalCenter
                        width: 2.3625
                        radius: width / 2
                        height: root.model ? root.model.barHeights[index] : 0
                        color: "#80DBFF"
                        Behavior on height {
                            enabled: root.model !== null && !root.model.ticking
                            NumberAnimation { duration: 120; easing.type: Easing.OutQuad }
                        }
                    }
                }
            }
            Item {
                id: stop
                objectName: "overlayStop"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 27.3
                height: 27.3
                scale: (stopHover.hovered ? 1.05 : 1) * (stopTap.pressed ? 0.9 : 1)
                Behavior on scale { NumberAnimation { duration: 110; easing.type: Easing.OutCubic } }
                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: "#F04438"
                    opacity: stopHover.hovered ? 0.24 : 0.15
                }
                ContinuousRectangle {
                    anchors.centerIn: parent
                    width: 9.45
                    height: 9.45
                    radius: 2.625
                    color: "#F04438"
                }
                PointingHandHover { id: stopHover }
                TapHandler { id: stopTap; gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: root.model.stop() }
                ToolTip.text: qsTr("Stop recording")
                ToolTip.visible: stopHover.hovered
                ToolTip.delay: 600
            }
        }
    }
}
