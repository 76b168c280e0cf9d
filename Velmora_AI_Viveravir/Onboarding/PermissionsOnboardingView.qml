pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.Onboarding

// The recording permissions, one row each for the microphone, system audio
// and notifications; Continue waits until recording is possible.
Rectangle {
    id: page
    objectName: "permissionsPage"
    required property Permissions permissions
    signal continued()

    // This page's own status colours.
    readonly property color grantedGreen: "#16A34A"
    readonly property color grantedTint: Theme.dark ? "#14351F" : "#DCFCE7"
    readonly property color deniedRed: "#B91C1C"
    readonly property color deniedTint: Theme.dark ? "#3B1B1B" : "#FEE2E2"

    color: Theme.appBackground

    PermissionsPageModel {
        id: pageModel
        permissions: page.permissions
    }
    Component.onCompleted: pageModel.pageShown()

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight + 48)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            width: Math.min(parent.width - 64, 460)
            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(24, (parent.height - implicitHeight) / 2)
            spacing: 0

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                VelmoraSymbol { width: 20; height: 30; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Velmora")
                    textFormat: Text.PlainText
                    font: AppFonts.font(Font.Medium, 17)
                    color: Theme.textPrimary
                }
            }
            Item { width: 1; height: 20 }
            Text {
                objectName: "permissionsTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Allow a few permissions")
                textFormat: Text.PlainText
                font: AppFonts.font(Font.Medium, 28)
                color: Theme.textPrimary
            }
            Item { width: 1; height: 8 }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(420, column.width)
                text: qsTr("So Velmora can record and transcribe your meetings — everything stays on your computer.")
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 14
                color: Theme.textSecondary
            }
            Item { width: 1; height: 26 }
            Column {
                width: column.width
                spacing: 10
                Repeater {
                    model: pageModel
                    delegate: PermissionRow {
                        width: column.width
                        onAllow: pageModel.allow(index)
                        onOpenSettings: pageModel.openSettings(index)
                    }
                }
            }
            Text {
                objectName: "soundHelp"
                width: column.width
                topPadding: 12
                visible: text.length > 0
                text: pageModel.soundHelp
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.pixelSize: 12
                color: Theme.textSecondary
            }
            Item { width: 1; height: 24 }
            PillButton {
                objectName: "continuePermissions"
                width: column.width
                text: qsTr("Continue")
                variant: PillButton.Primary
                size: PillButton.Large
                enabled: pageModel.canContinue
                onClicked: page.continued()
            }
            Item { width: 1; height: 10 }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("You can change these anytime in your desktop's settings.")
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: Theme.textMuted
            }
        }
    }

    component PermissionRow: Rectangle {
        id: row
        required property int index
        required property string icon
        required property string title
        required property string detail
        required property int display
        required property string accessibilityText
        signal allow()
        signal openSettings()

        readonly property bool granted: display === PermissionsPageModel.RowDisplay.granted
        readonly property bool denied: display === PermissionsPageModel.RowDisplay.denied

        objectName: "permissionRow" + index
        implicitHeight: 64
        radius: 10
        color: Theme.surfaceMuted
        Accessible.role: Accessible.ListItem
        Accessible.name: accessibilityText

        ContinuousRectangle {
            id: tile
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            radius: 8
            color: row.granted ? page.grantedTint : Theme.brandTint
            Icon {
                anchors.centerIn: parent
                name: row.granted ? "checkmark" : row.icon
                size: 15
                color: row.granted ? page.grantedGreen : Theme.velmoraBlue
            }
        }
        Column {
            anchors.left: tile.right
            anchors.leftMargin: 12
            anchors.right: control.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Row {
                spacing: 6
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.title
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: Theme.textPrimary
                }
                Rectangle {
                    objectName: "statusBadge"
                    visible: row.granted || row.denied
                    anchors.verticalCenter: parent.verticalCenter
                    width: badgeRow.implicitWidth + 14
                    height: badgeRow.implicitHeight + 4
                    radius: height / 2
                    color: row.granted ? page.grantedTint : page.deniedTint
                    Row {
                        id: badgeRow
                        anchors.centerIn: parent
                        spacing: 3
                        Icon {
                            visible: row.granted
                            anchors.verticalCenter: parent.verticalCenter
                            name: "checkmark"
                            size: 9
                            color: page.grantedGreen
                        }
                        Text {
                            text: row.granted ? qsTr("Allowed") : qsTr("Denied")
                            textFormat: Text.PlainText
                            font.pixelSize: 10
                            font.weight: Font.DemiBold
                            color: row.granted ? page.grantedGreen : page.deniedRed
                        }
                    }
                }
            }
            Text {
                width: parent.width
                text: row.detail
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 12
                color: Theme.textSecondary
            }
        }
        Item {
            id: control
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            width: row.granted ? 0 : (row.display === PermissionsPageModel.RowDisplay.requesting ? 38 : button.implicitWidth)
            height: 32
            PillButton {
                id: button
                objectName: "rowButton"
                anchors.centerIn: parent
                visible: !row.granted && row.display !== PermissionsPageModel.RowDisplay.requesting
                text: row.display === PermissionsPageModel.RowDisplay.allow ? qsTr("Allow") : qsTr("Open Settings")
                variant: row.display === PermissionsPageModel.RowDisplay.allow ? PillButton.Primary : PillButton.Secondary
                onClicked: row.display === PermissionsPageModel.RowDisplay.allow ? row.allow() : row.openSettings()
            }
            InlineSpinner {
                anchors.centerIn: parent
                visible: row.display === PermissionsPageModel.RowDisplay.requesting
                color: Theme.textSecondary
                size: 14
                lineWidth: 1.6
            }
        }
    }
}
