pragma ComponentBehavior: Bound
import QtQuick
import Qt5Compat.GraphicalEffects

// The orb's two-layer coloured shadow behind `target`: two discs of a
// bottom-to-top gradient, the nearer one sharper, the farther one softer.
// Without shader effects the discs show unblurred.
Item {
    id: shadow
    property Item target
    property list<color> colors: ["#6B7280", "#111827"]
    property real radius: 8
    readonly property bool blurs: GraphicsInfo.api !== GraphicsInfo.Software
    x: target ? target.x : 0
    y: target ? target.y : 0
    width: target ? target.width : 0
    height: target ? target.height : 0

    component Disc: Rectangle {
        width: shadow.width
        height: shadow.height
        radius: width / 2
        gradient: Gradient {
            GradientStop { position: 0; color: shadow.colors[shadow.colors.length - 1] }
            GradientStop { position: 1; color: shadow.colors[0] }
        }
    }
    Repeater {
        // Farther first, so the nearer one lies over it.
        model: [{ blur: 3, alpha: 0.3, drop: 0.75 }, { blur: 0.75, alpha: 0.5, drop: 0.5 }]
        delegate: Item {
            id: layer
            required property var modelData
            width: shadow.width
            height: shadow.height
            y: modelData.drop * shadow.radius
            opacity: modelData.alpha
            Disc { id: disc; visible: !shadow.blurs }
            GaussianBlur {
                visible: shadow.blurs
                anchors.fill: parent
                source: disc
                radius: layer.modelData.blur * shadow.radius
                samples: Math.min(64, Math.ceil(radius) * 2 + 1)
                transparentBorder: true
            }
        }
    }
}
