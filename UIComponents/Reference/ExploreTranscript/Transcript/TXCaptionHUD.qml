import QtQuick
import QtQuick.Shapes
import Velmora.Design
import Velmora.Reference.ExploreTranscript
import Velmora.Reference.Kit

// Live captions over a call: a dark caption bar at the foot of a pastel
// backdrop with the live speaker and the sentence forming now, the previous
// sentence faint above it. Its colours are the same in light and dark.
Item {
    id: layout
    objectName: "txCaptionHUD"
    readonly property txTurn live: TXSample.liveTurn
    width: parent ? parent.width : 0
    height: 200

    ContinuousRectangle {
        anchors.fill: parent
        radius: 16
        gradient: LinearGradient {
            x1: 0; y1: 0; x2: layout.width; y2: layout.height
            GradientStop { position: 0; color: FolderTileStyle.color("9DB2D9") }
            GradientStop { position: 1; color: FolderTileStyle.color("C3B5D6") }
        }
    }
    Column {
        x: 16
        width: parent.width - 32
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        spacing: 6
        Text {
            objectName: "txCaptionPrevious"
            width: parent.width
            textFormat: Text.PlainText
            text: TXSample.turn(1).text
            maximumLineCount: 1
            elide: Text.ElideRight
            font.pixelSize: 13
            color: Qt.rgba(1, 1, 1, 0.55)
        }
        Item {
            objectName: "txCaptionBar"
            width: parent.width
            height: Math.max(chip.height, sentence.height) + 22
            ContinuousRectangle {
                anchors.fill: parent
                radius: 14
                color: Qt.rgba(0, 0, 0, 0.72)
                borderColor: Qt.rgba(1, 1, 1, 0.08)
                borderWidth: 1
            }
            Row {
                id: chip
                x: 14
                y: 11
                spacing: 5
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 7
                    height: 7
                    radius: 3.5
                    color: TXSample.accentColor(layout.live.isMe)
                }
                Text {
                    textFormat: Text.PlainText
                    text: TXSample.displayName(layout.live.isMe)
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: "white"
                }
            }
            TXLiveLine {
                id: sentence
                x: chip.x + chip.width + 10
                y: 11
                width: parent.width - x - 14
                full: layout.live.text
                size: 15
                base: Qt.rgba(1, 1, 1, 0.85)
                done: "white"
                brailleColor: FolderTileStyle.color("7AA2FF")
            }
        }
    }
}
