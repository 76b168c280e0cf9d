import QtQuick
import Velmora.Design
import Velmora.Settings

// A label on the left and the row's control on the right, at least 12 apart.
Item {
    id: row
    property string title: ""
    property string subtitle: ""
    property string help: ""
    default property alias trailing: trailingBox.data
    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(rowLabel.implicitHeight, trailingBox.childrenRect.height) + 32

    SettingsRowLabel {
        id: rowLabel
        x: 20
        anchors.verticalCenter: parent.verticalCenter
        width: row.width - 40 - 12 - trailingBox.width
        title: row.title
        subtitle: row.subtitle
        help: row.help
    }
    Item {
        id: trailingBox
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }
}
