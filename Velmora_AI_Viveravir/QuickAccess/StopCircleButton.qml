import QtQuick
import QtQuick.Controls
import Velmora.Design

// The round stop button: a white rounded square on the brand blue.
Item {
    id: root
    property bool dark: Theme.dark
    signal clicked()

    width: 30
    height: 30
    scale: hover.hovered ? 1.05 : 1
    Behavior on scale { NumberAnimation { duration: 150; easing.type: Easing.OutQuad } }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: hover.hovered ? Theme.token("velmoraBlueHover", root.dark) : Theme.token("velmoraBlue", root.dark)
    }
    ContinuousRectangle {
        anchors.centerIn: parent
        width: 10
        height: 10
        radius: 2.5
        color: "#FFFFFF"
    }
    PointingHandHover { id: hover }
    TapHandler { onTapped: root.clicked() }
    ToolTip.text: qsTr("Stop recording")
    ToolTip.visible: hover.hovered
    ToolTip.delay: 600
}
