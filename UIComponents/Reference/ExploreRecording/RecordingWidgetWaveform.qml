pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design

// The widgets' fixed waveform: horizontal strokes stacked in a 56-high column,
// or upright strokes in a 22-high row.
Item {
    id: root
    property bool column: true
    property color color: "white"
    readonly property var samples: column ? [10, 14, 18, 22, 18, 14, 20, 16, 12, 8]
                                          : [8, 14, 20, 12, 18, 9, 16, 22, 11, 7]

    implicitWidth: column ? 22 : bars.implicitWidth
    implicitHeight: column ? 56 : 22
    width: implicitWidth
    height: implicitHeight

    Grid {
        id: bars
        anchors.centerIn: parent
        columns: root.column ? 1 : root.samples.length
        rowSpacing: 3
        columnSpacing: 2.5
        horizontalItemAlignment: Grid.AlignHCenter
        verticalItemAlignment: Grid.AlignVCenter
        Repeater {
            model: root.samples
            ContinuousRectangle {
                id: bar
                required property real modelData
                width: root.column ? bar.modelData : 2.5
                height: root.column ? 2.5 : bar.modelData
                capsule: true
                color: Qt.rgba(root.color.r, root.color.g, root.color.b, 0.85 * root.color.a)
            }
        }
    }
}
