pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design

// The video-meeting service's mark, drawn from its vector file (50 × 41) and
// kept at that proportion, fitted and centred in whatever frame it is given.
Item {
    id: root
    implicitWidth: 50
    implicitHeight: 41

    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("Google Meet")

    ServiceMark {
        id: mark
        objectName: "meetOutlines"
        anchors.centerIn: parent
        width: Math.min(root.width, root.height * 50 / 41)
        height: width * 41 / 50
        name: "gmeet-icon"
        drawingSpace: Qt.size(50, 41)
        providerFills: false
        textColor: Theme.textPrimary
    }
}
