pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.Reference.AskAIWindows
import Velmora.Reference.Kit

// The large recording controls, a 500-wide card: while recording a pulsing
// header with the elapsed time, the orb with 32 live bars, pause/resume and
// stop and a privacy note; while processing "Generating summary", the orb
// alone and the transcription and summary steps. Minimize asks the owner for
// the dock back; the panel itself changes nothing.
Item {
    id: panel
    objectName: "recordingExpandedPanel"
    property int mode: RecordingDockModel.PanelMode.recording
    // Recording: the elapsed time, formatted by the owner.
    property string elapsed: ""
    // Processing: seconds spent so far (negative while not known) and
    // whether transcription has finished.
    property real transcribeElapsed: -1
    property real summarizeElapsed: -1
    property bool transcribeDone: false
    property list<real> audioLevels: []
    // A RecordingState::Status value; only paused changes what shows.
    property int status: 0
    readonly property bool recording: mode === RecordingDockModel.PanelMode.recording
    readonly property var stepRows: RecordingDockModel.stepRowList(transcribeElapsed, summarizeElapsed, transcribeDone)
    signal minimize()
    signal pauseResume()
    signal stop()
    width: 500
    height: column.height

    ShadowLayer {
        source: card
        color: Qt.rgba(0, 0, 0, 0.18)
        blur: 30
        offsetY: 14
    }
    ContinuousRectangle {
        id: card
        anchors.fill: parent
        radius: 20
        color: Theme.controlSurface
        borderColor: Theme.cardBorder
        borderWidth: 1
    }

    Column {
        id: column
        width: parent.width
        Item {
            width: parent.width
            height: 14 + 26
            PanelCircleButton {
                objectName: "panelMinimize"
                anchors.right: parent.right
                anchors.rightMargin: 14
                y: 14
                style: PanelCircleButton.Minimize
                systemImage: "minus"
                accessibleName: qsTr("Minimize panel")
                onClicked: panel.minimize()
            }
        }
        Column {
            id: main
            x: 32
            width: parent.width - 64
            topPadding: 4
            bottomPadding: panel.recording ? 14 : 28
            spacing: 24

            // Header.
            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 6
                Row {
                    visible: panel.recording
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 10
                    PulsingDot {
                        anchors.verticalCenter: parent.verticalCenter
                        color: Theme.velmoraBlue
                        size: 8
                    }
                    Text {
                        text: qsTr("Recording")
                        textFormat: Text.PlainText
                        font: AppFonts.font(Font.Medium, 22)
                        color: Theme.textPrimary
                    }
                }
                Text {
                    objectName: "panelElapsed"
                    visible: panel.recording
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: panel.elapsed
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    color: Theme.textMuted
                }
                Text {
                    visible: !panel.recording
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("Generating summary")
                    textFormat: Text.PlainText
                    font: AppFonts.font(Font.Medium, 22)
                    color: Theme.textPrimary
                }
            }

            // The orb.
            Item {
                objectName: "panelOrb"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 100
                height: 100
                WelcomeBackgroundShapes {
                    id: shapes
                    anchors.fill: parent
                    visible: !circle.available
                    blurMultiplier: 0.2
                    speedMultiplier: 5
                    motionMultiplier: 2
                    palette: WelcomeBackgroundShapes.Brand
                }
                Rectangle {
                    id: disc
                    anchors.fill: parent
                    radius: 50
                    visible: false
                }
                MaskLayer {
                    id: circle
                    anchors.fill: parent
                    source: shapes
                    maskSource: disc
                }
                Row {
                    objectName: "orbBars"
                    visible: panel.recording
                    anchors.centerIn: parent
                    width: 92
                    height: 56
                    spacing: 1.5
                    Repeater {
                        model: panel.recording ? RecordingDockModel.orbBarCount : 0
                        delegate: Rectangle {
                            required property int index
                            objectName: "orbBar"
                            anchors.verticalCenter: parent.verticalCenter
                            width: 1.5
                            height: RecordingDockModel.orbBarHeight(panel.audioLevels, index)
                            radius: 0.75
                            color: "white"
                            Behavior on height { NumberAnimation { duration: 60; easing.type: Easing.OutQuad } }
                        }
                    }
                }
            }

            // Recording controls.
            Column {
                visible: panel.recording
                width: parent.width
                spacing: 20
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: qsTr("Transcript and summary will be ready when you stop")
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    color: Theme.textSecondary
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 12
                    PanelCircleButton {
                        objectName: "panelPauseResume"
                        style: PanelCircleButton.Neutral
                        systemImage: RecordingDockModel.pauseResumeIcon(panel.status)
                        accessibleName: RecordingDockModel.pauseResumeLabel(panel.status)
                        onClicked: panel.pauseResume()
                    }
                    PanelCircleButton {
                        objectName: "panelStop"
                        style: PanelCircleButton.Inverted
                        systemImage: "stop.fill"
                        accessibleName: qsTr("Stop recording")
                        onClicked: panel.stop()
                    }
                }
            }

            // Processing steps.
            Column {
                visible: !panel.recording
                width: parent.width
                spacing: 14
                Column {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(360, parent.width)
                    spacing: 10
                    Repeater {
                        model: panel.stepRows
                        delegate: Item {
                            id: step
                            required property var modelData
                            objectName: "panelStepRow"
                            readonly property int state: modelData.state
                            readonly property string title: modelData.title
                            readonly property string detail: modelData.detail
                            width: parent.width
                            height: 18
                            Item {
                                id: indicator
                                anchors.verticalCenter: parent.verticalCenter
                                width: 16
                                height: 16
                                Icon {
                                    objectName: "stepDone"
                                    visible: step.state === RecordingDockModel.StepState.done
                                    anchors.centerIn: parent
                                    name: "checkmark"
                                    size: 11
                                    lineWidth: 3
                                    color: "#16A34A"
                                }
                                KitInlineSpinner {
                                    objectName: "stepActive"
                                    visible: step.state === RecordingDockModel.StepState.active
                                    anchors.centerIn: parent
                                    color: Theme.textSecondary
                                    size: 12
                                    lineWidth: 1.6
                                }
                                Rectangle {
                                    objectName: "stepPending"
                                    visible: step.state === RecordingDockModel.StepState.pending
                                    anchors.centerIn: parent
                                    width: 10
                                    height: 10
                                    radius: 5
                                    color: "transparent"
                                    border.width: 1
                                    border.color: Theme.cardBorder
                                }
                            }
                            Text {
                                objectName: "stepTitle"
                                anchors.left: indicator.right
                                anchors.leftMargin: 10
                                anchors.verticalCenter: parent.verticalCenter
                                text: step.title
                                textFormat: Text.PlainText
                                font.pixelSize: 13
                                color: step.state === RecordingDockModel.StepState.pending ? Theme.textMuted : Theme.textPrimary
                            }
                            Text {
                                objectName: "stepDetail"
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                text: step.detail
                                textFormat: Text.PlainText
                                font.pixelSize: 12
                                color: Theme.textSecondary
                            }
                        }
                    }
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: qsTr("You can leave this view — we'll notify you when ready.")
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: Theme.textMuted
                }
            }
        }
        Text {
            objectName: "panelPrivacyNote"
            visible: panel.recording
            x: 32
            width: parent.width - 64
            bottomPadding: 18
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("Audio stays on your computer — don't forget to mention you're recording.")
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: Theme.textMuted
        }
    }
}
