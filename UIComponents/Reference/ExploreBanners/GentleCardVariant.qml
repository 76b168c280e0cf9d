import QtQuick
import QtQuick.Layouts
import Velmora.Design

// Mock-up: a soft tinted tile led by what's new, "Update" and "Later".
Item {
    id: root
    objectName: "gentleCardVariant"
    width: parent ? parent.width : 0
    height: row.implicitHeight + 28

    ContinuousRectangle {
        anchors.fill: parent
        radius: 14
        color: Theme.controlSurface
        borderColor: Theme.cardBorder
        borderWidth: 1
    }
    RowLayout {
        id: row
        x: 16
        width: root.width - 32
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        ContinuousRectangle {
            Layout.preferredWidth: 34
            Layout.preferredHeight: 34
            radius: 9
            color: Theme.brandTint
            Icon { anchors.centerIn: parent; name: "sparkles"; size: 16; color: Theme.velmoraBlue }
        }
        Column {
            spacing: 2
            Text {
                textFormat: Text.PlainText
                text: qsTr("Version 1.4.0 is ready")
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
            Text {
                textFormat: Text.PlainText
                text: "Faster transcription and folder colors"
                font.pixelSize: 11
                color: Theme.textSecondary
            }
        }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 12 }
        UpdateMockPill { text: qsTr("Update") }
        Text {
            objectName: "variantLater"
            textFormat: Text.PlainText
            text: qsTr("Later")
            font.pixelSize: 12
            color: Theme.textMuted
        }
    }
}
