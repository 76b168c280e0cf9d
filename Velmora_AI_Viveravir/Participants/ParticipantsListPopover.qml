import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.NoteData
import Velmora.Participants

// The list of a note's people that the participants pill opens: a search
// box that can add its text as a new person, one row per person with Edit
// and Remove while hovered and a hover card after a rest, and "New people",
// which shows the add form in place. Given a navigator, a click on a row
// opens that person and the hover cards list their notes; with
// `ctrlReturnSubmits` the form also commits on Ctrl+Return from anywhere in it.
// Not bound (pragma ComponentBehavior): a Loader cannot build a bound
// component on this Qt. The lint then cannot follow ids into the
// components, and the lines that use them say so.
Rectangle {
    id: popover
    required property ParticipantsDirectory store
    property string noteId: ""
    property ParticipantsNavigator navigator: null
    property bool ctrlReturnSubmits: false
    // Escape from anywhere in the window closes the list; a list shown for
    // good among other views (a specimen) leaves Escape to them.
    property bool closesOnEscape: true
    signal closed()

    readonly property ParticipantsListModel viewModel: listModel

    width: 264
    implicitWidth: 264
    implicitHeight: body.implicitHeight
    height: implicitHeight
    color: Theme.appBackground

    ParticipantsListModel {
        id: listModel
        store: popover.store
        noteId: popover.noteId
        navigator: popover.navigator
    }

    // Escape closes the popover from the list; in a form it goes back to
    // the list (the form's own field and Cancel handle it there).
    Shortcut {
        sequence: "Esc"
        enabled: popover.closesOnEscape && popover.visible && !listModel.isInlineFormShown
        onActivated: popover.closed()
    }

    Column {
        id: body
        width: parent.width
        spacing: 0

        Item {
            objectName: "listHeader"
            visible: listModel.isInlineFormShown
            width: parent.width
            height: visible ? 41 : 0
            Row {
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                AbstractButton {
                    objectName: "backButton"
                    width: 19
                    height: 19
                    anchors.verticalCenter: parent.verticalCenter
                    Accessible.name: qsTr("Back to participants")
                    contentItem: Icon { name: "chevron.left"; size: 11; color: Theme.textSecondary; anchors.centerIn: parent }
                    onClicked: listModel.backToList()
                }
                Text {
                    objectName: "listHeaderTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    text: listModel.headerTitle
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: Theme.textPrimary
                }
            }
            AbstractButton {
                objectName: "listClose"
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 19
                height: 19
                Accessible.name: qsTr("Close")
                contentItem: Icon { name: "xmark"; size: 11; color: Theme.textMuted; anchors.centerIn: parent }
                onClicked: popover.closed()
            }
        }
        Rectangle { visible: listModel.isInlineFormShown; width: parent.width; height: 1; color: Theme.cardBorder }

        Loader {
            objectName: "inlineForm"
            active: listModel.isInlineFormShown
            visible: active
            width: parent.width
            // A fresh form each time one is shown.
            sourceComponent: AddParticipantPopover {
                width: popover.width // qmllint disable unqualified
                store: popover.store // qmllint disable unqualified
                noteId: popover.noteId // qmllint disable unqualified
                editId: listModel.inlineEditingId // qmllint disable unqualified
                ctrlReturnSubmits: popover.ctrlReturnSubmits // qmllint disable unqualified
                embedded: true
                onClosed: listModel.state === ParticipantsListModel.State.edit ? listModel.endEditing() // qmllint disable unqualified
                                                                               : listModel.endAdding()
            }
        }

        Column {
            objectName: "listState"
            visible: !listModel.isInlineFormShown
            width: parent.width
            spacing: 0

            Item {
                width: parent.width
                height: searchBox.height + 18
                ContinuousRectangle {
                    id: searchBox
                    objectName: "searchBox"
                    x: 10
                    y: 10
                    width: parent.width - 20
                    height: queryField.implicitHeight + 14
                    radius: 8
                    color: Theme.surfaceMuted
                    borderWidth: 1
                    borderColor: Theme.cardBorder
                    Icon {
                        id: glass
                        x: 10
                        anchors.verticalCenter: parent.verticalCenter
                        name: "magnifyingglass"
                        size: 11
                        color: Theme.textMuted
                    }
                    TextInput {
                        id: queryField
                        objectName: "queryField"
                        x: glass.x + glass.width + 8
                        width: parent.width - x - 10
                        anchors.verticalCenter: parent.verticalCenter
                        font.pixelSize: 13
                        color: Theme.textPrimary
                        clip: true
                        text: listModel.query
                        onTextEdited: listModel.query = text
                        Text {
                            anchors.fill: parent
                            visible: queryField.text.length === 0
                            text: qsTr("Search or add people…")
                            font: queryField.font
                            color: Theme.textPlaceholder
                        }
                    }
                }
            }
            Rectangle { width: parent.width; height: 1; color: Theme.cardBorder }

            Flickable {
                id: scroller
                objectName: "rowsScroller"
                width: parent.width
                height: Math.min(280, rowsColumn.implicitHeight)
                contentHeight: rowsColumn.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { policy: scroller.contentHeight > scroller.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }
                Column {
                    id: rowsColumn
                    x: 6
                    width: scroller.width - 12
                    topPadding: 6
                    bottomPadding: 6
                    Repeater {
                        objectName: "rows"
                        model: listModel.rows
                        delegate: ParticipantsListRow {
                            width: rowsColumn.width // qmllint disable unqualified
                            selectable: popover.navigator !== null // qmllint disable unqualified
                            navigator: popover.navigator // qmllint disable unqualified
                            store: popover.store // qmllint disable unqualified
                            onSelectRequested: listModel.select(participantId) // qmllint disable unqualified
                            onEditRequested: listModel.startEditing(participantId) // qmllint disable unqualified
                            onRemoveRequested: listModel.remove(participantId) // qmllint disable unqualified
                        }
                    }
                    AbstractButton {
                        objectName: "addRow"
                        visible: listModel.showsAddRow
                        width: parent.width
                        height: visible ? 30 : 0
                        onClicked: listModel.addFromQuery()
                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                        contentItem: Row {
                            leftPadding: 8
                            spacing: 8
                            Icon { name: "person.badge.plus"; size: 13; width: 16; color: Theme.velmoraBlue; anchors.verticalCenter: parent.verticalCenter }
                            Text {
                                objectName: "addRowText"
                                anchors.verticalCenter: parent.verticalCenter
                                width: rowsColumn.width - 40
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                text: listModel.addRowText
                                textFormat: Text.PlainText
                                font.pixelSize: 13
                                color: Theme.velmoraBlue
                            }
                        }
                    }
                }
            }
            Rectangle { width: parent.width; height: 1; color: Theme.cardBorder }

            AbstractButton {
                objectName: "newPeopleButton"
                width: parent.width
                height: 37
                onClicked: listModel.startAdding()
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                contentItem: Row {
                    leftPadding: 14
                    spacing: 8
                    Icon { name: "person.badge.plus"; size: 13; width: 16; color: Theme.velmoraBlue; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("New people")
                        font.pixelSize: 13
                        font.weight: Font.Medium
                        color: Theme.velmoraBlue
                    }
                }
            }
        }
    }
}
