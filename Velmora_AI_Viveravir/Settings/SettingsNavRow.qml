import QtQuick
import Velmora.Design
import Velmora.Settings

// One row of the settings navigation.
Item {
    id: row
    property string label: ""
    property string icon: ""
    property bool active: false
    // A child row starts 18 further in.
    property bool indented: false
    signal tapped()
    implicitHeight: content.implicitHeight + 12
    Accessible.role: Accessible.Button
    Accessible.name: label

    ContinuousRectangle {
        anchors.fill: parent
        radius: 6
        color: Theme.chipBackground
        opacity: row.active ? 1 : (hover.hovered ? 0.55 : 0)
        Behavior on opacity { NumberAnimation { duration: 140; easing.type: Easing.OutQuad } }
    }
    Row {
        id: content
        x: row.indented ? 26 : 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        Item {
            width: 16
            height: 16
            anchors.verticalCenter: parent.verticalCenter
            Icon {
                anchors.centerIn: parent
                name: row.icon
                size: 12
                color: row.active ? Theme.textPrimary : Theme.textBody
            }
        }
        Text {
            objectName: "settingsNavLabel"
            anchors.verticalCenter: parent.verticalCenter
            // A label longer than the row ends in an ellipsis at its edge.
            width: Math.min(implicitWidth, row.width - content.x - 8 - 16 - content.spacing)
            elide: Text.ElideRight
            text: row.label
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: row.active ? Theme.textPrimary : Theme.textBody
        }
    }
    PointingHandHover { id: hover }
    TapHandler { onTapped: row.tapped() }
}
