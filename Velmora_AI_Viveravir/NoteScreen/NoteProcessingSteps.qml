pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design

// Two checklist rows: transcribing, then summarizing.
Column {
    id: steps
    property bool transcribeDone: false
    spacing: 16

    Repeater {
        model: [
            { text: qsTr("Transcribing your meeting"), state: steps.transcribeDone ? "done" : "progress" },
            { text: qsTr("Summarizing key points"), state: steps.transcribeDone ? "progress" : "waiting" }
        ]
        delegate: Row {
            id: step
            required property var modelData
            spacing: 10
            Item {
                width: 16
                height: 16
                anchors.verticalCenter: parent.verticalCenter
                Icon {
                    anchors.centerIn: parent
                    visible: step.modelData.state === "done"
                    name: "checkmark"
                    size: 12
                    color: Theme.textSecondary
                }
                InlineSpinner {
                    anchors.centerIn: parent
                    visible: step.modelData.state === "progress"
                    size: 14
                    color: Theme.textSecondary
                }
                Rectangle {
                    anchors.centerIn: parent
                    visible: step.modelData.state === "waiting"
                    width: 11
                    height: 11
                    radius: 5.5
                    color: "transparent"
                    border.width: 1
                    border.color: Theme.cardBorder
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: step.modelData.text
                textFormat: Text.PlainText
                font.pixelSize: 15
                font.weight: step.modelData.state === "waiting" ? Font.Normal : Font.DemiBold
                color: step.modelData.state === "waiting" ? Theme.textMuted : Theme.textPrimary
            }
        }
    }
}
