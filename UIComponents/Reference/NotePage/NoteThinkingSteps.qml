import QtQuick
import Velmora.NoteScreen
import Velmora.Design
import Velmora.Reference.Kit
import Velmora.Reference.NotePage

// The staged progress while the summary is made: the current step spins
// and carries the highlight sweep, earlier ones are ticked off. The ticker
// restarts from the first step each time the list is shown.
Item {
    id: list
    objectName: "noteThinkingSteps"
    property list<string> steps: [qsTr("Reading transcript"), qsTr("Analyzing the transcript content"),
        qsTr("Analyzing your notes"), qsTr("Identifying key decisions and action items"),
        qsTr("Structuring the summary sections"), qsTr("Generating the summary")]
    property real stepDuration: 0.9
    readonly property alias ticker: ticker
    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    ThinkingStepsTicker {
        id: ticker
        stepCount: list.steps.length
        stepDuration: list.stepDuration
    }
    NoteProcessingSteps {
        id: column
        stepTexts: list.steps
        activeStep: ticker.active
        sweep: true
        currentIndicator: Component {
            KitDotSpinner {
                size: 14
                color: Theme.textSecondary
                label: ""
            }
        }
    }
    function restart() {
        if (visible)
            ticker.show(Theme.reduceMotion)
        else
            ticker.hide()
    }
    onVisibleChanged: restart()
    Component.onCompleted: restart()
    Component.onDestruction: ticker.hide()
}
