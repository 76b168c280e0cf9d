pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Dashboard
import Velmora.Design

// No notes yet: the welcome heading and three feature cards (full form), or
// a short heading under the upcoming events (compact form).
Item {
    id: empty
    property bool compact: false
    // Whether a recording may start, and the full form's heading; none: always the first-meeting texts.
    property EmptyDashboardState gate: null

    Column {
        visible: !empty.compact
        anchors.centerIn: parent
        spacing: 28
        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10
            Text {
                objectName: "emptyTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                text: empty.gate ? empty.gate.fullTitle : qsTr("Record your first meeting")
                textFormat: Text.PlainText
                font.family: Theme.brandFamily; font.pixelSize: 32; font.weight: Font.Medium
                color: Theme.textPrimary
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 460
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: empty.gate ? empty.gate.fullSubtitle
                                 : qsTr("Click + New note above, or hit New Note below. Audio stays on your computer; transcript and summary generate automatically when you stop.")
                textFormat: Text.PlainText
                font.pixelSize: 14
                color: Theme.textSecondary
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 14
            Repeater {
                model: [
                    { icon: "waveform", title: qsTr("Floating panel"), body: qsTr("Records from any workspace, stays on top.") },
                    { icon: "waveform", title: qsTr("Both sides"), body: qsTr("Mic + system audio, separate tracks.") },
                    { icon: "sparkles", title: qsTr("Auto summary"), body: qsTr("Transcript and notes generate when you stop.") }
                ]
                delegate: Rectangle {
                    id: card
                    required property var modelData
                    width: 232; height: 148; radius: 16
                    color: Theme.dark ? "#202024" : "#F4F6FA"
                    Column {
                        x: 16; y: 16
                        width: 200
                        spacing: 8
                        Rectangle {
                            width: 36; height: 36; radius: 18
                            color: Theme.brandTint
                            Icon { anchors.centerIn: parent; name: card.modelData.icon; size: 20; color: Theme.dark ? "#93B4FF" : "#1A56DB" }
                        }
                        Text {
                            text: card.modelData.title
                            textFormat: Text.PlainText
                            font.family: Theme.brandFamily; font.pixelSize: 16; font.weight: Font.Medium
                            color: Theme.textPrimary
                        }
                        Text {
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: card.modelData.body
                            textFormat: Text.PlainText
                            font.pixelSize: 12; lineHeight: 1.15
                            color: Theme.textSecondary
                        }
                    }
                }
            }
        }
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: fullButton.width; height: fullButton.height + 4
            NewNoteButton { id: fullButton; y: 4; large: true; visible: !empty.compact }
        }
    }
    Column {
        visible: empty.compact
        anchors.centerIn: parent
        spacing: 18
        Column {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 6
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Record your first meeting")
            textFormat: Text.PlainText
            font.family: Theme.brandFamily; font.pixelSize: 20; font.weight: Font.Medium
            color: Theme.textPrimary
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("All meeting notes will be shown here")
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: Theme.textSecondary
        }
        }
        NewNoteButton { anchors.horizontalCenter: parent.horizontalCenter; large: false; visible: empty.compact }
    }

    // A disabled control takes no hover, so the button's holder shows the
    // tooltip that says why it is disabled.
    component NewNoteButton: Item {
        id: holder
        property bool large: true
        readonly property bool starting: empty.gate !== null && empty.gate.starting
        implicitWidth: button.implicitWidth
        implicitHeight: button.implicitHeight
        width: implicitWidth
        height: implicitHeight
        HoverHandler { id: holderHover }
        ToolTip.visible: holderHover.hovered && empty.gate !== null && empty.gate.tooltip !== ""
        ToolTip.text: empty.gate ? empty.gate.tooltip : ""
        PillButton {
            id: button
            objectName: holder.large ? "emptyNewNoteButton" : "emptyNewNoteButtonCompact"
            variant: PillButton.Primary
            size: holder.large ? PillButton.Large : PillButton.Medium
            text: holder.starting ? qsTr("Starting…") : (holder.large ? qsTr("+ New Note") : qsTr("+ New note"))
            enabled: empty.gate !== null && empty.gate.buttonEnabled
            onClicked: empty.gate.newNote()
            InlineSpinner {
                visible: holder.starting
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: parent.left
                anchors.leftMargin: holder.large ? 6 : 2
                color: "white"; size: holder.large ? 14 : 12; lineWidth: 1.6
            }
        }
    }
}
