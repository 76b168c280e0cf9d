import QtQuick
import Velmora.Shell
import Velmora.Design

// The common frame of the stand-in screens: a heading and a line saying
// what the screen will hold, centred on the page background.
Rectangle {
    id: screen
    property string heading: ""
    property string detail: ""
    default property alias actions: actionRow.data
    color: Theme.appBackground

    Column {
        anchors.centerIn: parent
        spacing: 14
        width: Math.min(parent.width - 64, 520)

        VelmoraSymbol {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 48
            height: 48
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: screen.heading
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.family: Theme.brandFamily
            font.pixelSize: 24
            font.weight: Font.DemiBold
            color: Theme.textPrimary
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: screen.detail
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.family: Theme.brandFamily
            font.pixelSize: 14
            color: Theme.textSecondary
        }
        Row {
            id: actionRow
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10
        }
    }
}
