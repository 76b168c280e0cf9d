pragma ComponentBehavior: Bound
import QtQuick
import Qt5Compat.GraphicalEffects
import Velmora.Design

// The what's-new card's surface: a rounded card of `controlSurface` with a
// 1-point border inside its edge, its content clipped to the rounded shape,
// and a tight contact shadow under a wide, soft one. The content sets the
// height.
Item {
    id: chrome
    property real radius: 18
    property bool contactShadow: true
    default property alias content: body.data
    implicitHeight: body.childrenRect.height

    ShadowLayer { source: plate; color: Qt.rgba(0, 0, 0, 0.22); blur: 40; offsetY: 18 }
    ShadowLayer { visible: chrome.contactShadow && available; source: plate; color: Qt.rgba(0, 0, 0, 0.12); blur: 6; offsetY: 2 }

    Rectangle {
        id: plate
        anchors.fill: parent
        radius: chrome.radius
        color: Theme.controlSurface
    }
    Item {
        id: body
        objectName: "whatsNewCardBody"
        anchors.fill: parent
        readonly property bool masked: GraphicsInfo.api !== GraphicsInfo.Software
        // Rounded clip where the renderer has shaders; a square clip elsewhere.
        clip: !masked
        layer.enabled: masked
        layer.effect: OpacityMask {
            maskSource: Rectangle { width: body.width; height: body.height; radius: chrome.radius }
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: chrome.radius
        color: "transparent"
        border.width: 1
        border.color: Theme.cardBorder
    }
}
