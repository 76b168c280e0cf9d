import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

// The note page's "Share" capsule: a lock and the word on the brand blue,
// a darker blue while hovered. It only says it was clicked.
AbstractButton {
    id: button
    objectName: "shareButton"
    hoverEnabled: true
    leftPadding: 14
    rightPadding: 14
    topPadding: 7
    bottomPadding: 7
    implicitWidth: label.implicitWidth + leftPadding + rightPadding
    implicitHeight: label.implicitHeight + topPadding + bottomPadding
    Accessible.name: qsTr("Share notes")
    HoverHandler { cursorShape: Qt.PointingHandCursor }

    background: ContinuousRectangle {
        capsule: true
        color: button.hovered ? Theme.velmoraBlueHover : Theme.velmoraBlue
        Behavior on color {
            ColorAnimation {
                duration: Theme.hoverAnimation.duration
                easing.type: Easing.Bezier
                easing.bezierCurve: Theme.hoverAnimation.bezierCurve
            }
        }
    }
    // Reached by id, so it is built at once.
    contentItem: Row { // qmllint disable deferred-property-id
        id: label
        spacing: 6
        Icon { name: "lock.fill"; size: 11; lineWidth: 2.2; color: "#FFFFFF"; anchors.verticalCenter: parent.verticalCenter }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Share")
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: "#FFFFFF"
        }
    }
}
