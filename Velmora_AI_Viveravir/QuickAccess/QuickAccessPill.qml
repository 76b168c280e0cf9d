import QtQuick
import Velmora.Design

// The card's capsule action: white text on the brand blue, greyed when the
// action is not available.
Item {
    id: root
    property string title: ""
    property string symbol: ""
    property bool pillEnabled: true
    property bool dark: Theme.dark
    signal clicked()

    implicitWidth: label.width + 28
    width: implicitWidth
    height: 28
    scale: tap.pressed ? 0.97 : 1
    Behavior on scale { NumberAnimation { duration: 160; easing.type: Easing.OutQuad } }

    ContinuousRectangle {
        anchors.fill: parent
        capsule: true
        color: !root.pillEnabled ? Qt.rgba(Theme.token("textMuted", root.dark).r, Theme.token("textMuted", root.dark).g,
                                           Theme.token("textMuted", root.dark).b, 0.5)
             : hover.hovered ? Theme.token("velmoraBlueHover", root.dark) : Theme.token("velmoraBlue", root.dark)
    }
    Row {
        id: label
        anchors.centerIn: parent
        spacing: 6
        Icon {
            visible: root.symbol.length > 0
            anchors.verticalCenter: parent.verticalCenter
            name: root.symbol
            size: 8
            color: "#FFFFFF"
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: Font.Medium
            color: "#FFFFFF"
        }
    }
    HoverHandler { id: hover; cursorShape: root.pillEnabled ? Qt.PointingHandCursor : Qt.ArrowCursor }
    TapHandler { id: tap; enabled: root.pillEnabled; onTapped: root.clicked() }
}
