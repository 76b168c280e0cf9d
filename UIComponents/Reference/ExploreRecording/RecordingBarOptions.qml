import QtQuick
import Velmora.Design
import Velmora.Reference.ExplorationKit
import Velmora.Reference.Kit

// Three options for the floating control of a live session, frozen at 00:11.
Column {
    id: root
    objectName: "recordingBarOptions"
    spacing: 14

    // The five blue bars of a level meter.
    component Waveform: Row {
        spacing: 2
        Repeater {
            model: [10, 18, 8, 14, 6]
            ContinuousRectangle {
                required property int modelData
                anchors.verticalCenter: parent.verticalCenter
                width: 3
                height: modelData
                capsule: true
                color: Theme.velmoraBlue
            }
        }
    }
    component CircleButton: Item {
        id: circle
        property string symbol
        property color fill
        property color tint
        width: 28
        height: 28
        Rectangle { anchors.fill: parent; radius: width / 2; color: circle.fill }
        Icon {
            anchors.centerIn: parent
            name: circle.symbol
            size: 11
            lineWidth: ExplorationGallery.symbolStroke(Font.DemiBold)
            color: circle.tint
        }
    }
    component LabeledControl: Item {
        id: control
        property string title
        property string symbol
        property bool primary
        width: label.width + 24
        height: label.height + 14
        ContinuousRectangle { anchors.fill: parent; capsule: true; color: control.primary ? Theme.velmoraBlue : Theme.chipBackground }
        ExplorationIconLabel {
            id: label
            anchors.centerIn: parent
            spacing: 5
            symbol: control.symbol
            text: control.title
            color: control.primary ? "white" : Theme.textBody
        }
    }
    component TimerText: Text {
        textFormat: Text.PlainText
        font.pixelSize: 13
        font.weight: Font.Medium
        color: Theme.textBody
    }
    // A white surface with its border and shadow, around `row`.
    component Bar: Item {
        id: bar
        property bool capsule: true
        property real radius: 0
        property real padX: 16
        property real padY: 10
        property real shadowBlur: 12
        property real shadowY: 4
        default property alias row: holder.data
        width: holder.childrenRect.width + 2 * padX
        height: holder.childrenRect.height + 2 * padY
        ShadowLayer { source: surface; color: Qt.rgba(0, 0, 0, 0.10); blur: bar.shadowBlur; offsetY: bar.shadowY }
        ContinuousRectangle {
            id: surface
            anchors.fill: parent
            radius: bar.radius
            capsule: bar.capsule
            color: "white"
            borderColor: Theme.cardBorder
            borderWidth: 1
        }
        Item { id: holder; x: bar.padX; y: bar.padY; width: childrenRect.width; height: childrenRect.height }
    }

    ExplorationVariantRow {
        width: root.width
        label: qsTr("Option A — Pill (current)")
        Bar {
            objectName: "recordingBarPill"
            Row {
                spacing: 12
                Waveform { anchors.verticalCenter: parent.verticalCenter }
                TimerText { anchors.verticalCenter: parent.verticalCenter; text: qsTr("00:11") }
                Rectangle { objectName: "pillDivider"; anchors.verticalCenter: parent.verticalCenter; width: 1; height: 18; color: Theme.border }
                CircleButton { symbol: "pause.fill"; fill: Theme.chipBackground; tint: Theme.textBody }
                CircleButton { symbol: "stop.fill"; fill: Theme.velmoraBlue; tint: "white" }
                CircleButton { symbol: "chevron.up"; fill: Theme.chipBackground; tint: Theme.textBody }
            }
        }
    }
    ExplorationVariantRow {
        width: root.width
        label: qsTr("Option B — Minimal")
        Bar {
            objectName: "recordingBarMinimal"
            padX: 14
            padY: 9
            shadowBlur: 10
            shadowY: 3
            Row {
                spacing: 10
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 9
                    height: 9
                    radius: 4.5
                    color: FolderTileStyle.color("E5484D")
                }
                TimerText { anchors.verticalCenter: parent.verticalCenter; text: qsTr("00:11") }
                CircleButton { symbol: "stop.fill"; fill: Theme.velmoraBlue; tint: "white" }
            }
        }
    }
    ExplorationVariantRow {
        width: root.width
        label: qsTr("Option C — Labeled controls")
        Bar {
            objectName: "recordingBarLabeled"
            capsule: false
            radius: 16
            Row {
                spacing: 14
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    Waveform { anchors.verticalCenter: parent.verticalCenter }
                    TimerText { anchors.verticalCenter: parent.verticalCenter; text: qsTr("Recording · 00:11") }
                }
                LabeledControl { objectName: "pauseControl"; anchors.verticalCenter: parent.verticalCenter; title: "Pause"; symbol: "pause.fill" }
                LabeledControl { objectName: "stopControl"; anchors.verticalCenter: parent.verticalCenter; title: "Stop"; symbol: "stop.fill"; primary: true }
            }
        }
    }
}
