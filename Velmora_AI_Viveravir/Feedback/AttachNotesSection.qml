pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Feedback

// The bug report's "Attach notes": a trigger that opens a searchable list of
// the notes with check boxes, and a chip per chosen note.
Column {
    id: section
    required property FeedbackNotesPickerModel picker
    spacing: 8

    Column {
        spacing: 2
        Text {
            text: qsTr("Attach notes")
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: Font.Medium
            color: Theme.textSecondary
        }
        Text {
            text: qsTr("Only the notes you pick are shared.")
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: Theme.textMuted
        }
    }

    AbstractButton {
        id: trigger
        objectName: "notesTrigger"
        width: section.width
        implicitHeight: 20 + Math.max(triggerText.implicitHeight, 14)
        onClicked: section.picker.togglePopover()
        background: Rectangle {
            radius: 10
            color: Theme.controlSurface
            border.width: 1
            border.color: section.picker.popoverOpen
                          ? Qt.rgba(Theme.velmoraBlue.r, Theme.velmoraBlue.g, Theme.velmoraBlue.b, 0.5) : Theme.cardBorder
        }
        // Reached by id, so it is built at once.
        contentItem: Item { // qmllint disable deferred-property-id
            Text {
                id: triggerText
                objectName: "notesTriggerText"
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 44
                text: section.picker.triggerText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 13
                color: section.picker.hasSelection ? Theme.textPrimary : Theme.textPlaceholder
            }
            Icon {
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron.down"
                size: 11
                lineWidth: 2.4
                color: Theme.textMuted
            }
        }
        PointingHandHover {}

        Popup {
            id: popover
            objectName: "notesPopover"
            y: trigger.height + 6
            width: 320
            padding: 0
            visible: section.picker.popoverOpen
            closePolicy: Popup.CloseOnPressOutsideParent | Popup.CloseOnEscape
            onClosed: section.picker.popoverOpen = false
            background: Rectangle {
                color: Theme.controlSurface
                radius: 10
                border.width: 1
                border.color: Theme.cardBorder
            }
            // Reached by id, so it is built at once.
            contentItem: Column { // qmllint disable deferred-property-id
                spacing: 0
                Row {
                    spacing: 8
                    leftPadding: 12
                    rightPadding: 12
                    topPadding: 10
                    bottomPadding: 10
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "magnifyingglass"
                        size: 12
                        color: Theme.textMuted
                    }
                    TextField {
                        id: searchField
                        objectName: "notesSearch"
                        width: 320 - 24 - 20
                        anchors.verticalCenter: parent.verticalCenter
                        placeholderText: qsTr("Search notes")
                        placeholderTextColor: Theme.textPlaceholder
                        text: section.picker.search
                        onTextEdited: section.picker.search = text
                        font.pixelSize: 13
                        color: Theme.textPrimary
                        padding: 0
                        background: null
                    }
                }
                Rectangle { width: 320; height: 1; color: Theme.border }
                ListView {
                    id: list
                    objectName: "notesList"
                    visible: section.picker.matchCount > 0
                    width: 320
                    height: Math.min(contentHeight, 220)
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: section.picker
                    ScrollBar.vertical: ScrollBar { policy: list.contentHeight > 220 ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded }
                    delegate: AbstractButton {
                        id: noteRow
                        required property string noteId
                        required property string title
                        required property string detail
                        required property bool selected
                        required property bool matches
                        objectName: "noteRow_" + noteId
                        width: 320
                        visible: matches
                        height: matches ? implicitHeight : 0
                        implicitHeight: rowContent.implicitHeight + 18
                        Accessible.selected: selected
                        onClicked: section.picker.toggle(noteId)
                        background: Rectangle { color: noteRow.selected ? Theme.brandTint : "transparent" }
                        // Reached by id, so it is built at once.
                        contentItem: Item { // qmllint disable deferred-property-id
                            Row {
                                id: rowContent
                                x: 12
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 10
                                Icon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: noteRow.selected ? "checkmark.square.fill" : "square"
                                    size: 14
                                    color: noteRow.selected ? Theme.velmoraBlue : Theme.textMuted
                                }
                                Column {
                                    spacing: 1
                                    Text {
                                        width: 320 - 24 - 24
                                        text: noteRow.title
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        font.pixelSize: 13
                                        color: Theme.textPrimary
                                    }
                                    Text {
                                        text: noteRow.detail
                                        textFormat: Text.PlainText
                                        font.pixelSize: 11
                                        color: Theme.textMuted
                                    }
                                }
                            }
                        }
                        PointingHandHover {}
                    }
                }
                Text {
                    objectName: "notesNoMatch"
                    visible: section.picker.matchCount === 0
                    width: 320
                    leftPadding: 12
                    rightPadding: 12
                    topPadding: 16
                    bottomPadding: 16
                    text: qsTr("No notes match your search.")
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: Theme.textMuted
                }
            }
        }
    }

    FlowLayout {
        objectName: "noteChips"
        width: section.width
        spacing: 8
        visible: section.picker.shownSelectionCount > 0
        Repeater {
            model: section.picker
            delegate: RemovableChip {
                required property string noteId
                required property string title
                required property bool selected
                objectName: "noteChip_" + noteId
                visible: selected
                icon: "doc.text"
                text: title
                onRemove: section.picker.unselect(noteId)
            }
        }
    }
}
