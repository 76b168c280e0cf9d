pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Settings

// A menu's label with a chevron; the items are the owner's (`entries`:
// {key, title, checkable, checked}), and `chosen` carries the key.
Rectangle {
    id: button
    property string label: ""
    property var entries: []
    property real maxWidth: 260
    // Wider items than the menu's own width are cut at their end.
    property real menuMinimumWidth: 0
    signal chosen(var key, bool checked)
    signal aboutToOpen()
    implicitWidth: Math.min(maxWidth, labelText.implicitWidth + 40)
    implicitHeight: 28
    radius: 7
    color: Theme.controlSurface
    border.color: Theme.cardBorder

    Text {
        id: labelText
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.right: chevron.left
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        text: button.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: 12
        color: Theme.textPrimary
    }
    Icon {
        id: chevron
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        name: "chevron.down"
        size: 10
        color: Theme.textSecondary
    }
    PointingHandHover {}
    TapHandler {
        onTapped: {
            button.aboutToOpen()
            menu.popup(button, 0, button.height + 2)
        }
    }
    Menu {
        id: menu
        width: Math.max(implicitWidth, button.menuMinimumWidth)
        Repeater {
            model: button.entries
            delegate: MenuItem {
                required property var modelData
                text: modelData.title
                checkable: modelData.checkable === true
                checked: modelData.checked === true
                onTriggered: button.chosen(modelData.key, checked)
            }
        }
    }
}
