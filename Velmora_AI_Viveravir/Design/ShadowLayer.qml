import QtQuick
import Qt5Compat.GraphicalEffects

// The soft shadow of `source`, drawn by itself (the source draws itself as
// usual): put it beside the source, below it in z. The software renderer has
// no shader effects, so there it draws nothing.
Item {
    id: root
    property Item source
    property color color: Qt.rgba(0, 0, 0, 0.28)
    property real blur: 10
    property real offsetX: 0
    property real offsetY: 0
    // Keeps the blurred picture between changes of the source, at the cost
    // of its pixels in memory: for a shadow under content that redraws many
    // times a second, since each frame would draw the blur afresh, which
    // costs a software renderer more than the rest of the frame.
    property bool cached: false
    readonly property bool available: GraphicsInfo.api !== GraphicsInfo.Software

    x: source ? source.x : 0
    y: source ? source.y : 0
    width: source ? source.width : 0
    height: source ? source.height : 0
    visible: available && source !== null

    // A soft shadow has no detail to lose: drawn at half the resolution and
    // scaled up it looks the same, and its pictures (the source's, the
    // silhouette's, the blur's passes) take a quarter of the memory.
    readonly property real detail: blur >= 8 ? 0.5 : 1

    // The effect chain is built the first time the shadow shows, and kept.
    // Building the blur compiles its shaders, and the shader compiler keeps
    // megabytes of tables for the rest of the run once it has been used at
    // all: a shadow under something that may never show (a tip before any
    // hover, a toolbar before any selection) then costs nothing.
    property bool everShown: false
    onVisibleChanged: if (visible) everShown = true
    Component.onCompleted: if (visible) everShown = true

    Loader {
        objectName: "shadowEffectChain"
        active: root.everShown
        sourceComponent: chain
    }
    // Not bound (pragma ComponentBehavior): this Qt cannot build a Loader's
    // component bound, so the lint cannot follow ids into it.
    // qmllint disable unqualified
    Component {
        id: chain
        Item {
            width: root.width * root.detail
            height: root.height * root.detail
            scale: 1 / root.detail
            transformOrigin: Item.TopLeft

            ShaderEffectSource {
                id: reduced
                anchors.fill: parent
                sourceItem: root.available ? root.source : null
                visible: false
            }
            ColorOverlay {
                id: silhouette
                anchors.fill: parent
                source: reduced
                color: Qt.rgba(root.color.r, root.color.g, root.color.b, 1)
                visible: false
            }
            GaussianBlur {
                x: root.offsetX * root.detail
                y: root.offsetY * root.detail
                width: parent.width
                height: parent.height
                source: silhouette
                radius: root.blur * root.detail
                samples: Math.min(64, Math.ceil(radius) * 2 + 1)
                transparentBorder: true
                opacity: root.color.a
                cached: root.cached
            }
        }
    }
    // qmllint enable unqualified
}
