import QtQuick
import Velmora.Participants

// One person of the People section: the avatar, the name and the row's menu.
SidebarRow {
    id: personRow
    signal addPeople()
    signal edit()
    signal deleteRequested()
    leading: Component {
        Item {
            Avatar {
                anchors.centerIn: parent
                name: personRow.title
                size: 18
            }
        }
    }
    menu: SidebarRowMenu {
        SidebarRowMenu.Entry { objectName: "addPeopleEntry"; text: qsTr("Add people"); symbol: "person.badge.plus"; onTriggered: personRow.addPeople() }
        SidebarRowMenu.Entry { objectName: "editEntry"; text: qsTr("Edit"); symbol: "pencil"; onTriggered: personRow.edit() }
        SidebarRowMenu.Divider {}
        SidebarRowMenu.Entry { objectName: "deleteEntry"; text: qsTr("Delete"); symbol: "trash"; destructive: true; onTriggered: personRow.deleteRequested() }
    }
}
