import QtQuick
import Velmora.Design
import Velmora.Reference.Kit
import Velmora.Reference.States

// The ready note's folder button: "Add to folder" on a dashed capsule while
// the note is in none, else the folder's pill in its tint (neutral behind
// an emoji). A live note cannot be filed: the button is disabled.
Item {
    id: chip
    objectName: "readyFolderChip"
    required property NotePageController controller
    signal clicked()
    readonly property bool known: controller.folderId !== ""
    readonly property bool hasTint: controller.folderTint.a > 0
    readonly property bool hovering: hover.hovered && enabled
    enabled: !controller.isLive
    implicitWidth: face.implicitWidth + (known ? 16 : 20)
    implicitHeight: face.implicitHeight + 10
    Accessible.role: Accessible.Button
    Accessible.name: known ? controller.folderName : qsTr("Add to folder")

    function faded(c, a) { return Qt.rgba(c.r, c.g, c.b, a) }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        visible: chip.known
        color: chip.hasTint ? chip.faded(chip.controller.folderTint, 0.16) : Theme.chipBackground
    }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        visible: !chip.known
        color: chip.hovering ? Theme.controlSurface : Theme.calendarCardBackground
        Behavior on color { ColorAnimation { duration: Theme.hoverAnimation.duration } }
    }
    // The dashed capsule edge: 4 on, 3 off.
    Canvas {
        id: dashes
        objectName: "readyFolderDashes"
        anchors.fill: parent
        visible: !chip.known
        property color stroke: chip.hovering ? Theme.textMuted : Theme.dashedBorder
        onStrokeChanged: requestPaint()
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const r = (height - 1) / 2
            ctx.strokeStyle = stroke
            ctx.lineWidth = 1
            ctx.setLineDash([4, 3])
            ctx.beginPath()
            ctx.moveTo(0.5 + r, 0.5)
            ctx.lineTo(width - 0.5 - r, 0.5)
            ctx.arc(width - 0.5 - r, height / 2, r, -Math.PI / 2, Math.PI / 2)
            ctx.lineTo(0.5 + r, height - 0.5)
            ctx.arc(0.5 + r, height / 2, r, Math.PI / 2, 3 * Math.PI / 2)
            ctx.stroke()
        }
    }
    Row {
        id: face
        anchors.centerIn: parent
        spacing: 6
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: !chip.known
            name: "folder.badge.plus"
            size: 11
            color: chip.hovering ? Theme.textBody : Theme.textSecondary
        }
        FolderIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: chip.known
            colorHex: chip.controller.folderColorHex
            symbol: chip.controller.folderSymbol
            emoji: chip.controller.folderEmoji
            size: 16
        }
        Text {
            objectName: "readyFolderLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: chip.known ? chip.controller.folderName : qsTr("Add to folder")
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 12
            font.weight: chip.known ? Font.DemiBold : Font.Normal
            color: !chip.known ? (chip.hovering ? Theme.textBody : Theme.textSecondary)
                               : chip.hasTint ? chip.controller.folderTint : Theme.textBody
        }
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: chip.known
            name: "chevron.down"
            size: 9
            color: chip.hasTint ? chip.faded(chip.controller.folderTint, 0.7) : Theme.textMuted
        }
    }
    PointingHandHover { id: hover; changesCursor: chip.enabled }
    TapHandler { enabled: chip.enabled; onTapped: chip.clicked() }
}
