pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Settings

// The "All time" dictation figures on a blue card with two faint rings.
Rectangle {
    id: card
    property var stats: ({})
    signal share()
    width: parent ? parent.width : implicitWidth
    implicitHeight: column.implicitHeight + 32
    radius: 16
    color: Theme.statsCardBackground
    clip: true

    // The rings' frames hang from the top-right corner, moved 60 right and
    // 70 up: both are centred 50 in from the right edge and 40 down.
    Item {
        objectName: "statsRings"
        anchors.right: parent.right
        anchors.top: parent.top
        Repeater {
            model: [220, 140]
            delegate: Rectangle {
                required property int modelData
                width: modelData
                height: modelData
                radius: modelData / 2
                x: -50 - modelData / 2
                y: 40 - modelData / 2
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
        Item {
            width: parent.width
            height: allTime.implicitHeight
            Text {
                id: allTime
                leftPadding: 8
                topPadding: 4
                text: qsTr("All time")
                font.pixelSize: 16
                font.bold: true
                color: "white"
            }
            AbstractButton {
                id: shareButton
                objectName: "shareStatsButton"
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.bottom: parent.bottom
                width: 22
                height: 22
                Accessible.name: qsTr("Share summary")
                onClicked: card.share()
                contentItem: Item {
                    Icon {
                        anchors.centerIn: parent
                        name: "square.and.arrow.up"
                        size: 13
                        color: Qt.rgba(1, 1, 1, 0.9)
                    }
                }
                PointingHandHover {}
                HoverTip { text: qsTr("Share summary") }
            }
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
                        id: figure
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
                            Text { text: figure.modelData[0]; font.pixelSize: 22; font.bold: true; color: Theme.statsValueText }
                            Text { text: figure.modelData[1]; font.pixelSize: 13; color: Theme.statsLabelText }
                        }
                    }
                }
            }
        }
    }
}
