pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Velmora.Design
import Velmora.Settings

// The Calendar pane: connect a first account or more, mark the primary,
// reconnect an expired one and disconnect accounts.
SettingsPage {
    id: pane
    objectName: "calendarSettingsView"
    required property CalendarPaneModel model
    // Options for hosts that lay the rows out their own way: a star and a
    // Disconnect button on each row in place of the actions menu, with the
    // Primary badge shown even for a lone account.
    property bool directActions: false
    property string addAccountText: qsTr("Add account")
    property string pickerTitle: qsTr("Choose a new primary account")
    // %1: the address of the account about to be disconnected.
    property string pickerMessage: qsTr("%1 is your primary account. Pick which account takes its place before it is disconnected.")

    title: qsTr("Calendar")
    subtitle: qsTr("Connect Google Calendar to see upcoming meetings and start a note straight from an event.")

    SettingsCallout {
        objectName: "calendarNotice"
        visible: pane.model.notice.length > 0
        kind: SettingsCallout.Warning
        title: qsTr("Access could not be revoked")
        message: pane.model.notice
        actionTitle: qsTr("OK")
        hasAction: true
        onAction: pane.model.dismissNotice()
    }

    SettingsCallout {
        objectName: "calendarConnectError"
        visible: pane.model.connectError.length > 0
        kind: SettingsCallout.Warning
        title: qsTr("Couldn't connect a calendar")
        message: pane.model.connectError
        actionTitle: qsTr("OK")
        hasAction: true
        onAction: pane.model.dismissConnectError()
    }

    SettingsCard {
        visible: pane.model.accounts.length === 0
        Item {
            width: parent.width
            height: Math.max(30, connectLabel.implicitHeight, connectButton.implicitHeight) + 32
            CalendarTile {
                id: connectTile
                x: 20
                anchors.verticalCenter: parent.verticalCenter
                size: 30
            }
            SettingsRowLabel {
                id: connectLabel
                anchors.left: connectTile.right
                anchors.leftMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - connectTile.width - connectButton.width - 20 - 14 - 12 - 20
                title: qsTr("Connect Google Calendar")
                subtitle: qsTr("See your upcoming meetings and start a note in one tap.")
            }
            PillButton {
                id: connectButton
                objectName: "calendarConnectButton"
                anchors.right: parent.right
                anchors.rightMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                text: pane.model.isConnecting ? qsTr("Connecting\u2026") : qsTr("Connect")
                enabled: !pane.model.isConnecting
                onClicked: pane.model.connectAccount()
            }
        }
    }

    Column {
        visible: pane.model.accounts.length > 0
        width: parent.width
        spacing: 12
        Repeater {
            model: pane.model.accounts
            delegate: SettingsCard {
                id: row
                required property var modelData
                required property int index
                objectName: "calendarAccount_" + index
                Item {
                    width: parent.width
                    height: Math.max(30, lines.implicitHeight) + 32
                    Item {
                        id: star
                        objectName: "accountStar"
                        visible: pane.directActions
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        width: visible ? 18 : 0
                        height: 18
                        Accessible.role: Accessible.Button
                        Accessible.name: starTip.text
                        Accessible.checked: row.modelData.isPrimaryAccount
                        Icon {
                            anchors.centerIn: parent
                            name: row.modelData.isPrimaryAccount ? "star.fill" : "star"
                            size: 14
                            color: row.modelData.isPrimaryAccount ? Theme.velmoraBlue : Theme.textMuted
                        }
                        // The primary's star is shown, not pressed.
                        PointingHandHover { enabled: !row.modelData.isPrimaryAccount }
                        TapHandler {
                            enabled: !row.modelData.isPrimaryAccount
                            onTapped: pane.model.setPrimary(row.modelData.email)
                        }
                        HoverTip {
                            id: starTip
                            text: row.modelData.isPrimaryAccount ? qsTr("Primary calendar") : qsTr("Set as primary")
                        }
                    }
                    CalendarTile {
                        id: badge
                        x: pane.directActions ? star.x + star.width + 10 : 20
                        anchors.verticalCenter: parent.verticalCenter
                        size: 30
                    }
                    Column {
                        id: lines
                        anchors.left: badge.right
                        anchors.leftMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - badge.x - badge.width - 10 - 8 - (pane.directActions ? disconnectButton.width : 28) - 20
                        spacing: 3
                        Row {
                            spacing: 6
                            Text {
                                text: row.modelData.name
                                elide: Text.ElideRight
                                width: Math.min(implicitWidth, lines.width - 70)
                                textFormat: Text.PlainText
                                font.pixelSize: 13
                                font.weight: Font.DemiBold
                                color: Theme.textPrimary
                            }
                            Rectangle {
                                visible: pane.directActions ? row.modelData.isPrimaryAccount : row.modelData.isPrimary
                                anchors.verticalCenter: parent.verticalCenter
                                width: primaryText.implicitWidth + 12
                                height: primaryText.implicitHeight + 4
                                radius: height / 2
                                color: Theme.brandTint
                                Text {
                                    id: primaryText
                                    anchors.centerIn: parent
                                    text: qsTr("Primary")
                                    font.pixelSize: 11
                                    font.weight: Font.Medium
                                    color: Theme.velmoraBlue
                                }
                            }
                        }
                        Row {
                            spacing: 5
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 6
                                height: 6
                                radius: 3
                                color: row.modelData.state === CalendarPaneModel.AccountState.connected ? Theme.success : Theme.warningAccent
                            }
                            Text {
                                text: row.modelData.state === CalendarPaneModel.AccountState.connected ? row.modelData.email
                                    : row.modelData.state === CalendarPaneModel.AccountState.offline ? qsTr("Offline")
                                    : qsTr("Session expired \u2014 Reconnect")
                                textFormat: Text.PlainText
                                font.pixelSize: 12
                                color: row.modelData.state === CalendarPaneModel.AccountState.needsReauth ? Theme.velmoraBlue : Theme.textSecondary
                                TapHandler {
                                    enabled: row.modelData.state === CalendarPaneModel.AccountState.needsReauth
                                    onTapped: pane.model.connectAccount()
                                }
                            }
                        }
                    }
                    PillButton {
                        id: disconnectButton
                        objectName: "accountDisconnectButton"
                        visible: pane.directActions
                        anchors.right: parent.right
                        anchors.rightMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        variant: PillButton.Secondary
                        text: qsTr("Disconnect")
                        onClicked: pane.model.requestDisconnect(row.modelData.email)
                    }
                    Rectangle {
                        id: menuButton
                        objectName: "accountMenuButton"
                        visible: !pane.directActions
                        anchors.right: parent.right
                        anchors.rightMargin: 20
                        anchors.verticalCenter: parent.verticalCenter
                        width: 28
                        height: 24
                        radius: 6
                        color: menuHover.hovered ? Theme.chipBackground : "transparent"
                        Accessible.name: qsTr("Actions for ") + row.modelData.name
                        Icon {
                            anchors.centerIn: parent
                            name: "ellipsis"
                            size: 13
                            color: menuHover.hovered ? Theme.textPrimary : Theme.textSecondary
                        }
                        PointingHandHover { id: menuHover }
                        TapHandler { onTapped: accountMenu.popup(menuButton, 0, menuButton.height + 2) }
                        Menu {
                            id: accountMenu
                            MenuItem {
                                text: qsTr("Make primary")
                                visible: row.modelData.canMakePrimary
                                height: visible ? implicitHeight : 0
                                onTriggered: pane.model.setPrimary(row.modelData.email)
                            }
                            MenuItem {
                                objectName: "disconnectItem"
                                text: qsTr("Disconnect")
                                onTriggered: pane.model.requestDisconnect(row.modelData.email)
                            }
                        }
                    }
                }
            }
        }
        PillButton {
            objectName: "calendarAddButton"
            text: pane.model.isConnecting ? qsTr("Connecting\u2026") : pane.addAccountText
            iconBadge: "plus"
            variant: PillButton.Secondary
            enabled: !pane.model.isConnecting
            onClicked: pane.model.connectAccount()
        }
    }

    Popup {
        id: picker
        objectName: "primaryPicker"
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: 420
        padding: 28
        visible: pane.model.pendingDisconnectEmail.length > 0
        // Nothing closes it while the old primary is being disconnected.
        closePolicy: pane.model.pickerBusy ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onClosed: pane.model.cancelPicker()
        background: ContinuousRectangle { radius: 14; color: Theme.appBackground; borderColor: Theme.cardBorder; borderWidth: 1 }
        // The only id below is a delegate's, in a component of its own; the
        // lint of this Qt still counts it.
        contentItem: Column { // qmllint disable deferred-property-id
            spacing: 20
            Text {
                width: parent.width
                text: pane.pickerTitle
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: Theme.textPrimary
                wrapMode: Text.WordWrap
            }
            Text {
                width: parent.width
                text: pane.pickerMessage.arg(pane.model.pendingDisconnectEmail)
                textFormat: Text.PlainText
                font.pixelSize: 14
                color: Theme.textSecondary
                wrapMode: Text.WordWrap
            }
            Column {
                width: parent.width
                spacing: 8
                Repeater {
                    model: pane.model.pickerAccounts
                    delegate: Rectangle {
                        id: picked
                        required property var modelData
                        width: parent.width
                        height: 60
                        objectName: "pickerChoice_" + picked.modelData.email
                        radius: 10
                        color: Theme.surfaceMuted
                        border.color: Theme.cardBorder
                        // Until the old primary has gone a second pick would
                        // disconnect again.
                        enabled: !pane.model.pickerBusy
                        opacity: enabled ? 1 : 0.5
                        CalendarTile { x: 14; anchors.verticalCenter: parent.verticalCenter; size: 32 }
                        Column {
                            x: 58
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2
                            Text { text: picked.modelData.name; font.pixelSize: 13; font.weight: Font.DemiBold; color: Theme.textPrimary }
                            Text { text: picked.modelData.email; font.pixelSize: 12; color: Theme.textSecondary }
                        }
                        PointingHandHover {}
                        TapHandler { onTapped: pane.model.pickPrimary(picked.modelData.email) }
                    }
                }
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Cancel")
                font.pixelSize: 14
                font.weight: Font.Medium
                color: Theme.textSecondary
                opacity: pane.model.pickerBusy ? 0.5 : 1
                TapHandler { enabled: !pane.model.pickerBusy; onTapped: picker.close() }
            }
        }
    }
}
