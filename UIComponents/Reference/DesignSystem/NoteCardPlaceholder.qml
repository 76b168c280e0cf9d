import QtQuick
import Velmora.Design

// Stands where the dashboard's note card and tag chip go until those views
// exist: a dashed outline naming what belongs here.
Item {
    id: placeholder
    objectName: "noteCardPlaceholder"
    property string componentName: ""
    implicitWidth: 320
    implicitHeight: 64

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: "transparent"
        border.width: 1
        border.color: Theme.dashedBorder
    }
    Text {
        anchors.centerIn: parent
        width: parent.width - 24
        horizontalAlignment: Text.AlignHCenter
        text: qsTr("%1 comes with the dashboard's cards").arg(placeholder.componentName)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: Theme.textMuted
    }
}
