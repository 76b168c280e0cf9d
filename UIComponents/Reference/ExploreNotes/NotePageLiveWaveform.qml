pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design

// The tab row's still waveform: 22 capsules centred in a 22-high frame.
// Flat, every bar is 3 high at 40 % of the colour.
Item {
    id: wave
    property bool flat: false
    readonly property var levels: flat ? Array(22).fill(3)
                                       : [3, 5, 9, 14, 18, 14, 9, 16, 20, 16, 10, 6, 12, 18, 14, 8, 4, 10, 16, 12, 6, 3]
    readonly property color barColor: {
        const muted = Theme.token("textMuted", false)
        return Qt.rgba(muted.r, muted.g, muted.b, flat ? 0.4 : 1)
    }
    implicitHeight: 22

    Row {
        objectName: "waveBars"
        anchors.centerIn: parent
        spacing: 2.5
        Repeater {
            model: wave.levels
            ContinuousRectangle {
                id: level
                required property real modelData
                anchors.verticalCenter: parent.verticalCenter
                width: 2.5
                height: level.modelData
                capsule: true
                color: wave.barColor
            }
        }
    }
}
