import QtQuick
import QtQuick.Controls
import Velmora.Calendar
import Velmora.Design

// The small capsule saying the calendar is not live: a passive "Offline"
// label, or a "Reconnect" capsule that asks for a reconnect when clicked.
Item {
    id: root
    property alias mode: content.mode
    property bool dark: Theme.dark
    readonly property alias content: content
    // Raised by a click on the reconnect badge only.
    signal reconnect()

    implicitWidth: row.width + 16
    implicitHeight: row.height + 8
    width: implicitWidth
    height: implicitHeight

    OfflineBadgeContent {
        id: content
        onReconnectRequested: root.reconnect()
    }

    ContinuousRectangle {
        anchors.fill: parent
        capsule: true
        color: Theme.token("chipBackground", root.dark)
    }
    Row {
        id: row
        x: 8
        y: 4
        spacing: 5
        Icon {
            id: symbol
            anchors.verticalCenter: parent.verticalCenter
            name: content.symbol
            size: 11
            color: Theme.token("textMuted", root.dark)
        }
        Text {
            id: label
            objectName: "offlineBadgeLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: content.label
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.Medium
            color: Theme.token("textMuted", root.dark)
        }
    }

    HoverHandler {
        id: hover
        cursorShape: content.clickable ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
    TapHandler {
        enabled: content.clickable
        onTapped: content.activate()
    }
    ToolTip.text: content.tooltip
    ToolTip.visible: hover.hovered
    ToolTip.delay: 600
}
