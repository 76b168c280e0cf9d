import QtQuick
import Velmora.Design
import Velmora.Reference.ExplorationKit

// One step of the thinking checklist: a check when done, else the still
// circling arrows, in a 16-wide column so every title starts at one x.
Row {
    id: step
    property bool done
    property string title
    spacing: 10

    Item {
        anchors.verticalCenter: parent.verticalCenter
        width: 16
        height: 16
        NotePageSymbol {
            anchors.centerIn: parent
            name: step.done ? "checkmark" : "arrow.triangle.2.circlepath"
            size: 12
            weight: Font.DemiBold
            color: step.done ? Theme.token("textSecondary", false) : Theme.token("textMuted", false)
        }
    }
    Text {
        objectName: "stepTitle"
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        text: step.title
        font.pixelSize: 15
        font.weight: step.done ? Font.DemiBold : Font.Normal
        color: step.done ? Theme.token("textPrimary", false) : Theme.token("textMuted", false)
    }
}
