pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Settings

// The share card's statistics: "ALL TIME", the words-per-minute hero over a
// faint bar graph, and the three figures. The card and its picture share it.
Column {
    id: block
    required property VellixShareCardModel card
    readonly property color caption: "#9CA3AF"
    // Fractions of the graph's height, left to right.
    readonly property list<real> bars: [0.31, 0.51, 0.72, 0.87, 0.77, 0.56, 0.36, 0.26, 0.36, 0.56, 0.77, 0.92, 0.97, 0.87,
                                 0.67, 0.46, 0.31, 0.41, 0.62, 0.82, 0.92, 0.82, 0.62, 0.41, 0.26, 0.36, 0.51, 0.67,
                                 0.77, 0.62, 0.41, 0.26]
    spacing: 22

    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("ALL TIME")
        textFormat: Text.PlainText
        font.pixelSize: 12
        font.bold: true
        font.letterSpacing: 1.5
        color: block.caption
    }

    Item {
        width: block.width
        height: Math.max(160, hero.implicitHeight)
        Row {
            id: graph
            readonly property real slot: width / 32
            anchors.centerIn: parent
            width: parent.width
            height: 160
            spacing: slot * 0.55
            opacity: 0.18
            // The bars and their gaps fill the width.
            leftPadding: (width - 32 * slot * 0.45 - 31 * spacing) / 2
            Repeater {
                model: block.bars
                delegate: Rectangle {
                    required property real modelData
                    anchors.verticalCenter: parent.verticalCenter
                    width: graph.slot * 0.45
                    height: graph.height * modelData
                    radius: width / 2
                    color: "white"
                }
            }
        }
        Column {
            id: hero
            anchors.centerIn: parent
            spacing: 6
            Text {
                objectName: "shareHeroWpm"
                anchors.horizontalCenter: parent.horizontalCenter
                text: String(block.card.wpm)
                textFormat: Text.PlainText
                font.pixelSize: 110
                font.weight: Font.Black
                font.letterSpacing: -5
                color: "white"
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("words per minute")
                textFormat: Text.PlainText
                font.pixelSize: 16
                color: block.caption
            }
        }
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 44
        Repeater {
            // The lint of this Qt has no type for a 64-bit integer property.
            model: [[qsTr("WPM"), String(block.card.wpm)],
                    [qsTr("SAVED"), block.card.savedCompact],
                    [qsTr("WORDS"), String(block.card.words)]] // qmllint disable type
            delegate: Column {
                required property var modelData
                spacing: 2
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: parent.modelData[0]
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    font.letterSpacing: 1
                    color: block.caption
                }
                Text {
                    objectName: "shareFigure_" + parent.modelData[0]
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: parent.modelData[1]
                    textFormat: Text.PlainText
                    font.pixelSize: 32
                    font.weight: Font.Black
                    font.letterSpacing: -1
                    color: "white"
                }
            }
        }
    }
}
