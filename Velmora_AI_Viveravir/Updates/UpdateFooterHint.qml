import QtQuick
import QtQuick.Controls
import Velmora.Updates
import Velmora.Design

// The small hint in the bottom-leading corner; the whole hint is the button.
AbstractButton {
    id: hint
    // Hidden, it leaves the accessibility tree.
    Accessible.ignored: !visible
    property string version
    property bool dark: false

    hoverEnabled: true
    Accessible.name: qsTr("Update ready, version %1").arg(version)
    implicitWidth: label.implicitWidth + 24
    implicitHeight: label.implicitHeight + 16
    HoverHandler { cursorShape: Qt.PointingHandCursor }

    background: Rectangle {
        radius: 10
        color: hint.hovered ? Theme.token("chipBackground", hint.dark) : Theme.token("surfaceMuted", hint.dark)
        border.width: 1
        border.color: Theme.token("cardBorder", hint.dark)
        Behavior on color { ColorAnimation { duration: Theme.hoverAnimation.duration; easing.type: Easing.OutQuad } }
    }
    // Its parts refer to each other by id, so it is built at once.
    contentItem: Item { // qmllint disable deferred-property-id
        Row {
            id: label
            anchors.centerIn: parent
            spacing: 9
            UpdateNoticeIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "arrow.down.circle.fill"
                size: 15
                color: Theme.token("velmoraBlue", hint.dark)
            }
            Column {
                spacing: 1
                Text {
                    text: qsTr("Update ready")
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: Theme.token("textPrimary", hint.dark)
                }
                Text {
                    text: "v" + hint.version
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: Theme.token("textMuted", hint.dark)
                }
            }
        }
    }
}
