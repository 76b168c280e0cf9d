import QtQuick
import Velmora.Design

// The card a prompt mock-up is drawn on: a fixed width, its padding, a
// rounded fill with a 1-point border inside its edge and an optional soft
// shadow. The content is one item, laid out to the inner width; its height
// sets the card's unless `fixedHeight` is given.
Item {
    id: root
    property real leftPadding: 0
    property real rightPadding: 0
    property real topPadding: 0
    property real bottomPadding: 0
    property real radius: 12
    property bool capsule: false
    property color fill: "white"
    property color border: Theme.cardBorder
    property real fixedHeight: -1
    property real shadowOpacity: 0
    property real shadowBlur: 0
    property real shadowY: 0
    property alias surface: shape
    default property alias content: holder.data

    implicitHeight: fixedHeight >= 0 ? fixedHeight : holder.childrenRect.height + topPadding + bottomPadding
    height: implicitHeight

    ShadowLayer {
        id: shadow
        source: shape
        visible: shadow.available && root.shadowOpacity > 0
        color: Qt.rgba(0, 0, 0, root.shadowOpacity)
        blur: root.shadowBlur
        offsetY: root.shadowY
    }
    ContinuousRectangle {
        id: shape
        objectName: "mockSurface"
        anchors.fill: parent
        radius: root.radius
        capsule: root.capsule
        color: root.fill
        borderColor: root.border
        borderWidth: 1
    }
    Item {
        id: holder
        x: root.leftPadding
        y: root.fixedHeight >= 0 ? (root.height - childrenRect.height) / 2 : root.topPadding
        width: root.width - root.leftPadding - root.rightPadding
        height: childrenRect.height
    }
}
