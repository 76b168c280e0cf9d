import QtQuick
import QtQuick.Shapes
import Velmora.NoteScreen
import Velmora.Design
import Velmora.Reference.Kit
import Velmora.Reference.NotePage

// The caption HUD: live captions at the foot of a 200-high gradient panel,
// a dim line with the last turn above a dark caption bar that names the
// speaker and shows their words, or "speaking" while someone talks.
Item {
    id: layout
    objectName: "txCaptionHUD"
    property TranscriptRowsModel entries
    property var live: null
    readonly property alias speakerIsMe: latest.speakerIsMe
    readonly property alias speakerName: latest.speakerName
    width: parent ? parent.width : 0
    height: 200
    // A long caption grows the bar upwards; what passes the top is cut off.
    clip: true

    TranscriptLatestTurn {
        id: latest
        rows: layout.entries
        hasLive: layout.live !== null
        liveIsMe: layout.live ? layout.live.isMe : false
        liveName: layout.live ? layout.live.name : ""
    }

    ContinuousRectangle {
        anchors.fill: parent
        radius: 16
        gradient: LinearGradient {
            x1: 0; y1: 0
            x2: layout.width; y2: layout.height
            GradientStop { position: 0; color: "#9DB2D9" }
            GradientStop { position: 1; color: "#C3B5D6" }
        }
    }

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        spacing: 6
        Text {
            objectName: "captionContext"
            visible: latest.present
            width: parent.width
            text: latest.text
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            font.pixelSize: 13
            color: Qt.rgba(1, 1, 1, 0.55)
        }
        Item {
            objectName: "captionBar"
            width: parent.width
            height: bar.height + 22
            ContinuousRectangle {
                anchors.fill: parent
                radius: 14
                color: Qt.rgba(0, 0, 0, 0.72)
                borderColor: Qt.rgba(1, 1, 1, 0.08)
                borderWidth: 1
            }
            Row {
                id: bar
                x: 14
                y: 11
                width: parent.width - 28
                spacing: 10
                Row {
                    id: tag
                    spacing: 5
                    // One caption line, so the tag sits level with its first line.
                    height: 21
                    Rectangle {
                        objectName: "captionDot"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 7
                        height: 7
                        radius: 3.5
                        color: TranscriptTurns.speakerColor(latest.speakerIsMe)
                    }
                    Text {
                        id: tagName
                        anchors.verticalCenter: parent.verticalCenter
                        text: latest.speakerName
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                        color: "white"
                    }
                }
                Row {
                    objectName: "captionSpeaking"
                    visible: layout.live !== null
                    spacing: 8
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("speaking")
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        font.weight: Font.Medium
                        color: "white"
                    }
                    KitDotSpinner {
                        anchors.verticalCenter: parent.verticalCenter
                        size: 13
                        color: "#7AA2FF"
                        label: ""
                    }
                }
                Text {
                    id: captionText
                    objectName: "captionText"
                    visible: layout.live === null && latest.present
                    width: bar.width - tag.width - bar.spacing
                    text: latest.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 15
                    font.weight: Font.Medium
                    lineHeightMode: Text.FixedHeight
                    lineHeight: Math.ceil(font.pixelSize * 1.25) + 2
                    color: "white"
                }
            }
        }
    }
}
