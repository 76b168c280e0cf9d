pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Dictation

// The pill's six level bars: in the accent once voice is heard.
Row {
    id: bars
    required property DictationPillModel model
    property color accent
    property color primary
    property bool reduceMotion: false
    height: 20
    spacing: 3.5
    Repeater {
        model: bars.model.barHeights
        Rectangle {
            required property real modelData
            anchors.verticalCenter: parent.verticalCenter
            width: 4
            height: modelData
            radius: 2
            color: bars.model.hasVoice ? bars.accent : Qt.rgba(bars.primary.r, bars.primary.g, bars.primary.b, 0.85)
            Behavior on height { enabled: !bars.reduceMotion; NumberAnimation { duration: 80; easing.type: Easing.OutQuad } }
            Behavior on color { enabled: !bars.reduceMotion; ColorAnimation { duration: 200; easing.type: Easing.OutQuad } }
        }
    }
}
