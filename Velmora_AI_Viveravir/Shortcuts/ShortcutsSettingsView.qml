import QtQuick
import QtQuick.Controls.Basic
import Velmora.Shortcuts
import Velmora.Design

// The Keyboard Shortcuts pane: every command of the shortcut table by
// category; the four that can change get a recorder and a reset button, the
// others a read-only chip. The settings window hosts it and passes whether
// voice dictation is on.
Rectangle {
    id: pane
    required property KeyboardShortcutStore store
    property bool dictationEnabled: false
    property bool dark: Theme.dark
    readonly property ShortcutsPaneModel viewModel: paneModel

    function tok(name) { return Theme.token(name, pane.dark) }
    readonly property color titleColor: dark ? "#F2F2F7" : "#111928"
    readonly property color secondaryColor: dark ? "#B0B0B5" : "#4B5563"
    readonly property color mutedColor: dark ? "#8E8E93" : "#6B7280"
    readonly property color borderColor: dark ? "#3A3A3C" : "#E5E7EB"
    readonly property color errorColor: dark ? "#F97066" : "#B42318"

    implicitWidth: 704
    implicitHeight: 800
    color: dark ? "#1C1C1E" : "#FFFFFF"

    ShortcutsPaneModel {
        id: paneModel
        store: pane.store
        dictationEnabled: pane.dictationEnabled
    }

    Flickable {
        id: scroller
        objectName: "paneScroller"
        anchors.fill: parent
        contentHeight: column.implicitHeight + 64
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: column
            objectName: "paneColumn"
            width: Math.min(640, scroller.width - 64)
            x: Math.max(32, (scroller.width - width) / 2)
            y: 32
            spacing: 32

            // ---- Header ----
            Item {
                objectName: "paneHeader"
                width: parent.width
                height: headerText.implicitHeight
                Column {
                    id: headerText
                    width: parent.width - (resetAll.visible ? resetAll.width + 12 : 12)
                    spacing: 8
                    Text {
                        objectName: "paneTitle"
                        text: qsTr("Keyboard Shortcuts")
                        font.family: Theme.brandFamily
                        font.pixelSize: 32
                        font.weight: Font.Medium
                        color: pane.titleColor
                    }
                    Text {
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: qsTr("Customize how you trigger common actions. Global system hotkeys are shown for reference.")
                        font.pixelSize: 13
                        color: pane.secondaryColor
                    }
                }
                PillButton {
                    id: resetAll
                    objectName: "resetAllButton"
                    anchors.right: parent.right
                    y: 6
                    visible: pane.store.hasOverrides
                    variant: PillButton.Secondary
                    size: PillButton.Medium
                    dark: pane.dark
                    text: qsTr("Reset all")
                    onClicked: pane.store.resetAll()
                }
            }

            // ---- One section per category ----
            Repeater {
                model: paneModel.sections
                // A Loader cannot build a bound component on this Qt, so this
                // file is not bound, and the lint cannot follow the pane's ids
                // into the delegates.
                // qmllint disable unqualified
                delegate: Column {
                    id: section
                    required property var modelData
                    objectName: "section-" + modelData.heading
                    width: column.width
                    spacing: 10
                    Text {
                        text: section.modelData.heading
                        font.pixelSize: 10
                        font.weight: Font.DemiBold
                        font.letterSpacing: 0.6
                        color: pane.mutedColor
                    }
                    ContinuousRectangle {
                        objectName: "card"
                        width: parent.width
                        height: rows.implicitHeight
                        radius: 12
                        color: pane.dark ? "#2A2A2C" : "#F9FAFB"
                        borderWidth: 1
                        borderColor: pane.borderColor
                        Column {
                            id: rows
                            width: parent.width
                            Repeater {
                                model: section.modelData.commands
                                delegate: Column {
                                    id: commandRow
                                    required property var modelData
                                    required property int index
                                    readonly property string command: modelData.command
                                    objectName: "row-" + command
                                    width: rows.width
                                    Rectangle {
                                        visible: commandRow.index > 0
                                        width: parent.width
                                        height: 1
                                        color: pane.borderColor
                                    }
                                    Item {
                                        width: parent.width
                                        height: Math.max(textColumn.implicitHeight, 26) + 32
                                        Column {
                                            id: textColumn
                                            x: 20
                                            anchors.verticalCenter: parent.verticalCenter
                                            width: parent.width - 40 - control.width - 12
                                            spacing: 4
                                            Text {
                                                objectName: "rowTitle"
                                                text: commandRow.modelData.title
                                                font.pixelSize: 13
                                                font.weight: Font.DemiBold
                                                color: pane.titleColor
                                            }
                                            Row {
                                                objectName: "rowNote"
                                                readonly property string note: { paneModel.revision; return paneModel.rowNote(commandRow.command) }
                                                readonly property bool warning: { paneModel.revision; return paneModel.rowNoteIsWarning(commandRow.command) }
                                                visible: note.length > 0
                                                width: parent.width
                                                spacing: 4
                                                Icon {
                                                    visible: parent.warning
                                                    name: "exclamationmark.triangle.fill"
                                                    size: 11
                                                    color: pane.errorColor
                                                    anchors.top: parent.top
                                                    anchors.topMargin: 1
                                                }
                                                Text {
                                                    objectName: "rowNoteText"
                                                    width: parent.width - (parent.warning ? 15 : 0)
                                                    wrapMode: Text.WordWrap
                                                    text: parent.note
                                                    font.pixelSize: parent.warning ? 11 : 12
                                                    color: parent.warning ? pane.errorColor : pane.secondaryColor
                                                }
                                            }
                                        }
                                        Row {
                                            id: control
                                            objectName: "rowControl"
                                            anchors.right: parent.right
                                            anchors.rightMargin: 20
                                            anchors.verticalCenter: parent.verticalCenter
                                            spacing: 8
                                            opacity: { paneModel.revision; return paneModel.controlDimmed(commandRow.command) ? 0.5 : 1 }
                                            AbstractButton {
                                                objectName: "resetButton"
                                                anchors.verticalCenter: parent.verticalCenter
                                                visible: commandRow.modelData.customizable
                                                         && pane.store.overrides[commandRow.command] !== undefined
                                                width: 16
                                                height: 16
                                                focusPolicy: Qt.NoFocus
                                                ToolTip.visible: hovered
                                                ToolTip.text: qsTr("Reset to default")
                                                hoverEnabled: true
                                                onClicked: pane.store.resetToDefault(commandRow.command)
                                                contentItem: Item {
                                                    Icon { anchors.centerIn: parent; name: "arrow.uturn.backward"; size: 11; color: pane.mutedColor }
                                                }
                                            }
                                            Loader {
                                                anchors.verticalCenter: parent.verticalCenter
                                                sourceComponent: commandRow.modelData.customizable ? recorderComponent : chipComponent
                                                Component {
                                                    id: recorderComponent
                                                    ShortcutRecorder {
                                                        store: pane.store
                                                        command: commandRow.command
                                                        dark: pane.dark
                                                    }
                                                }
                                                Component {
                                                    id: chipComponent
                                                    ContinuousRectangle {
                                                        objectName: "chip"
                                                        width: chipText.implicitWidth + 20
                                                        height: 26
                                                        radius: 7
                                                        color: pane.dark ? "#2C2C2E" : "#F3F4F6"
                                                        Text {
                                                            id: chipText
                                                            objectName: "chipText"
                                                            anchors.centerIn: parent
                                                            text: { paneModel.revision; return paneModel.chipText(commandRow.command) }
                                                            textFormat: Text.PlainText
                                                            font.pixelSize: 12
                                                            font.weight: Font.Medium
                                                            color: pane.secondaryColor
                                                        }
                                                    }
                                                }
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
                // qmllint enable unqualified
            }
        }
    }
}
