pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.Reference.AskAIWindows
import Velmora.Reference.Kit

// The compact recording controls: a 48-high capsule with five live level
// bars and the elapsed time, pause/resume and stop, and expand. It only
// reports clicks; the owner changes the recording or shows the panel.
Item {
    id: dock
    objectName: "recordingDock"
    // Recent input levels, 0 to 1, oldest first.
    property list<real> audioLevels: []
    property string elapsedLabel: ""
    // A RecordingState::Status value; only paused changes what shows.
    property int status: 0
    signal expand()
    signal pauseResume()
    signal stop()
    implicitWidth: row.width
    implicitHeight: 48
    width: implicitWidth
    height: implicitHeight

    ShadowLayer {
        source: capsule
        color: Qt.rgba(0, 0, 0, 0.08)
        blur: 7
        offsetY: 4
    }
    ContinuousRectangle {
        id: capsule
        anchors.fill: parent
        capsule: true
        color: Theme.controlSurface
        borderColor: Theme.cardBorder
        borderWidth: 1
    }
    Row {
        id: row
        height: parent.height
        rightPadding: 6
        Row {
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 14
            rightPadding: 12
            spacing: 10
            Row {
                objectName: "dockBars"
                anchors.verticalCenter: parent.verticalCenter
                width: 30
                height: 22
                spacing: 3
                Repeater {
                    model: RecordingDockModel.dockBarCount
                    delegate: Rectangle {
                        required property int index
                        objectName: "dockBar"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 3
                        height: RecordingDockModel.dockBarHeight(dock.audioLevels, index)
                        radius: 1.5
                        color: Theme.velmoraBlue
                        Behavior on height { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }
                    }
                }
            }
            Text {
                objectName: "dockElapsed"
                anchors.verticalCenter: parent.verticalCenter
                text: dock.elapsedLabel
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
        }
        Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 1; height: 24; color: Theme.cardBorder }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 8
            rightPadding: 8
            spacing: 8
            DockCircleButton {
                objectName: "dockPauseResume"
                style: DockCircleButton.NeutralStroked
                iconSystemName: RecordingDockModel.pauseResumeIcon(dock.status)
                iconSize: 12
                accessibleName: RecordingDockModel.pauseResumeLabel(dock.status)
                onClicked: dock.pauseResume()
            }
            DockCircleButton {
                objectName: "dockStop"
                style: DockCircleButton.PrimarySolid
                iconSystemName: "stop.fill"
                iconSize: 10
                accessibleName: qsTr("Stop recording")
                onClicked: dock.stop()
            }
        }
        Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 1; height: 24; color: Theme.cardBorder }
        DockCircleButton {
            objectName: "dockExpand"
            anchors.verticalCenter: parent.verticalCenter
            style: DockCircleButton.Borderless
            iconSystemName: "chevron.up"
            iconSize: 14
            accessibleName: qsTr("Expand recording panel")
            onClicked: dock.expand()
        }
    }
}
