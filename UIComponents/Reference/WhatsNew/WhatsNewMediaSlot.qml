import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Reference.WhatsNew

// The 16:9 picture at the top of the carousel and hero-list cards: the
// build's banner picture, filled and cropped, or a tinted placeholder when
// there is none; a hairline under it and an optional round close button.
Item {
    id: slot
    property bool showClose: true
    signal close()

    implicitHeight: width * 9 / 16
    height: implicitHeight
    clip: true

    WhatsNewBannerPicture {
        id: picture
        objectName: "mediaImage"
        visible: available
        anchors.fill: parent
    }
    Rectangle {
        objectName: "mediaPlaceholder"
        visible: !picture.available
        anchors.fill: parent
        color: Theme.brandTint
        Icon {
            anchors.centerIn: parent
            name: "photo"
            size: 18
            color: Theme.velmoraBlue
        }
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Theme.border
    }
    AbstractButton {
        objectName: "mediaClose"
        visible: slot.showClose
        enabled: slot.showClose
        x: slot.width - width - 12
        y: 12
        width: 28
        height: 28
        Accessible.name: qsTr("Close")
        onClicked: slot.close()
        background: Rectangle { radius: width / 2; color: Qt.rgba(0, 0, 0, 0.32) }
        contentItem: Item {
            Icon {
                anchors.centerIn: parent
                name: "xmark"
                size: 12
                lineWidth: 2.2
                color: "white"
            }
        }
        PointingHandHover {}
    }
}
