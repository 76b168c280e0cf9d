import QtQuick
import Velmora.Design

// A text spinner: steps through its style's frames (braille by default,
// every 80 ms) and stands on one frame while motion is reduced. The frame
// keeps one column width whatever it shows, so a label beside it stays put.
Item {
    id: root
    property real size: 13
    property color color: "black"
    property bool reduceMotion: Theme.reduceMotion
    property int style: DotSpinnerTicker.Braille
    property var customFrames: []
    property real customInterval: 0.08
    // The time per frame is the style's interval divided by this.
    property real speed: 1
    // Shown right of the frame in the same font, at 85 % of the colour.
    property string label: ""
    property real spacing: 8
    // The application's spinners are left to the text beside them; a
    // spinner that speaks for itself says its label, else this.
    property bool accessible: false
    property string accessibilityText: qsTr("Loading")

    readonly property alias frameIndex: ticker.index
    readonly property alias text: frameText.text
    readonly property real frameColumnWidth: size * ticker.longestFrame * 0.62

    implicitWidth: frameText.width + (label !== "" ? spacing + labelText.implicitWidth : 0)
    implicitHeight: Math.max(frameText.implicitHeight, labelText.implicitHeight)
    width: implicitWidth
    height: implicitHeight

    Accessible.ignored: !accessible
    Accessible.role: Accessible.Animation
    Accessible.name: label !== "" ? label : accessibilityText

    Text {
        id: frameText
        objectName: "spinnerFrame"
        anchors.verticalCenter: parent.verticalCenter
        text: ticker.frame
        textFormat: Text.PlainText
        font.family: "monospace"
        font.pixelSize: root.size
        color: root.color
        horizontalAlignment: Text.AlignLeft
        width: Math.max(implicitWidth, root.frameColumnWidth)
        Accessible.ignored: true
    }
    Text {
        id: labelText
        objectName: "spinnerLabel"
        visible: root.label !== ""
        x: frameText.width + root.spacing
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
        textFormat: Text.PlainText
        font: frameText.font
        color: Qt.rgba(root.color.r, root.color.g, root.color.b, root.color.a * 0.85)
        Accessible.ignored: true
    }

    DotSpinnerTicker {
        id: ticker
        objectName: "spinnerTicker"
        active: root.visible && root.Window.window !== null
        reduceMotion: root.reduceMotion
        style: root.style
        customFrames: root.customFrames
        customInterval: root.customInterval
        speed: root.speed
    }
}
