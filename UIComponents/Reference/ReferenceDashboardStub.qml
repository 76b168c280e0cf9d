pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.Reference

// Stands for the reference dashboard until it is built: the place chosen in
// the sidebar, a slot for its card, and the notes there, each opening its
// page. Like the dashboard it adds or removes the sample notes as
// "dev.showSampleNotes" says.
Item {
    id: page
    objectName: "dashboardStub"
    required property DesignMockEnvironment environment
    property Component card: null
    readonly property ReferenceMainViewModel model: environment.mainView
    readonly property DeveloperSwitches switches: environment.developerSwitches

    Component.onCompleted: environment.applySampleData(switches.showSampleNotes)
    Connections {
        target: page.switches
        function onShowSampleNotesChanged() { page.environment.applySampleData(page.switches.showSampleNotes) }
    }

    function shows(folderId, starred) {
        switch (model.navKind) {
        case ReferenceMainViewModel.Nav.starred: return starred
        case ReferenceMainViewModel.Nav.folder: return folderId === model.navFolderId
        case ReferenceMainViewModel.Nav.trash: return false
        default: return true
        }
    }

    Column {
        id: header
        x: 24
        y: 18
        width: parent.width - 48
        spacing: 10
        Text {
            objectName: "dashboardTitle"
            text: page.model.navKind === ReferenceMainViewModel.Nav.person ? page.model.navPerson
                : page.model.navKind === ReferenceMainViewModel.Nav.starred ? qsTr("Starred")
                : page.model.navKind === ReferenceMainViewModel.Nav.folder ? qsTr("Folder")
                : page.model.navKind === ReferenceMainViewModel.Nav.trash ? qsTr("Trash")
                : qsTr("All notes")
            textFormat: Text.PlainText
            font.pixelSize: 22
            font.weight: Font.DemiBold
            color: Theme.textPrimary
        }
        Text {
            text: qsTr("Stand-in dashboard: the reference dashboard comes with its own screens.")
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: Theme.textMuted
        }
        Loader {
            objectName: "dashboardCardSlot"
            width: parent.width
            active: page.card !== null
            sourceComponent: page.card
        }
    }
    ListView {
        id: list
        objectName: "dashboardNotes"
        anchors.top: header.bottom
        anchors.topMargin: 12
        anchors.bottom: parent.bottom
        x: 16
        width: parent.width - 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: page.environment.notesStore
        delegate: Rectangle {
            id: row
            required property string noteId
            required property string title
            required property string time
            required property string dateGroup
            required property string folderId
            required property bool starred
            readonly property bool shown: page.shows(folderId, starred)
            objectName: "dashboardNote_" + title
            width: list.width
            height: shown ? 44 : 0
            visible: shown
            radius: 8
            color: hover.hovered ? Theme.chipBackground : "transparent"
            HoverHandler { id: hover }
            TapHandler { onTapped: page.model.openNoteById(row.noteId, row.dateGroup) }
            Icon { x: 10; anchors.verticalCenter: parent.verticalCenter; name: "doc.text"; size: 15; color: Theme.textSecondary }
            Text {
                x: 36
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 160
                text: (row.starred ? "\u2605 " : "") + row.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 14
                color: Theme.textPrimary
            }
            Text {
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                text: row.dateGroup + " · " + row.time
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: Theme.textMuted
            }
        }
    }
    Text {
        objectName: "dashboardEmpty"
        // Centred in the list's place, below the header and its card.
        anchors.centerIn: list
        visible: page.environment.notesStore.count === 0
        text: qsTr("No notes yet. Turn on sample notes in the developer menu, or press New note.")
        textFormat: Text.PlainText
        font.pixelSize: 13
        color: Theme.textMuted
    }
}
