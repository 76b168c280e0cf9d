import QtQuick
import QtQuick.Controls
import Velmora.Design

// A round 30-point icon button with a tooltip.
Item {
    id: root
    property string symbol: ""
    property string help: ""
    property bool dark: Theme.dark
    signal clicked()

    width: 30
    height: 30
    scale: hover.hovered ? 1.05 : 1
    Behavior on scale { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Qt.rgba(Theme.token("textMuted", root.dark).r, Theme.token("textMuted", root.dark).g,
                       Theme.token("textMuted", root.dark).b, hover.hovered ? 0.22 : 0.12)
    }
    Icon {
        anchors.centerIn: parent
        name: root.symbol
        size: 12
        color: Theme.token("textBody", root.dark)
    }
    PointingHandHover { id: hover }
    TapHandler { onTapped: root.clicked() }
    ToolTip.text: root.help
    ToolTip.visible: hover.hovered && root.help.length > 0
    ToolTip.delay: 600
}
