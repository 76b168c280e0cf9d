import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Reference.Kit
import Velmora.Reference.SidebarFolders
import Velmora.Reference.States

// The reference build's sidebar: the wordmark, "My notes", "Folders" and
// "People", and Settings pinned at the bottom. It only writes the selection
// and calls the stores, both through its model.
Rectangle {
    id: sidebar
    objectName: "sidebarView"
    required property SidebarModel model
    // The background-download treatment at the sidebar's foot, when given.
    property Component downloadSlot: null
    color: Theme.sidebarBackground

    // Clicking outside a field takes its focus, which commits or closes it.
    FocusReleaseLayer { target: sidebar }

    component SectionTitle: Text {
        textFormat: Text.PlainText
        font.pixelSize: 10
        font.weight: Font.DemiBold
        font.letterSpacing: 0.6
        font.capitalization: Font.AllUppercase
        color: Theme.textMuted
    }
    // A section header with its add button, shown while the header is hovered.
    component SectionHeader: Item {
        id: header
        property alias title: label.text
        property string tip: ""
        signal add()
        width: parent ? parent.width : 0
        height: 22
        HoverHandler { id: headerHover }
        SectionTitle {
            id: label
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -2
        }
        Item {
            objectName: "addButton"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: label.verticalCenter
            width: 18
            height: 18
            opacity: headerHover.hovered ? 1 : 0
            enabled: headerHover.hovered
            Behavior on opacity { NumberAnimation { duration: Theme.hoverAnimation.duration; easing.type: Easing.OutCubic } }
            Icon { anchors.centerIn: parent; name: "plus"; size: 11; lineWidth: 2.4; color: Theme.textMuted }
            PointingHandHover { id: addHover }
            TapHandler { onTapped: header.add() }
            HoverTip { text: header.tip; alignment: Qt.AlignRight }
        }
    }
    // The inline field that names a new folder or renames one.
    component FolderField: Rectangle {
        id: field
        required property SidebarModel model
        width: parent ? parent.width : 0
        height: 28
        radius: 6
        color: Theme.chipBackground
        Icon { x: 8; anchors.verticalCenter: parent.verticalCenter; width: 16; name: "folder"; size: 13; color: Theme.textMuted }
        TextField {
            id: input
            objectName: "folderField"
            x: 34
            width: parent.width - 42
            anchors.verticalCenter: parent.verticalCenter
            // The style pads the text's sides on its own; the text starts
            // where the rows' titles do.
            padding: 0
            leftPadding: 0
            rightPadding: 0
            background: null
            placeholderText: qsTr("Folder name")
            placeholderTextColor: Theme.textPlaceholder
            color: Theme.textPrimary
            font.pixelSize: 13
            text: field.model.draftName
            onTextEdited: field.model.draftName = text
            onAccepted: field.model.commitFolderField()
            Keys.onEscapePressed: field.model.cancelFolderField()
            onActiveFocusChanged: if (!activeFocus) field.model.folderFieldFocusLost()
            Component.onCompleted: Qt.callLater(input.forceActiveFocus)
        }
    }

    Column {
        anchors.fill: parent

        Item {
            width: parent.width
            height: 18 + 22 + 20
            VelmoraWordmark { objectName: "sidebarWordmark"; x: 14; y: 18; height: 22; width: 22 * 128 / 33 }
        }

        Flickable {
            id: scroller
            objectName: "sidebarScroll"
            width: parent.width
            height: parent.height - 60 - footer.height
            contentHeight: sections.height + 8
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: scroller.contentHeight > scroller.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }

            Column {
                id: sections
                x: 8
                width: scroller.width - 16
                spacing: 12

                Column {
                    width: parent.width
                    spacing: 1
                    Item { width: parent.width; height: 18; SectionTitle { x: 8; text: qsTr("My notes") } }
                    NavRow {
                        objectName: "allNotesRow"; width: parent.width
                        icon: "tray"; title: qsTr("All notes"); count: sidebar.model.allNotesCount; showZero: true
                        active: sidebar.model.selectionKind === NavSelectionKind.Kind.allNotes
                        onClicked: sidebar.model.select(NavSelectionKind.Kind.allNotes)
                    }
                    NavRow {
                        objectName: "starredRow"; width: parent.width
                        icon: "star"; title: qsTr("Starred"); count: sidebar.model.starredCount; showZero: true
                        active: sidebar.model.selectionKind === NavSelectionKind.Kind.starred
                        onClicked: sidebar.model.select(NavSelectionKind.Kind.starred)
                    }
                    NavRow {
                        objectName: "askAIRow"; width: parent.width
                        icon: "message"; title: qsTr("Ask AI")
                        active: sidebar.model.selectionKind === NavSelectionKind.Kind.askAI
                        onClicked: sidebar.model.select(NavSelectionKind.Kind.askAI)
                    }
                }

                Column {
                    objectName: "foldersSection"
                    width: parent.width
                    spacing: 1
                    SectionHeader {
                        objectName: "foldersHeader"
                        title: qsTr("Folders")
                        tip: qsTr("New folder")
                        onAdd: sidebar.model.beginCreatingFolder()
                    }
                    Repeater {
                        model: sidebar.model.folderStore
                        delegate: Loader {
                            id: folderSlot
                            required property int index
                            required property string folderId
                            required property string name
                            required property string colorHex
                            required property string symbol
                            required property string emoji
                            width: parent ? parent.width : 0
                            sourceComponent: sidebar.model.editingFolderId === folderId ? renameField : folderRowComponent // qmllint disable unqualified
                            Component {
                                id: renameField
                                FolderField { model: sidebar.model } // qmllint disable unqualified
                            }
                            Component {
                                id: folderRowComponent
                                FolderRow {
                                    objectName: "folderRow" + folderSlot.index // qmllint disable unqualified
                                    title: folderSlot.name // qmllint disable unqualified
                                    folderId: folderSlot.folderId // qmllint disable unqualified
                                    colorHex: folderSlot.colorHex // qmllint disable unqualified
                                    symbol: folderSlot.symbol // qmllint disable unqualified
                                    emoji: folderSlot.emoji // qmllint disable unqualified
                                    active: sidebar.model.selectedFolderId === folderSlot.folderId // qmllint disable unqualified
                                    // The model's rule, by position in the store.
                                    canMoveUp: folderSlot.index > 0 // qmllint disable unqualified
                                    canMoveDown: folderSlot.index < sidebar.model.folderStore.count - 1 // qmllint disable unqualified
                                    onClicked: sidebar.model.selectFolder(folderSlot.folderId) // qmllint disable unqualified
                                    onCreate: sidebar.model.beginCreatingFolder() // qmllint disable unqualified
                                    onRename: sidebar.model.beginRenaming(folderSlot.folderId) // qmllint disable unqualified
                                    onMoveUp: sidebar.model.moveFolderUp(folderSlot.folderId) // qmllint disable unqualified
                                    onMoveDown: sidebar.model.moveFolderDown(folderSlot.folderId) // qmllint disable unqualified
                                    onDeleteRequested: sidebar.model.requestDelete(folderSlot.folderId) // qmllint disable unqualified
                                    onDropNoteIds: (texts) => sidebar.model.fileNotes(texts, folderSlot.folderId)
                                }
                            }
                        }
                    }
                    Loader {
                        objectName: "newFolderField"
                        width: parent.width
                        active: sidebar.model.creatingFolder
                        visible: active
                        sourceComponent: FolderField { model: sidebar.model } // qmllint disable unqualified
                    }
                }

                Column {
                    objectName: "peopleSection"
                    width: parent.width
                    spacing: 1
                    SectionHeader {
                        objectName: "peopleHeader"
                        title: qsTr("People")
                        tip: qsTr("Add person")
                        onAdd: sidebar.model.beginAddingPerson()
                    }
                    Loader {
                        objectName: "newPersonField"
                        width: parent.width
                        active: sidebar.model.addingPerson
                        visible: active
                        sourceComponent: Item {
                            height: 30
                            Icon { x: 8; anchors.verticalCenter: parent.verticalCenter; name: "person.crop.circle.badge.plus"; size: 14; color: Theme.textMuted }
                            TextField {
                                id: personInput
                                objectName: "personField"
                                x: 36
                                width: parent.width - 44
                                anchors.verticalCenter: parent.verticalCenter
                                padding: 0
                                leftPadding: 0
                                rightPadding: 0
                                background: null
                                placeholderText: qsTr("New person")
                                placeholderTextColor: Theme.textPlaceholder
                                color: Theme.textPrimary
                                font.pixelSize: 13
                                text: sidebar.model.draftPerson // qmllint disable unqualified
                                onTextEdited: sidebar.model.draftPerson = text // qmllint disable unqualified
                                onAccepted: sidebar.model.commitNewPerson() // qmllint disable unqualified
                                Keys.onEscapePressed: sidebar.model.cancelNewPerson() // qmllint disable unqualified
                                onActiveFocusChanged: if (!activeFocus) sidebar.model.cancelNewPerson() // qmllint disable unqualified
                                Component.onCompleted: Qt.callLater(personInput.forceActiveFocus)
                            }
                        }
                    }
                    Text {
                        objectName: "peopleHint"
                        visible: sidebar.model.showsPeopleHint
                        x: 8
                        height: visible ? implicitHeight + 8 : 0
                        verticalAlignment: Text.AlignVCenter
                        text: qsTr("Add people you meet with")
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        color: Theme.textMuted
                    }
                    // "Show all" and "Show less" grow or shrink the rows
                    // over 0.18 s; other changes of the list are immediate.
                    Item {
                        id: peopleRows
                        objectName: "peopleRows"
                        width: parent.width
                        height: peopleList.height
                        visible: peopleList.height > 0
                        clip: height !== peopleList.height
                        Behavior on height {
                            enabled: peopleToggle.running
                            NumberAnimation { duration: peopleToggle.interval; easing.type: Easing.InOutQuad }
                        }
                        Column {
                            id: peopleList
                            width: parent.width
                            spacing: 1
                            Repeater {
                                model: sidebar.model.visiblePeople
                                delegate: PersonNavRow {
                                    id: person
                                    required property int index
                                    required property string name
                                    objectName: "personRow" + index
                                    width: parent ? parent.width : 0
                                    title: name
                                    active: sidebar.model.selectedPerson === name // qmllint disable unqualified
                                    onClicked: sidebar.model.selectPerson(name) // qmllint disable unqualified
                                    onAddPeople: sidebar.model.beginAddingPerson() // qmllint disable unqualified
                                    onEdit: sidebar.model.editPerson(name) // qmllint disable unqualified
                                    onDeleteRequested: sidebar.model.deletePerson(name) // qmllint disable unqualified
                                }
                            }
                        }
                        Timer { id: peopleToggle; interval: 180 }
                    }
                    Item {
                        objectName: "showAllPeople"
                        visible: sidebar.model.showsPeopleToggle
                        width: parent.width
                        height: visible ? toggleLabel.implicitHeight + 10 : 0
                        Text {
                            id: toggleLabel
                            x: 8
                            anchors.verticalCenter: parent.verticalCenter
                            text: sidebar.model.showAllPeople ? qsTr("Show less") : qsTr("Show all")
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            font.weight: Font.Medium
                            color: Theme.textMuted
                        }
                        TapHandler {
                            onTapped: {
                                peopleToggle.restart()
                                sidebar.model.togglePeople()
                            }
                        }
                    }
                }
            }
        }

        Column {
            id: footer
            width: parent.width
            Loader {
                objectName: "downloadSlot"
                width: parent.width
                active: sidebar.downloadSlot !== null
                sourceComponent: sidebar.downloadSlot
            }
            Rectangle { width: parent.width; height: 1; color: Theme.border }
            Item {
                width: parent.width
                height: 40
                NavRow {
                    objectName: "settingsRow"
                    x: 8
                    width: parent.width - 16
                    anchors.verticalCenter: parent.verticalCenter
                    icon: "gearshape"; title: qsTr("Settings")
                    active: sidebar.model.selectionKind === NavSelectionKind.Kind.settings
                    onClicked: sidebar.model.select(NavSelectionKind.Kind.settings)
                }
            }
        }
    }

    ReferenceAlert {
        objectName: "deleteFolderAlert"
        visible: sidebar.model.deleteAlertPresented
        title: qsTr("Delete this folder?")
        message: qsTr("The notes inside it won't be deleted — they'll move back to All notes.")
        confirmText: qsTr("Delete folder")
        onConfirmed: sidebar.model.confirmDelete()
        onCancelled: sidebar.model.dismissDeleteAlert()
    }

    Loader {
        objectName: "personSheetHost"
        active: sidebar.model.editingPerson !== ""
        sourceComponent: ParticipantSettingsSheet {
            store: sidebar.model.participantsStore // qmllint disable unqualified
            name: sidebar.model.editingPerson // qmllint disable unqualified
            onRenamed: (name) => sidebar.model.personRenamed(name)
            onDeleted: sidebar.model.personRemoved() // qmllint disable unqualified
            onDismissed: sidebar.model.closePersonSheet() // qmllint disable unqualified
        }
    }
}
