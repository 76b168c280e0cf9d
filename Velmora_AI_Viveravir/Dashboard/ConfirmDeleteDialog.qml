pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Dashboard
import Velmora.Design
import Velmora.Shortcuts

// The in-window confirmation before a deletion: a dimmed backdrop, a card
// with the title, the message, Cancel and Delete. Cancel has the keyboard
// focus first; Tab and the left and right arrows move it.
Item {
    id: dialog
    objectName: "confirmDeleteDialog"
    property string title: ""
    property string message: ""
    // The destructive button's title.
    property string confirmText: qsTr("Delete")
    property bool deleteFocused: false
    signal cancelled()
    signal confirmed()

    onVisibleChanged: if (visible) { deleteFocused = false; keys.forceActiveFocus() }

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.38)
        // Every handler here grabs the press for itself: a handler's default
        // passive grab lets the same tap reach whatever lies beneath, even
        // under a modal popup.
        TapHandler { gesturePolicy: TapHandler.WithinBounds; onTapped: dialog.cancelled() }
    }
    // Takes the keyboard from the page below, so typing does not go on there.
    Item {
        id: keys
        focus: dialog.visible
    }
    // Offered every key of the window while the dialog shows, before the
    // focused item: the page below never acts on Return or Escape meant here.
    KeyDownHandler {
        keyDown: (event) => {
            const action = DeleteDialogKeys.action(event.key, event.modifiers)
            if (action === DeleteDialogKeys.Action.pass)
                return false
            if (action === DeleteDialogKeys.Action.activate)
                dialog.deleteFocused ? dialog.confirmed() : dialog.cancelled()
            else if (action === DeleteDialogKeys.Action.switchFocus)
                dialog.deleteFocused = !dialog.deleteFocused
            else if (action === DeleteDialogKeys.Action.cancel)
                dialog.cancelled()
            return true
        }
    }
    Rectangle {
        objectName: "confirmDeleteCard"
        anchors.centerIn: parent
        width: 360
        height: content.implicitHeight + 40
        radius: 14
        color: Theme.controlSurface
        border.width: 1
        border.color: Theme.cardBorder
        TapHandler { gesturePolicy: TapHandler.WithinBounds }
        Column {
            id: content
            x: 20; y: 20
            width: parent.width - 40
            spacing: 6
            Text {
                width: parent.width
                text: dialog.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 14; font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
            Text {
                width: parent.width
                text: dialog.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 13
                color: Theme.textSecondary
            }
            Item { width: 1; height: 14 }
            Row {
                width: parent.width
                spacing: 10
                Repeater {
                    model: [ { key: "Cancel", text: qsTr("Cancel"), destructive: false }, { key: "Delete", text: dialog.confirmText, destructive: true } ]
                    delegate: Rectangle {
                        id: choice
                        required property var modelData
                        objectName: "dialogButton" + choice.modelData.key
                        readonly property bool highlighted: dialog.deleteFocused === choice.modelData.destructive
                        width: (parent.width - 10) / 2
                        height: label.implicitHeight + 16
                        radius: 10
                        color: choice.modelData.destructive ? Theme.dangerBackground : Theme.chipBackground
                        border.width: 2
                        border.color: highlighted ? (choice.modelData.destructive ? Theme.danger
                                                                            : Qt.rgba(Theme.textPrimary.r, Theme.textPrimary.g, Theme.textPrimary.b, 0.45))
                                                  : "transparent"
                        Text {
                            id: label
                            anchors.centerIn: parent
                            text: choice.modelData.text
                            textFormat: Text.PlainText
                            font.pixelSize: 13; font.weight: Font.DemiBold
                            color: choice.modelData.destructive ? Theme.dangerText : Theme.textPrimary
                        }
                        TapHandler {
                            gesturePolicy: TapHandler.WithinBounds
                            onTapped: choice.modelData.destructive ? dialog.confirmed() : dialog.cancelled()
                        }
                    }
                }
            }
        }
    }
}
