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

    GoogleCalendarIcon {
        objectName: "badgeIcon"
        anchors.fill: parent
        anchors.margins: 0.18 * root.size
    }
}
