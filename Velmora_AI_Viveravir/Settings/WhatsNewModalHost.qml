pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Settings

// The what's-new modal: a dimmed backdrop over the whole window and the
// what's-new card over it. The backdrop, the card's close button and
// Escape all close it.
Item {
    id: host
    objectName: "whatsNewModal"
    property string version: ""
    // {id, icon, title, subtitle, sparkle} per feature, in display order.
    property var features: []
    signal close()

    focus: true
    Keys.onEscapePressed: host.close()
    Component.onCompleted: forceActiveFocus()
    Accessible.role: Accessible.Dialog

    Rectangle {
        objectName: "whatsNewBackdrop"
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.18)
        Accessible.ignored: true
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true // nothing beneath the modal reacts to the pointer
            onClicked: host.close()
        }
    }

    WhatsNewListCard {
        id: card
        anchors.centerIn: parent
        height: implicitHeight
        version: host.version
        features: host.features
        onClose: host.close()
    }
}
