import QtQuick
import QtQuick.Controls
import Velmora.Updates
import Velmora.Design

// What the chip's popover shows.
Item {
    id: content
    property string version
    property string downloadSize
    property string summary
    property bool dark: false
    signal updateRequested()
    signal later()

    implicitWidth: 280
    implicitHeight: column.implicitHeight + 32

    Column {
        id: column
        x: 16; y: 16
        width: 280 - 32
        spacing: 14

        Row {
            spacing: 10
            UpdateIconTile { dark: content.dark; anchors.verticalCenter: parent.verticalCenter }
            Column {
                spacing: 2
                anchors.verticalCenter: parent.verticalCenter
                width: column.width - 48
                Text {
                    text: qsTr("Version %1 is ready").arg(content.version)
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: Theme.token("textPrimary", content.dark)
                }
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: content.summary + " \u00B7 " + content.downloadSize
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: Theme.token("textSecondary", content.dark)
                }
            }
        }
        Row {
            spacing: 10
            UpdatePillButton {
                objectName: "popoverUpdateButton"
                text: qsTr("Update now")
                variant: "primary"
                dark: content.dark
                onClicked: content.updateRequested()
            }
            AbstractButton {
                objectName: "popoverLaterButton"
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: laterText.implicitWidth
                implicitHeight: laterText.implicitHeight
                // Its parts refer to each other by id, so it is built at once.
                contentItem: Text { // qmllint disable deferred-property-id
                    id: laterText
                    text: qsTr("Later")
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: Font.Medium
                    color: Theme.token("textMuted", content.dark)
                }
                onClicked: content.later()
            }
        }
    }
}
