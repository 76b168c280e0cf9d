import QtQuick
import Velmora.Design
import Velmora.Reference.States

// Value 7: a "Finishing setup" card in the middle of the page.
Rectangle {
    id: card
    required property real progress
    implicitWidth: 380
    implicitHeight: content.implicitHeight + 48
    radius: 16
    color: Theme.appBackground
    border.width: 1
    border.color: Theme.cardBorder
    Column {
        id: content
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 12
        BGGlyphDisc { anchors.horizontalCenter: parent.horizontalCenter; symbol: "sparkles"; size: 40 }
        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 4
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Finishing setup")
                textFormat: Text.PlainText
                font.family: Theme.brandFamily
                font.pixelSize: 18; font.weight: Font.Medium
                color: Theme.textPrimary
            }
            Text {
                width: 300
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: qsTr("Your summary AI is downloading. Keep exploring — recording already works, and summaries switch on automatically.")
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: Theme.textSecondary
            }
        }
        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 300
            spacing: 6
            BGBar { width: parent.width; height: 6; progress: card.progress }
            Item {
                width: parent.width
                height: caption.implicitHeight
                Text {
                    id: caption
                    text: qsTr("Summary AI")
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: Theme.textMuted
                }
                Text {
                    objectName: "setupLine"
                    anchors.right: parent.right
                    text: BackgroundDownload.percentLabel(card.progress) + " · " + BackgroundDownload.etaLabel(card.progress)
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: Theme.textMuted
                }
            }
        }
    }
}
