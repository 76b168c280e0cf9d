pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design

// Checklist rows: by default two, transcribing then summarizing. A host
// may give its own step texts and the index of the current step instead;
// the current step can carry a moving highlight and its own spinner.
Column {
    id: steps
    property bool transcribeDone: false
    property list<string> stepTexts: []
    property int activeStep: 0
    property bool sweep: false
    // The current step's indicator; the inline arc when none.
    property Component currentIndicator: null
    spacing: 16

    Repeater {
        model: steps.stepTexts.length > 0
               ? Array.from(steps.stepTexts, (t, i) => ({ text: t, state: i < steps.activeStep ? "done" : i === steps.activeStep ? "progress" : "waiting" }))
               : [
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
                    visible: step.modelData.state === "progress" && steps.currentIndicator === null
                    size: 14
                    color: Theme.textSecondary
                }
                Loader {
                    anchors.centerIn: parent
                    active: step.modelData.state === "progress" && steps.currentIndicator !== null
                    sourceComponent: steps.currentIndicator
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
            Item {
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: stepText.implicitWidth
                implicitHeight: stepText.implicitHeight
                Text {
                    id: stepText
                    objectName: "processingStepText"
                    text: step.modelData.text
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    font.weight: step.modelData.state === "waiting" ? Font.Normal : Font.DemiBold
                    color: step.modelData.state === "waiting" ? Theme.textMuted : Theme.textPrimary
                }
                HighlightSweep {
                    anchors.fill: stepText
                    source: stepText
                    running: steps.sweep && step.modelData.state === "progress"
                }
            }
        }
    }
}
