import QtQuick
import QtQuick.Templates as T
import QtQuick.Shapes
import Velmora.Design

// A dark tooltip for its host (the parent, unless `anchors.fill` names
// another item): resting the pointer on the host for 0.45 s shows the text in
// a bubble 13 below it, with a small arrow pointing up; leaving hides it at
// once. It hangs outside the host and moves nothing in the host's layout.
// A disabled control hears no pointer, so a tip for one is placed beside it
// (a sibling filling it) rather than inside it; it then still shows. While
// it shows it is drawn over everything in its window, popups included, not
// under the host's later neighbours.
Item {
    id: tip
    property string text: ""
    property bool active: true
    // Qt.AlignLeft, Qt.AlignHCenter or Qt.AlignRight: which edges line up.
    property int alignment: Qt.AlignHCenter
    property real edgeInset: 0
    // The text column's width; 0 keeps the text on its natural line.
    property real maxWidth: 0
    property int delay: 450
    readonly property bool shown: state === "shown"
    readonly property color fill: Theme.toolTipFill

    anchors.fill: parent
    z: shown ? 10000 : 0

    onActiveChanged: if (!active) { delayTimer.stop(); state = "" }

    HoverHandler {
        id: hover
        onHoveredChanged: {
            delayTimer.stop()
            if (hovered && tip.active)
                delayTimer.start()
            else
                tip.state = ""
        }
    }
    Timer {
        id: delayTimer
        interval: tip.delay
        onTriggered: tip.state = "shown"
    }

    states: State {
        name: "shown"
        PropertyChanges { target: bubble; opacity: 1; scale: 1 }
        PropertyChanges { target: arrow; opacity: 1 }
    }
    transitions: [
        Transition {
            to: "shown"
            NumberAnimation {
                properties: "opacity,scale"
                duration: Theme.tooltipShowAnimation.duration
                easing.type: Easing.Bezier
                easing.bezierCurve: Theme.tooltipShowAnimation.bezierCurve
            }
        },
        Transition {
            to: ""
            NumberAnimation {
                properties: "opacity,scale"
                duration: Theme.tooltipHideAnimation.duration
                easing.type: Easing.Bezier
                easing.bezierCurve: Theme.tooltipHideAnimation.bezierCurve
            }
        }
    ]

    Item {
        id: floor
        objectName: "hoverTipFloor"
        readonly property Item windowTop: tip.T.Overlay.overlay
        // By the bubble's opacity, not its visibility, which follows the parent.
        readonly property bool lifted: tip.visible && bubble.opacity > 0 && windowTop !== null
        parent: lifted ? windowTop : tip
        width: tip.width
        height: tip.height
        z: 1
        onParentChanged: {
            const at = parent === tip ? Qt.point(0, 0) : tip.mapToItem(parent, 0, 0)
            x = at.x
            y = at.y
        }

        ShadowLayer {
            source: bubble
            visible: available && bubble.visible
            opacity: bubble.opacity
            scale: bubble.scale
            transformOrigin: Item.Top
            color: Qt.rgba(0, 0, 0, 0.22)
            blur: 8
            offsetY: 4
        }
        Item {
            id: bubble
            objectName: "hoverTipBubble"
            opacity: 0
            scale: Theme.reduceMotion ? 1 : 0.96
            transformOrigin: Item.Top
            visible: opacity > 0
            y: tip.height + 13
            x: tip.alignment === Qt.AlignLeft ? tip.edgeInset
             : tip.alignment === Qt.AlignRight ? tip.width - width - tip.edgeInset
             : (tip.width - width) / 2
            width: label.width + 20
            height: label.implicitHeight + 12
            ContinuousRectangle {
                anchors.fill: parent
                radius: 7
                color: tip.fill
            }
            Text {
                id: label
                objectName: "hoverTipText"
                x: 10
                y: 6
                // A given width is the column's own, not a limit: short texts
                // keep the same bubble.
                width: tip.maxWidth > 0 ? tip.maxWidth : implicitWidth
                text: tip.text
                textFormat: Text.PlainText
                wrapMode: tip.maxWidth > 0 ? Text.WordWrap : Text.NoWrap
                horizontalAlignment: Text.AlignLeft
                font.pixelSize: 12
                font.weight: Font.Medium
                color: "white"
            }
        }
        Shape {
            id: arrow
            opacity: 0
            visible: opacity > 0
            width: 14
            height: 6
            x: (tip.width - width) / 2
            y: tip.height + 7
            z: 1
            ShapePath {
                fillColor: tip.fill
                strokeWidth: -1
                startX: 0; startY: 6
                PathLine { x: 7; y: 0 }
                PathLine { x: 14; y: 6 }
                PathLine { x: 0; y: 6 }
            }
        }
    }
}
