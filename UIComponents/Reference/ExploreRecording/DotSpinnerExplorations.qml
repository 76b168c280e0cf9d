pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.Reference.ExplorationKit
import Velmora.Reference.ExploreRecording
import Velmora.Reference.Kit

// Every preset of the text spinner running live on a dark terminal panel,
// spinners with a label, sizes and a doubled speed, and two spinners on the
// application's light surface. Each spinner keeps its own ticker, which runs
// only while the spinner is on screen.
Column {
    id: root
    objectName: "dotSpinnerExplorations"
    spacing: 14

    readonly property color green: FolderTileStyle.color("8BE9A0")

    // Padding 18, the full width, a dark rounded fill with a faint white edge.
    component DarkPanel: Item {
        id: panel
        default property alias content: holder.data
        width: root.width
        implicitHeight: holder.childrenRect.height + 36
        ContinuousRectangle {
            anchors.fill: parent
            radius: 12
            color: Qt.rgba(22 / 255, 24 / 255, 29 / 255, 1)
            borderColor: Qt.rgba(1, 1, 1, 0.08)
            borderWidth: 1
        }
        Item {
            id: holder
            x: 18
            y: 18
            width: panel.width - 36
            height: childrenRect.height
        }
    }
    component Spinner: KitDotSpinner {
        spacing: 8
        accessibilityText: qsTr("Loading")
    }

    ExplorationCaption { text: qsTr("Presets") }
    DarkPanel {
        objectName: "presetsPanel"
        Column {
            spacing: 16
            Repeater {
                model: DotSpinnerPresets.presetRows()
                Row {
                    id: presetRow
                    required property var modelData
                    objectName: "presetRow"
                    spacing: 18
                    Text {
                        objectName: "presetName"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 130
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: presetRow.modelData.name
                        font.family: AppFonts.monospaceFamily
                        font.pixelSize: 12
                        color: Qt.rgba(0x7D / 255, 0xD3 / 255, 0xA0 / 255, 0.6)
                    }
                    Spinner {
                        objectName: "presetSpinner"
                        anchors.verticalCenter: parent.verticalCenter
                        style: presetRow.modelData.style
                        customFrames: presetRow.modelData.frames
                        customInterval: presetRow.modelData.interval > 0 ? presetRow.modelData.interval : 0.08
                        size: 18
                        color: root.green
                    }
                }
            }
        }
    }

    ExplorationCaption { text: qsTr("With label") }
    DarkPanel {
        objectName: "labelPanel"
        Column {
            spacing: 16
            Spinner { style: DotSpinnerTicker.Braille; size: 15; color: "white"; label: qsTr("Thinking…") }
            Spinner { style: DotSpinnerTicker.Dots; size: 15; color: root.green; label: qsTr("Loading") }
            Spinner { style: DotSpinnerTicker.Bar; size: 15; color: FolderTileStyle.color("F6B45A"); label: qsTr("Transcribing your meeting") }
        }
    }

    ExplorationCaption { text: qsTr("Size & speed") }
    DarkPanel {
        objectName: "sizePanel"
        Row {
            spacing: 28
            Repeater {
                model: DotSpinnerPresets.sizeColumnRows()
                Column {
                    id: sizeColumn
                    required property var modelData
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    Spinner {
                        objectName: "sizeSpinner"
                        anchors.horizontalCenter: parent.horizontalCenter
                        style: DotSpinnerTicker.Braille
                        size: sizeColumn.modelData.size
                        speed: sizeColumn.modelData.speed
                        color: sizeColumn.modelData.color === "" ? "white" : FolderTileStyle.color(sizeColumn.modelData.color)
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        textFormat: Text.PlainText
                        text: sizeColumn.modelData.caption
                        font.family: AppFonts.monospaceFamily
                        font.pixelSize: 10
                        color: Qt.rgba(1, 1, 1, 0.4)
                    }
                }
            }
        }
    }

    ExplorationCaption { text: qsTr("In context — light surface") }
    Column {
        width: root.width
        spacing: 14
        Item {
            objectName: "summarizingPill"
            anchors.horizontalCenter: parent.horizontalCenter
            implicitWidth: pillRow.implicitWidth + 32
            implicitHeight: pillRow.implicitHeight + 18
            width: implicitWidth
            height: implicitHeight
            ContinuousRectangle { anchors.fill: parent; radius: 9; color: Theme.velmoraBlue }
            Row {
                id: pillRow
                anchors.centerIn: parent
                spacing: 8
                Spinner { anchors.verticalCenter: parent.verticalCenter; style: DotSpinnerTicker.Braille; size: 13; color: "white" }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: qsTr("Summarizing")
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: "white"
                }
            }
        }
        Item {
            objectName: "summaryCard"
            width: parent.width
            implicitHeight: cardSpinner.height + 28
            height: implicitHeight
            ContinuousRectangle {
                anchors.fill: parent
                radius: 12
                color: Theme.calendarCardBackground
                borderColor: Theme.cardBorder
                borderWidth: 1
            }
            Spinner {
                id: cardSpinner
                x: 14
                anchors.verticalCenter: parent.verticalCenter
                style: DotSpinnerTicker.Dots
                size: 14
                color: Theme.textSecondary
                label: qsTr("Generating the summary")
            }
        }
    }
}
