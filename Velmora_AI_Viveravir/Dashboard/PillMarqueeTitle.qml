import QtQuick
import Velmora.Design

// A one-line title that fits in `maxWidth`, or else slides sideways: after a
// pause of 1.2 seconds two copies move left until the second stands where the
// first began, and start over. Both ends fade into `fadeColor` while it
// slides. A changed title stands still at its start until the scrolling form
// next comes on screen.
Item {
    id: marquee
    property string title: ""
    property real maxWidth: 220
    property color color: "#FFFFFF"
    // The colour behind the title, which the ends fade into.
    property color fadeColor: "#1F1F22"
    property int pixelSize: 13
    property int weight: Font.DemiBold
    readonly property real gap: 18
    readonly property real speed: 28
    readonly property real textWidth: measure.implicitWidth
    readonly property bool overflows: textWidth > maxWidth
    property bool scrolling: false
    readonly property bool animating: scrolling && overflows && !Theme.reduceMotion

    width: overflows ? maxWidth : textWidth
    implicitHeight: measure.implicitHeight
    height: implicitHeight
    clip: true

    function startWhenOverflowing() { marquee.scrolling = marquee.overflows }
    // A title change stops the slide; only the form's next appearance starts it.
    onTitleChanged: scrolling = false
    // The lint of this Qt takes Qt.callLater for a property.
    onOverflowsChanged: if (overflows) Qt.callLater(startWhenOverflowing) // qmllint disable type
    Component.onCompleted: if (overflows) scrolling = true
    onAnimatingChanged: if (!animating) strip.x = 0

    Text {
        id: measure
        visible: false
        text: marquee.title
        textFormat: Text.PlainText
        font.pixelSize: marquee.pixelSize; font.weight: marquee.weight
    }

    Row {
        id: strip
        spacing: marquee.gap
        Text {
            objectName: "pillTitle"
            text: marquee.title
            textFormat: Text.PlainText
            font: measure.font
            color: marquee.color
        }
        Text {
            objectName: "pillTitleRepeat"
            visible: marquee.overflows
            text: marquee.title
            textFormat: Text.PlainText
            font: measure.font
            color: marquee.color
        }
        SequentialAnimation on x {
            running: marquee.animating
            loops: Animation.Infinite
            PauseAnimation { duration: 1200 }
            NumberAnimation {
                from: 0; to: -(marquee.textWidth + marquee.gap)
                duration: (marquee.textWidth + marquee.gap) / marquee.speed * 1000
            }
        }
    }

    Rectangle {
        visible: marquee.overflows
        width: 16; height: parent.height
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: marquee.fadeColor }
            GradientStop { position: 1; color: Qt.rgba(marquee.fadeColor.r, marquee.fadeColor.g, marquee.fadeColor.b, 0) }
        }
    }
    Rectangle {
        visible: marquee.overflows
        anchors.right: parent.right
        width: 16; height: parent.height
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Qt.rgba(marquee.fadeColor.r, marquee.fadeColor.g, marquee.fadeColor.b, 0) }
            GradientStop { position: 1; color: marquee.fadeColor }
        }
    }
}
