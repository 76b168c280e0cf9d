import QtQuick
import Velmora.Design

// Tells the user the prompt is on the clipboard and where to paste it.
Rectangle {
    id: card
    property string provider: "claude"
    signal confirm()
    readonly property string providerName: provider === "chatGPT" ? "ChatGPT" : provider === "perplexity" ? "Perplexity" : "Claude"
    width: 436
    height: column.implicitHeight + 68
    radius: 24
    color: Theme.dark ? "#2E2E30" : "#FFFFFF"
    border.width: 1
    border.color: Theme.dark ? "#3A3A3C" : "#EEEEEE"

    Column {
        id: column
        x: 37
        y: 28
        width: parent.width - 74
        spacing: 20
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 60
            height: 60
            radius: 14
            color: Theme.dark ? "#24365E" : Qt.rgba(0x09 / 255, 0x5A / 255, 0xE9 / 255, 0.07)
            Icon { anchors.centerIn: parent; name: "doc.on.doc"; size: 25; color: Theme.dark ? "#7DAEFF" : "#095AE9" }
        }
        Column {
            width: parent.width
            spacing: 10
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Transcript and prompt copied")
                textFormat: Text.PlainText
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
            Text {
                objectName: "copiedCardBody"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                lineHeight: 1.1
                text: qsTr("This is too long to send as a link. Paste it into %1 to continue.").arg(card.providerName)
                textFormat: Text.PlainText
                font.pixelSize: 16
                color: Theme.textSecondary
            }
        }
        Rectangle {
            objectName: "gotItButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 171
            height: 44
            radius: 22
            color: hover.hovered ? "#0A4FCC" : "#095AE9"
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Got it")
            Accessible.onPressAction: card.confirm()
            Text {
                anchors.centerIn: parent
                text: qsTr("Got it")
                textFormat: Text.PlainText
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: "#FFFFFF"
            }
            PointingHandHover { id: hover }
            TapHandler { onTapped: card.confirm() }
        }
    }
}
