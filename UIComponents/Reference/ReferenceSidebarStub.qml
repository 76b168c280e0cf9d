pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.Reference

// Stands in the sidebar column until the reference sidebar is built: the
// fixed places and the folders, each only changing the navigation.
Item {
    id: sidebar
    objectName: "sidebarStub"
    required property DesignMockEnvironment environment
    readonly property ReferenceMainViewModel model: environment.mainView

    component Entry: Rectangle {
        id: entry
        property string label: ""
        property bool selected: false
        signal picked()
        width: ListView.view ? ListView.view.width : parent.width
        height: 30
        radius: 7
        color: selected ? Theme.chipBackground : "transparent"
        Text {
            x: 10
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 20
            text: entry.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 13
            color: Theme.textPrimary
        }
        TapHandler { onTapped: entry.picked() }
    }

    Column {
        x: 10
        y: 14
        width: parent.width - 20
        spacing: 2
        VelmoraWordmark { width: 104; height: 27 }
        Item { width: 1; height: 10 }
        Repeater {
            model: [
                { label: qsTr("All notes"), place: ReferenceMainViewModel.Nav.allNotes },
                { label: qsTr("Starred"), place: ReferenceMainViewModel.Nav.starred },
                { label: qsTr("Ask AI"), place: ReferenceMainViewModel.Nav.askAI },
                { label: qsTr("Settings"), place: ReferenceMainViewModel.Nav.settings },
            ]
            Entry {
                required property var modelData
                objectName: "sidebarPlace" + modelData.place
                width: parent.width
                label: modelData.label
                selected: sidebar.model.navKind === modelData.place
                onPicked: sidebar.model.select(modelData.place)
            }
        }
        Text {
            topPadding: 12
            bottomPadding: 4
            leftPadding: 10
            text: qsTr("FOLDERS")
            textFormat: Text.PlainText
            font.pixelSize: 10
            font.weight: Font.DemiBold
            color: Theme.textMuted
        }
        Repeater {
            model: sidebar.environment.folderStore
            Entry {
                required property string folderId
                required property string name
                width: parent.width
                label: name
                selected: sidebar.model.navKind === ReferenceMainViewModel.Nav.folder && sidebar.model.navFolderId === folderId
                onPicked: sidebar.model.showFolder(folderId)
            }
        }
    }
}
