pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design

// A card of a meeting's transcript as bubbles under a header with the title,
// an optional live badge, the caller's action buttons and a close button.
// `entries` is a list model with time, text and isMe roles; `actions` a
// list of { icon, label } whose buttons report their index.
Item {
    id: panel
    property ItemModel entries: null
    property var actions: []
    property bool liveIndicator: false
    signal actionTriggered(int index)
    signal closeRequested()

    implicitHeight: Math.min(420, header.height + area.contentHeightWanted)

    ShadowLayer {
        source: card
        blur: 28
        offsetY: 6
        color: Qt.rgba(0, 0, 0, 0.12)
    }
    Rectangle {
        id: card
        anchors.fill: parent
        radius: 16
        color: Theme.controlSurface
        border.width: 1
        border.color: Theme.cardBorder
    }

    Item {
        id: header
        width: parent.width
        height: headerRow.implicitHeight + 24
        Row {
            id: headerRow
            x: 16
            y: 12
            width: parent.width - 32
            spacing: 10
            Icon { anchors.verticalCenter: parent.verticalCenter; name: "waveform"; size: 14; color: Theme.textSecondary }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                Accessible.role: Accessible.Heading
                Accessible.name: text
                text: qsTr("Transcript")
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
            Row {
                objectName: "liveBadge"
                visible: panel.liveIndicator
                Accessible.role: Accessible.StaticText
                Accessible.name: qsTr("Live")
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: 4
                spacing: 5
                Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 6; height: 6; radius: 3; color: Qt.rgba(239 / 255, 68 / 255, 68 / 255, 1) }
                Text {
                    text: qsTr("Live")
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    color: Qt.rgba(239 / 255, 68 / 255, 68 / 255, 1)
                }
            }
            Item { width: Math.max(0, headerRow.width - x - actionRow.width - 24 - headerRow.spacing * 2); height: 1 }
            Row {
                id: actionRow
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                Repeater {
                    model: panel.actions
                    delegate: PillButton {
                        id: actionButton
                        required property var modelData
                        required property int index
                        variant: PillButton.Secondary
                        size: PillButton.Medium
                        text: modelData.label || ""
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.accessibleName || modelData.label || ""
                        contentItem: Row {
                            spacing: 6
                            Icon { anchors.verticalCenter: parent.verticalCenter; name: actionButton.modelData.icon; size: 12; color: actionButton.textColor }
                            Text {
                                visible: text !== ""
                                anchors.verticalCenter: parent.verticalCenter
                                text: actionButton.modelData.label || ""
                                textFormat: Text.PlainText
                                font.pixelSize: 13
                                color: actionButton.textColor
                            }
                        }
                        onClicked: panel.actionTriggered(index)
                    }
                }
            }
            Item {
                objectName: "panelClose"
                width: 24
                height: 24
                anchors.verticalCenter: parent.verticalCenter
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Close transcript")
                Accessible.onPressAction: panel.closeRequested()
                Icon { anchors.centerIn: parent; name: "xmark"; size: 12; color: Theme.textPlaceholder }
                TapHandler { onTapped: panel.closeRequested() }
            }
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.border }
    }

    Flickable {
        id: area
        readonly property real contentHeightWanted: count > 0 ? list.height + 32 : placeholder.implicitHeight + 72
        readonly property int count: rows.count
        y: header.height
        width: parent.width
        height: parent.height - header.height
        contentHeight: contentHeightWanted
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Transcript")
        Text {
            id: placeholder
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            objectName: "panelPlaceholder"
            visible: area.count === 0
            y: 36
            width: area.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Transcription will appear here as you speak.")
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: Theme.textPlaceholder
        }
        Column {
            id: list
            x: 16
            y: 16
            width: area.width - 32
            spacing: 14
            Repeater {
                id: rows
                model: panel.entries
                delegate: TranscriptBubbleRow {
                    required property var model
                    width: list.width
                    time: model.time
                    text: model.text
                    isMe: model.isMe
                }
            }
        }
    }
}
