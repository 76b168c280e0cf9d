import QtQuick
import QtQuick.Layouts
import Velmora.Design

// Mock-up: a 300-wide floating toast at the trailing edge of the column.
Item {
    id: root
    objectName: "cornerToastVariant"
    width: parent ? parent.width : 0
    height: toast.height

    Item {
        id: toast
        objectName: "cornerToast"
        x: root.width - width
        width: 300
        height: row.implicitHeight + 24
        ShadowLayer {
            source: surface
            color: Qt.rgba(0, 0, 0, 0.12)
            blur: 16
            offsetY: 6
        }
        ContinuousRectangle {
            id: surface
            anchors.fill: parent
            radius: 14
            color: Theme.controlSurface
            borderColor: Theme.cardBorder
            borderWidth: 1
        }
        RowLayout {
            id: row
            x: 14
            width: toast.width - 28
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            Rectangle {
                Layout.preferredWidth: 30
                Layout.preferredHeight: 30
                radius: 15
                color: Theme.brandTint
                Icon { anchors.centerIn: parent; name: "arrow.up.circle.fill"; size: 15; color: Theme.velmoraBlue }
            }
            Column {
                spacing: 1
                Text {
                    textFormat: Text.PlainText
                    text: qsTr("Update available")
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: Theme.textPrimary
                }
                Text {
                    textFormat: Text.PlainText
                    text: qsTr("v1.4.0 · 84 MB")
                    font.pixelSize: 11
                    color: Theme.textSecondary
                }
            }
            Item { Layout.fillWidth: true; Layout.minimumWidth: 10 }
            UpdateMockPill { text: qsTr("Update"); horizontalPadding: 12; verticalPadding: 5 }
        }
    }
}
