import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import "UpdateNoticeTheme.js" as T

// The full-width strip under the main view's top bar.
Rectangle {
    id: strip
    signal updateRequested()
    signal dismiss()
    property bool dark: false
    property bool hoveringClose: closeButton.hovered
    property bool animated: true

    implicitHeight: 40
    height: 40
    color: T.color("mutedSurface", dark)

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        spacing: 10

        Rectangle {
            width: 7; height: 7; radius: 3.5
            color: T.color("brandBlue", strip.dark)
        }
        Text {
            text: "A new version of Velmora is available"
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: T.color("strongText", strip.dark)
        }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 12 }
        AbstractButton {
            objectName: "updateNowButton"
            implicitWidth: updateNow.implicitWidth
            implicitHeight: updateNow.implicitHeight
            contentItem: Text {
                id: updateNow
                text: "Update now"
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: T.color("brandBlue", strip.dark)
            }
            onClicked: strip.updateRequested()
        }
        AbstractButton {
            id: closeButton
            objectName: "dismissButton"
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
            hoverEnabled: true
            Accessible.name: "Dismiss update notice"
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            contentItem: Item {
                UpdateNoticeIcon {
                    objectName: "dismissIcon"
                    anchors.centerIn: parent
                    name: "xmark"
                    size: 11
                    weight: 1.8
                    color: strip.hoveringClose ? T.color("strongText", strip.dark) : T.color("tertiaryText", strip.dark)
                    Behavior on color { enabled: strip.animated; ColorAnimation { duration: T.hoverDuration; easing.type: Easing.OutQuad } }
                }
            }
            onClicked: strip.dismiss()
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: T.color("hairline", strip.dark)
    }
}
