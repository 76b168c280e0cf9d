import QtQuick
import Velmora.Reference.AskAIWindows

// The Ask AI section: the floating bar, held closed, and the chat panel in
// its quick-prompt form, cut to 420 high.
Column {
    id: section
    objectName: "askAISpecimens"
    spacing: 20

    Specimen {
        id: bar
        width: section.width
        name: "AskAnythingBar"
        file: "Views/AskAnythingBar"
        AskAnythingBar {
            objectName: "askBarSpecimen"
            width: bar.contentWidth
            placeholder: qsTr("Ask about this meeting")
            prompts: [qsTr("Summarize"), qsTr("Action items"), qsTr("Write recap")]
            // Held closed: the bar's own requests to open change nothing here.
            expanded: false
        }
    }
    Specimen {
        id: chat
        width: section.width
        name: "AskChatView"
        file: "Views/AskChatView"
        RoundedClip {
            objectName: "chatSpecimenFrame"
            width: chat.contentWidth
            height: 420
            radius: 10
            AskChatView {
                objectName: "chatSpecimen"
                anchors.fill: parent
                prompt: qsTr("Write weekly recap")
                isQuickPrompt: true
                isFullScreen: false
            }
        }
    }
}
