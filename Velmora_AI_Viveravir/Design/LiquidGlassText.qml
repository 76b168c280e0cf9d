pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Velmora.Design

// Display text as bright blue glass: a soft glow behind, a deep blue body
// with a drop shadow, a white sheen over the top, a pale rim along the bottom
// and a faint wash. Every layer is the same text outline, so they line up
// whatever the font or tracking. The glow and shadow reach past the frame.
Item {
    id: root
    property string text: ""
    property real size: 48
    property int weight: Font.Medium
    property real tracking: 0

    readonly property font glassFont: AppFonts.font(weight, size, tracking)
    readonly property real glowRadius: Math.max(12, 0.15 * size)

    FontMetrics { id: metrics; font: root.glassFont }
    implicitWidth: Math.ceil(metrics.advanceWidth(text))
    implicitHeight: Math.ceil(metrics.height)

    component GlassLayer: TextShape {
        width: root.width
        height: root.height
        text: root.text
        font: root.glassFont
        fillColor: "transparent"
    }

    // 1. Glow: a blurred pale-blue copy (drawn only where effects exist).
    GlassLayer {
        id: glowSource
        visible: false
        fillColor: Qt.rgba(0x6E / 255, 0xC4 / 255, 1, 0.55)
    }
    BlurLayer {
        x: -root.glowRadius * 2
        y: -root.glowRadius * 2
        width: root.width + root.glowRadius * 4
        height: root.height + root.glowRadius * 4
        source: glowPad
        radius: root.glowRadius
        showSourceWithoutEffects: false
    }
    Item {
        id: glowPad
        visible: false
        x: -root.glowRadius * 2
        y: -root.glowRadius * 2
        width: root.width + root.glowRadius * 4
        height: root.height + root.glowRadius * 4
        ShaderEffectSource {
            x: root.glowRadius * 2
            y: root.glowRadius * 2
            width: root.width
            height: root.height
            sourceItem: glowSource
        }
    }

    // 2. Body with its shadow.
    ShadowLayer {
        source: body
        color: Qt.rgba(0x0B / 255, 0x1F / 255, 0x47 / 255, 0.45)
        blur: 10
        offsetY: 6
    }
    GlassLayer {
        id: body
        objectName: "glassBody"
        fillGradient: LinearGradient {
            x1: 0; y1: 0; x2: 0; y2: root.height
            GradientStop { position: 0.0; color: "#E7F6FF" }
            GradientStop { position: 0.35; color: "#86CDFF" }
            GradientStop { position: 0.70; color: "#3F8AE8" }
            GradientStop { position: 1.0; color: "#1E4FAC" }
        }
    }
    // 3. Sheen over the upper part.
    GlassLayer {
        fillGradient: LinearGradient {
            x1: 0; y1: 0; x2: 0; y2: root.height
            GradientStop { position: 0.0; color: Qt.rgba(1, 1, 1, 0.95) }
            GradientStop { position: 0.18; color: Qt.rgba(1, 1, 1, 0.55) }
            GradientStop { position: 0.55; color: Qt.rgba(1, 1, 1, 0) }
        }
    }
    // 4. Rim light along the lower edge.
    GlassLayer {
        fillGradient: LinearGradient {
            x1: 0; y1: 0; x2: 0; y2: root.height
            GradientStop { position: 0.60; color: Qt.rgba(0xC9 / 255, 0xEA / 255, 1, 0) }
            GradientStop { position: 0.92; color: Qt.rgba(0xC9 / 255, 0xEA / 255, 1, 0.75) }
            GradientStop { position: 1.0; color: Qt.rgba(0xE7 / 255, 0xF6 / 255, 1, 0.95) }
        }
    }
    // 5. Specular wash.
    GlassLayer {
        opacity: 0.6
        fillGradient: LinearGradient {
            x1: 0; y1: 0; x2: 0; y2: root.height
            GradientStop { position: 0.0; color: Qt.rgba(1, 1, 1, 0.7) }
            GradientStop { position: 1.0; color: Qt.rgba(0x9D / 255, 0xD3 / 255, 1, 0) }
        }
    }
}
