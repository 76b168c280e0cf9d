import QtQuick
import Qt5Compat.GraphicalEffects

// `source` blurred by `radius` points with transparent edges. Without shader
// effects (the software renderer) it shows the source unblurred when
// `showSourceWithoutEffects` is set, else nothing.
Item {
    id: root
    property Item source
    property real radius: 8
    property bool showSourceWithoutEffects: true
    // A cheaper blur for large, soft shapes.
    property bool fast: false
    readonly property bool available: GraphicsInfo.api !== GraphicsInfo.Software

    FastBlur {
        anchors.fill: parent
        visible: root.available && root.fast
        source: root.available && root.fast ? root.source : null
        radius: root.radius
        transparentBorder: true
    }
    GaussianBlur {
        anchors.fill: parent
        visible: root.available && !root.fast
        source: root.available && !root.fast ? root.source : null
        radius: root.radius
        samples: Math.min(64, Math.ceil(root.radius) * 2 + 1)
        transparentBorder: true
    }
    ShaderEffectSource {
        anchors.fill: parent
        visible: !root.available && root.showSourceWithoutEffects
        sourceItem: !root.available && root.showSourceWithoutEffects ? root.source : null
    }
}
