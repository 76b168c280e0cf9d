import QtQuick
import QtQuick.Shapes

// The notice's three symbols, drawn: "xmark", "arrow.up" and
// "arrow.down.circle.fill".
Item {
    id: icon
    property string name: "xmark"
    property color color: "black"
    property real size: 11
    property real weight: 1.6

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size

    readonly property real s: size

    Shape {
        anchors.fill: parent
        visible: icon.name === "xmark"
        
        ShapePath {
            strokeColor: icon.color
            strokeWidth: icon.weight
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            startX: icon.s * 0.15; startY: icon.s * 0.15
            PathLine { x: icon.s * 0.85; y: icon.s * 0.85 }
            PathMove { x: icon.s * 0.85; y: icon.s * 0.15 }
            PathLine { x: icon.s * 0.15; y: icon.s * 0.85 }
        }
    }
    Shape {
        anchors.fill: parent
        visible: icon.name === "arrow.up"
        ShapePath {
            strokeColor: icon.color
            strokeWidth: icon.weight
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            startX: icon.s * 0.5; startY: icon.s * 0.88
            PathLine { x: icon.s * 0.5; y: icon.s * 0.12 }
            PathMove { x: icon.s * 0.18; y: icon.s * 0.44 }
            PathLine { x: icon.s * 0.5; y: icon.s * 0.12 }
            PathLine { x: icon.s * 0.82; y: icon.s * 0.44 }
        }
    }
    Rectangle {
        anchors.fill: parent
        visible: icon.name === "arrow.down.circle.fill"
        radius: width / 2
        color: icon.color
        Shape {
            anchors.fill: parent
            ShapePath {
                strokeColor: "white"
                strokeWidth: Math.max(1.4, icon.s * 0.11)
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                joinStyle: ShapePath.RoundJoin
                startX: icon.s * 0.5; startY: icon.s * 0.26
                PathLine { x: icon.s * 0.5; y: icon.s * 0.72 }
                PathMove { x: icon.s * 0.31; y: icon.s * 0.54 }
                PathLine { x: icon.s * 0.5; y: icon.s * 0.73 }
                PathLine { x: icon.s * 0.69; y: icon.s * 0.54 }
            }
        }
    }
}
