pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Qt5Compat.GraphicalEffects
import Velmora.Design

// The welcome page's animated title: "Welcome to" and the product name rise
// into place one after the other, sharpening from a blur as they fade in,
// then a small loading ring fades in. Under reduced motion all of it shows
// at once and the ring stands still.
Item {
    id: title
    objectName: "welcomeHeroTitle"
    property bool reduceMotion: Theme.reduceMotion
    property bool lineOne: false
    property bool lineTwo: false
    property bool spinner: false
    readonly property bool effects: GraphicsInfo.api !== GraphicsInfo.Software

    implicitWidth: stack.implicitWidth
    implicitHeight: stack.implicitHeight

    Column {
        id: stack
        anchors.centerIn: parent
        spacing: 60

        Column {
            id: textBlock
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10
            layer.enabled: title.effects
            layer.effect: DropShadow {
                color: Qt.rgba(0x0E / 255, 0x3F / 255, 0xE1 / 255, 0.25)
                radius: 40
                samples: 41
                verticalOffset: 8
                transparentBorder: true
            }

            HeroLine {
                shown: title.lineOne
                hiddenBlur: 10
                hiddenOffset: 22
                hiddenScale: 0.96
                duration: 1050
                Text {
                    text: qsTr("Welcome to")
                    textFormat: Text.PlainText
                    font: AppFonts.font(Font.Medium, 48, 0.4)
                    color: "white"
                }
            }
            HeroLine {
                shown: title.lineTwo
                hiddenBlur: 16
                hiddenOffset: 36
                hiddenScale: 0.94
                duration: 1150
                // The product name in the brand's liquid-glass treatment.
                LiquidGlassText {
                    text: "Velmora AI Viveravir"
                    size: 96
                    weight: Font.Medium
                    tracking: -1.6
                }
            }
        }
        Item {
            id: ring
            anchors.horizontalCenter: parent.horizontalCenter
            width: 48
            height: 48
            opacity: title.spinner ? 1 : 0
            Behavior on opacity { enabled: !title.reduceMotion; NumberAnimation { duration: 500; easing.type: Easing.OutQuad } }
            Accessible.name: qsTr("Loading")
            Accessible.role: Accessible.Indicator
            Shape {
                anchors.fill: parent
                layer.enabled: title.effects
                layer.samples: 4
                ShapePath {
                    strokeColor: Qt.rgba(1, 1, 1, 0.3)
                    strokeWidth: 3.4
                    fillColor: "transparent"
                    capStyle: ShapePath.FlatCap
                    PathAngleArc { centerX: 24; centerY: 24; radiusX: 24; radiusY: 24; startAngle: 0; sweepAngle: 360 }
                }
            }
            Shape {
                id: arc
                anchors.fill: parent
                layer.enabled: title.effects
                layer.samples: 4
                ShapePath {
                    strokeColor: "white"
                    strokeWidth: 3.4
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    PathAngleArc { centerX: 24; centerY: 24; radiusX: 24; radiusY: 24; startAngle: 0; sweepAngle: 90 }
                }
                RotationAnimation on rotation {
                    // Stops once faded out, so the idle window draws no more frames.
                    running: !title.reduceMotion && title.visible && ring.opacity > 0
                    from: 0
                    to: 360
                    duration: 1000
                    loops: Animation.Infinite
                }
            }
        }
    }

    component HeroLine: Item {
        id: line
        property bool shown: false
        property real hiddenBlur: 0
        property real hiddenOffset: 0
        property real hiddenScale: 1
        property int duration: 1000
        default property alias content: holder.data
        readonly property real shownAmount: shown ? 1 : 0
        property real amount: shownAmount
        Behavior on amount { enabled: !title.reduceMotion; NumberAnimation { duration: line.duration; easing.type: Easing.OutCubic } }

        anchors.horizontalCenter: parent.horizontalCenter
        implicitWidth: holder.childrenRect.width
        implicitHeight: holder.childrenRect.height
        width: implicitWidth
        height: implicitHeight
        opacity: amount
        transform: [
            Translate { y: (1 - line.amount) * line.hiddenOffset },
            Scale {
                origin.x: line.width / 2
                origin.y: line.height / 2
                xScale: line.hiddenScale + (1 - line.hiddenScale) * line.amount
                yScale: xScale
            }
        ]
        Item { id: holder; anchors.fill: parent }
        layer.enabled: title.effects && line.amount < 1
        layer.effect: FastBlur { radius: (1 - line.amount) * line.hiddenBlur * 2; transparentBorder: true }
    }

    // The script: each line in turn, then the ring.
    SequentialAnimation {
        id: script
        PauseAnimation { duration: 80 }
        PropertyAction { target: title; property: "lineOne"; value: true }
        PauseAnimation { duration: 420 }
        PropertyAction { target: title; property: "lineTwo"; value: true }
        PauseAnimation { duration: 600 }
        PropertyAction { target: title; property: "spinner"; value: true }
    }
    Component.onCompleted: {
        if (reduceMotion) {
            lineOne = true
            lineTwo = true
            spinner = true
        } else {
            script.start()
        }
    }
    // Leaving the screen mid-script still ends with everything shown.
    Component.onDestruction: {
        lineOne = true
        lineTwo = true
        spinner = true
    }
}
