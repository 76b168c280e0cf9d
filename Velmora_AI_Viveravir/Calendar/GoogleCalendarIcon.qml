pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design

// The calendar service's mark, a drawing of our own: a page with a coloured
// header band and a grid of days, square and centred in its frame.
Item {
    id: root
    implicitWidth: 44
    implicitHeight: 44

    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("Google Calendar")

    Item {
        id: mark
        objectName: "calendarMark"
        anchors.centerIn: parent
        width: Math.min(root.width, root.height)
        height: width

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
