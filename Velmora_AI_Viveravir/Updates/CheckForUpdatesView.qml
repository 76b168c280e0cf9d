pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Updates
import Velmora.Design

// The outcome of "Check for Updates…" over the window: a dimmed backdrop
// and a card that says the check runs, that this is the newest version,
// which newer version there is (Update opens its download page), or why
// the check failed, with Try Again. Escape or a click beside it closes it.
Item {
    id: root
    objectName: "checkForUpdatesView"
    required property UpdateCheck check
    readonly property int phase: check.phase

    Component.onCompleted: keys.forceActiveFocus()

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.38)
        TapHandler { onTapped: root.check.dismiss() }
    }
    // Holds the keyboard while the card shows, so typing stays out of the page.
    Item {
        id: keys
        focus: true
        Keys.onEscapePressed: root.check.dismiss()
        Keys.onReturnPressed: root.check.performPrimary()
        Keys.onEnterPressed: root.check.performPrimary()
    }

    Rectangle {
        objectName: "checkForUpdatesCard"
        anchors.centerIn: parent
        width: 380
        height: content.implicitHeight + 40
        radius: 14
        color: Theme.controlSurface
        border.width: 1
        border.color: Theme.cardBorder
        TapHandler {}

        Column {
            id: content
            x: 20
            y: 20
            width: parent.width - 40
            spacing: 6

            Row {
                spacing: 10
                InlineSpinner {
                    objectName: "updateCheckSpinner"
                    visible: root.phase === UpdateCheck.Phase.checking
                    anchors.verticalCenter: parent.verticalCenter
                    size: 14
                    color: Theme.textSecondary
                }
                Text {
                    objectName: "updateCheckTitle"
                    width: content.width - (root.phase === UpdateCheck.Phase.checking ? 24 : 0)
                    text: root.check.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: Theme.textPrimary
                }
            }
            Text {
                objectName: "updateCheckDetail"
                visible: text !== ""
                width: parent.width
                text: root.check.detail
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 13
                color: Theme.textSecondary
            }
            Item { width: 1; height: 14 }
            Row {
                anchors.right: parent.right
                spacing: 10
                PillButton {
                    objectName: "updateCheckSecondary"
                    variant: PillButton.Secondary
                    visible: text !== ""
                    text: root.check.secondaryTitle
                    onClicked: root.check.dismiss()
                }
                PillButton {
                    objectName: "updateCheckPrimary"
                    visible: text !== ""
                    text: root.check.primaryTitle
                    onClicked: root.check.performPrimary()
                }
            }
        }
    }
}
