import QtQuick
import Velmora.Design
import Velmora.Participants

// A participant's round picture: the photo when it can be had, else the
// initials on a disc coloured by the name (the user's own is always violet).
Item {
    id: avatar
    property string name: ""
    property bool isMe: false
    property url photoURL
    property real size: 20

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size

    Accessible.role: Accessible.Graphic
    Accessible.name: AvatarStyle.accessibleName(name, isMe)

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: AvatarStyle.discColor(avatar.name, avatar.isMe)
    }
    Text {
        objectName: "initials"
        anchors.centerIn: parent
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: AvatarStyle.initials(avatar.name, avatar.size)
        textFormat: Text.PlainText
        color: "#FFFFFF"
        font.pixelSize: Math.max(1, avatar.size * 0.46)
        font.weight: Font.DemiBold
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Math.max(1, Math.floor(avatar.size * 0.46 * 0.6))
        maximumLineCount: 1
    }
    AvatarPhoto {
        id: photo
        objectName: "photo"
        anchors.fill: parent
        source: avatar.photoURL
        opacity: loaded ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
    }
}
