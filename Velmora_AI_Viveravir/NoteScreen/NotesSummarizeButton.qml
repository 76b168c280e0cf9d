import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

// The small "Summarize" pill of the notes tab; enabled once the summary
// model is on disk.
Rectangle {
    id: button
    objectName: "notesSummarizeButton"
    property bool summaryReady: false
    // Why it cannot summarize yet: the model's download or its failure.
    property string unavailableText: qsTr("Downloading AI summary model… You can summarize once it's done.")
    signal summarize()
    readonly property color tint: summaryReady ? "#095AE9" : Theme.textPlaceholder
    implicitWidth: row.implicitWidth + 20
    implicitHeight: row.implicitHeight + 10
    radius: height / 2
    color: hover.hovered && summaryReady ? Theme.chipBackground : Theme.controlSurface
    border.width: 1
    border.color: Theme.pillBorder
    Behavior on color { ColorAnimation { duration: Theme.hoverAnimation.duration; easing.type: Easing.OutQuad } }
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Summarize with AI")
    Accessible.onPressAction: if (button.summaryReady) button.summarize()
    ToolTip.visible: hover.hovered
    ToolTip.text: summaryReady ? qsTr("Generate an AI summary from this transcript")
                               : button.unavailableText
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 5
        Icon { anchors.verticalCenter: parent.verticalCenter; name: "sparkles"; size: 11; color: button.tint }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Summarize")
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.Medium
            color: button.tint
        }
    }
    PointingHandHover { id: hover; changesCursor: button.summaryReady }
    TapHandler { enabled: button.summaryReady; onTapped: button.summarize() }
}
