import QtQuick
import QtQuick.Controls
import "UpdateNoticeTheme.js" as T

// The small hint in the bottom-leading corner; the whole hint is the button.
AbstractButton {
    id: hint
    property string version
    property bool dark: false

    hoverEnabled: true
    Accessible.name: "Update ready, version " + version
    implicitWidth: label.implicitWidth + 24
    implicitHeight: label.implicitHeight + 16
    HoverHandler { cursorShape: Qt.PointingHandCursor }

    background: Rectangle {
        radius: 10
        color: hint.hovered ? T.color("mutedSurfaceHover", hint.dark) : T.color("mutedSurface", hint.dark)
        border.width: 1
        border.color: T.color("border", hint.dark)
        Behavior on color { ColorAnimation { duration: T.hoverDuration; easing.type: Easing.OutQuad } }
    }
    contentItem: Item {
        Row {
            id: label
            anchors.centerIn: parent
            spacing: 9
            UpdateNoticeIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "arrow.down.circle.fill"
                size: 15
                color: T.color("brandBlue", hint.dark)
            }
            Column {
                spacing: 1
                Text {
                    text: "Update ready"
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: T.color("primaryText", hint.dark)
                }
                Text {
                    text: "v" + hint.version
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: T.color("tertiaryText", hint.dark)
                }
            }
        }
    }
}
