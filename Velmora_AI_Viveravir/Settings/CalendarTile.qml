import QtQuick
import Velmora.Design
import Velmora.Settings

// The calendar badge of an account row.
Rectangle {
    property real size: 30
    width: size
    height: size
    radius: size * 0.26
    color: Theme.brandTint
    Icon {
        anchors.centerIn: parent
        name: "calendar"
        size: parent.size * 0.46
        color: Theme.velmoraBlue
    }
}
