import QtQuick
import Velmora.Design
import Velmora.Reference.States

// Value 8: a note's summary whose "Summarise" waits for the model.
Rectangle {
    id: card
    required property real progress
    implicitWidth: 440
    implicitHeight: content.implicitHeight + 36
    radius: 14
    color: Theme.appBackground
    border.width: 1
    border.color: Theme.cardBorder
    Column {
        id: content
        x: 18; y: 18
        width: parent.width - 36
        spacing: 14
        Text {
            text: qsTr("Summary")
            textFormat: Text.PlainText
            font.pixelSize: 15; font.weight: Font.DemiBold
            color: Theme.textPrimary
        }
        Column {
            width: parent.width
            spacing: 7
            Repeater {
                model: [0.9, 0.7, 0.8]
                Rectangle {
                    required property real modelData
                    width: parent.width * modelData
                    height: 9
                    radius: 4.5
                    color: Qt.rgba(Theme.textMuted.r, Theme.textMuted.g, Theme.textMuted.b, 0.16)
                }
            }
        }
        Row {
            spacing: 12
            // A styled label, not a button.
            Rectangle {
                width: waiting.implicitWidth + 32
                height: waiting.implicitHeight + 16
                radius: height / 2
                color: Theme.chipBackground
                border.width: 1
                border.color: Theme.border
                Row {
                    id: waiting
                    anchors.centerIn: parent
                    spacing: 7
                    Icon {
                        id: spinner
                        anchors.verticalCenter: parent.verticalCenter
                        name: "arrow.triangle.2.circlepath"; size: 11; color: Theme.textMuted
                        // One turn a second; a single turn with reduced motion.
                        RotationAnimation on rotation {
                            objectName: "waitingTurn"
                            // Still while hidden, so a hidden page draws nothing.
                            running: spinner.visible
                            from: 0; to: 360
                            duration: Theme.reduceMotion ? 350 : 1000
                            loops: Theme.reduceMotion ? 1 : Animation.Infinite
                        }
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Summarise")
                        textFormat: Text.PlainText
                        font.pixelSize: 13; font.weight: Font.DemiBold
                        color: Theme.textMuted
                    }
                }
            }
            Text {
                objectName: "waitingLine"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Summary AI %1 — activates when ready").arg(BackgroundDownload.percentLabel(card.progress))
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: Theme.textSecondary
            }
        }
    }
}
