import QtQuick
import Velmora.Design
import Velmora.Settings

// The placeholder of a section without a pane of its own yet.
Rectangle {
    id: view
    objectName: "comingSoonView"
    property string subtitle: ""
    signal feedback()
    color: Theme.appBackground

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 64
        clip: true
        Column {
            id: column
            y: 32
            width: parent.width
            spacing: 18
            Item { width: 1; height: 32 }
            ComingSoonIllustration {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 200
                height: 200
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Coming soon")
                textFormat: Text.PlainText
                font: AppFonts.font(Font.Medium, 26)
                color: Theme.textPrimary
                Accessible.role: Accessible.Heading
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(360, implicitWidth)
                visible: view.subtitle.length > 0
                text: view.subtitle
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                font.pixelSize: 13
                color: Theme.textSecondary
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                topPadding: 4
                spacing: 4
                Accessible.name: qsTr("Send feedback about this page")
                Text {
                    text: qsTr("Send feedback")
                    font.pixelSize: 12
                    font.weight: Font.Medium
                    color: Theme.textMuted
                }
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "arrow.right"
                    size: 11
                    color: Theme.textMuted
                }
                TapHandler { onTapped: view.feedback() }
            }
        }
    }
}
