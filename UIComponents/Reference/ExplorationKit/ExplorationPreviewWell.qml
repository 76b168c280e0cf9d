import QtQuick
import QtQuick.Shapes
import Velmora.Design
import Velmora.Reference.Kit

// A mock-up centred on a fixed gradient surface, as the prompt galleries
// frame their previews: the same light grey in both appearances, the card
// border around it, and nothing drawn past its rounded edge.
Item {
    id: root
    property real verticalPadding: 24
    property real horizontalPadding: 18
    property color topColor: FolderTileStyle.color("F4F6F9")
    property color bottomColor: FolderTileStyle.color("ECEFF4")
    // True: the gradient runs from the top-leading to the bottom-trailing corner.
    property bool diagonal: false
    default property alias preview: holder.data

    width: parent ? parent.width : implicitWidth
    implicitWidth: holder.width + 2 * horizontalPadding
    height: holder.height + 2 * verticalPadding
    clip: true

    ContinuousRectangle {
        anchors.fill: parent
        radius: 12
        gradient: LinearGradient {
            x1: 0; y1: 0
            x2: root.diagonal ? root.width : 0; y2: root.height
            GradientStop { position: 0; color: root.topColor }
            GradientStop { position: 1; color: root.bottomColor }
        }
    }
    Item {
        id: holder
        objectName: "wellPreview"
        y: root.verticalPadding
        x: Math.max(root.horizontalPadding, (root.width - width) / 2)
        width: childrenRect.width
        height: childrenRect.height
    }
    ContinuousRectangle {
        anchors.fill: parent
        radius: 12
        borderColor: Theme.cardBorder
        borderWidth: 1
    }
}
