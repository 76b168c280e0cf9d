pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design

// The calendar service's mark, drawn from its vector file (20 × 20), square
// and centred in its frame; an outline without a fill takes the text colour.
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

        ServiceMark {
            objectName: "calendarOutlines"
            anchors.fill: parent
            name: "google-calendar-icon"
            drawingSpace: Qt.size(20, 20)
            providerFills: false
            textColor: Theme.textPrimary
        }
    }
}
