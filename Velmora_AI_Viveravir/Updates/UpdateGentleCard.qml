import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Velmora.Updates
import Velmora.Design

// The floating card in the bottom-trailing corner.
Item {
    id: card
    property string version
    property string summary
    property bool dark: false
    signal updateRequested()
    signal later()

    implicitWidth: Math.min(460, row.implicitWidth + 36)
    implicitHeight: row.implicitHeight + 32

    DropShadow {
        anchors.fill: surface
        source: surface
        color: Qt.rgba(0, 0, 0, 0.12)
        radius: 24
        samples: 49
        horizontalOffset: 0
        verticalOffset: 10
    }
    Rectangle {
        id: surface
        anchors.fill: parent
        radius: 14
        color: Theme.token("appBackground", card.dark)
        border.width: 1
        border.color: Theme.token("cardBorder", card.dark)
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 18
        anchors.rightMargin: 18
        anchors.topMargin: 16
        anchors.bottomMargin: 16
        spacing: 14

        UpdateIconTile { dark: card.dark }
        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true
            Text {
                text: qsTr("Version %1 is ready").arg(card.version)
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: Theme.token("textPrimary", card.dark)
            }
            Text {
                Layout.fillWidth: true
                Layout.maximumWidth: 220
                wrapMode: Text.Wrap
                text: card.summary
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: Theme.token("textSecondary", card.dark)
            }
        }
        Item { Layout.minimumWidth: 16; Layout.fillWidth: true }
        Row {
            spacing: 10
            UpdatePillButton {
                objectName: "cardUpdateButton"
                text: qsTr("Update")
                dark: card.dark
                onClicked: card.updateRequested()
            }
            AbstractButton {
                objectName: "cardLaterButton"
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: laterText.implicitWidth
                implicitHeight: laterText.implicitHeight
                // Its parts refer to each other by id, so it is built at once.
                contentItem: Text { // qmllint disable deferred-property-id
                    id: laterText
                    text: qsTr("Later")
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.Medium
                    color: Theme.token("textMuted", card.dark)
                }
                onClicked: card.later()
            }
        }
    }
}
