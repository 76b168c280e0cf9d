import QtQuick
import QtQuick.Layouts
import Velmora.Design

// Mock-up: a miniature window whose sidebar carries the hint just above Settings.
Item {
    id: root
    objectName: "sidebarFooterVariant"
    width: parent ? parent.width : 0
    height: 150

    Item {
        id: sidebar
        objectName: "miniSidebar"
        width: 160
        height: 150
        ContinuousRectangle {
            anchors.fill: parent
            radius: 10
            color: Theme.sidebarBackground
            borderColor: Theme.token("sidebarBorder", Theme.dark)
            borderWidth: 1
        }
        Column {
            x: 10
            width: parent.width - 20
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 10
            spacing: 8
            Item {
                objectName: "footerHint"
                width: parent.width
                height: hint.implicitHeight + 16
                ContinuousRectangle { anchors.fill: parent; radius: 8; color: Theme.brandTint }
                RowLayout {
                    id: hint
                    x: 8
                    width: parent.width - 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    Icon { name: "arrow.up.circle.fill"; size: 15; color: Theme.velmoraBlue }
                    Column {
                        Text {
                            textFormat: Text.PlainText
                            text: qsTr("Update ready")
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                            color: Theme.velmoraBlue
                        }
                        Text {
                            textFormat: Text.PlainText
                            text: qsTr("v1.4.0")
                            font.pixelSize: 11
                            color: Theme.textSecondary
                        }
                    }
                    Item { Layout.fillWidth: true }
                }
            }
            Row {
                leftPadding: 4
                rightPadding: 4
                spacing: 8
                Icon { anchors.verticalCenter: parent.verticalCenter; name: "gearshape"; size: 14; color: Theme.textMuted }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: qsTr("Settings")
                    font.pixelSize: 12
                    color: Theme.textMuted
                }
            }
        }
    }
    ContinuousRectangle {
        objectName: "miniContent"
        x: sidebar.width + 14
        width: root.width - x
        height: 150
        radius: 10
        color: Theme.appBackground
        borderColor: Theme.cardBorder
        borderWidth: 1
    }
}
