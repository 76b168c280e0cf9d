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
                name: personRow.title // qmllint disable unqualified
                size: 18
            }
        }
    }
    menu: SidebarRowMenu {
        SidebarMenuEntry { objectName: "addPeopleEntry"; text: qsTr("Add people"); symbol: "person.badge.plus"; onTriggered: personRow.addPeople() }
        SidebarMenuEntry { objectName: "editEntry"; text: qsTr("Edit"); symbol: "pencil"; onTriggered: personRow.edit() }
        SidebarMenuDivider {}
        SidebarMenuEntry { objectName: "deleteEntry"; text: qsTr("Delete"); symbol: "trash"; destructive: true; onTriggered: personRow.deleteRequested() }
    }
}
