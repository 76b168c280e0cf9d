import QtQuick
import Velmora.Design

// A fixed destination of the sidebar: a symbol and its title.
SidebarRow {
    id: navRow
    property string icon: ""
    // Handed in with the count; the row shows neither.
    property int count: 0
    property bool showZero: false
    leading: Component {
        Item {
            Icon {
                anchors.centerIn: parent
                name: navRow.icon // qmllint disable unqualified
                size: 13
                color: navRow.active ? Theme.textPrimary : Theme.textBody // qmllint disable unqualified
            }
        }
    }
}
