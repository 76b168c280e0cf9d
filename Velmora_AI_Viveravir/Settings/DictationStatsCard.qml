import QtQuick
import Velmora.Design
import Velmora.Settings

// The "All time" dictation figures on a blue card with two faint rings.
Rectangle {
    id: card
    property var stats: ({})
    width: parent ? parent.width : implicitWidth
    implicitHeight: column.implicitHeight + 32
    radius: 16
    color: Theme.statsCardBackground
    clip: true

    Item {
        anchors.right: parent.right
        anchors.top: parent.top
        Repeater {
            model: [220, 140]
            delegate: Rectangle {
                required property int modelData
                width: modelData
                height: modelData
                radius: modelData / 2
                x: 60 - modelData / 2
                y: -70 - modelData / 2
                color: "transparent"
                border.color: Qt.rgba(1, 1, 1, 0.10)
                border.width: 1.5
            }
        }
    }
    Column {
        id: column
        x: 16
        y: 16
        width: card.width - 32
        spacing: 16
        Text {
            leftPadding: 8
            topPadding: 4
            text: qsTr("All time")
            font.pixelSize: 16
            font.bold: true
            color: "white"
        }
        Rectangle {
            objectName: "statsFigures"
            width: parent.width
            height: figures.implicitHeight + 44
            radius: 14
            color: Theme.statsPanelBackground
            Row {
                id: figures
                y: 22
                width: parent.width
                Repeater {
                    model: [[String(card.stats.wpm ?? 0) + " WPM", qsTr("Avg speed")],
                            [String(card.stats.words ?? 0), qsTr("Words")],
                            [String(card.stats.apps ?? 0), qsTr("Apps used")],
                            [card.stats.saved ?? "0 sec", qsTr("Saved")]]
                    delegate: Item {
                        required property var modelData
                        required property int index
                        width: figures.width / 4
                        height: tile.implicitHeight
                        Rectangle {
                            visible: parent.index > 0
                            width: 1
                            height: parent.height - 4
                            y: 2
                            color: Theme.statsDivider
                        }
                        Column {
                            id: tile
                            x: 20
                            spacing: 6
                            Text { text: modelData[0]; font.pixelSize: 22; font.bold: true; color: Theme.statsValueText }
                            Text { text: modelData[1]; font.pixelSize: 13; color: Theme.statsLabelText }
                        }
                    }
                }
            }
        }
    }
}
