pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design

// The calendar service's badge: a white tile with continuous corners and a
// hairline border, holding the calendar mark inset on every side.
Item {
    id: root
    property real size: 30
    property bool dark: Theme.dark
    width: size
    height: size

    ContinuousRectangle {
        anchors.fill: parent
        radius: 0.24 * root.size
        color: "#FFFFFF"
        borderColor: Theme.token("border", root.dark)
        borderWidth: 1
    }

    // A mark of our own: a page with a coloured header band and a grid of days.
    Item {
        id: mark
        anchors.fill: parent
        anchors.margins: 0.18 * root.size

        ContinuousRectangle {
            anchors.fill: parent
            radius: 0.2 * mark.width
            color: "#FFFFFF"
            borderColor: "#4285F4"
            borderWidth: Math.max(1, 0.08 * mark.width)
        }
        Rectangle {
            x: 0
            y: 0
            width: mark.width
            height: 0.3 * mark.height
            radius: 0.2 * mark.width
            color: "#4285F4"
        }
        Grid {
            x: 0.2 * mark.width
            y: 0.44 * mark.height
            columns: 3
            spacing: 0.1 * mark.width
            Repeater {
                model: 6
                Rectangle {
                    required property int index
                    width: 0.14 * mark.width
                    height: width
                    color: index === 4 ? "#EA4335" : "#5F6368"
                }
            }
        }
    }
}
