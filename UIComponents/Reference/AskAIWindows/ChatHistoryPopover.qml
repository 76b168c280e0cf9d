import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Reference.AskAIWindows
import Velmora.Reference.Kit

// The sample chats by period, in an arrowed popover tied to `anchorItem`: a
// fixed 320 by 420 scrolling list of headers and titles. A pick is reported
// with the chat's title; what it does, and whether the popover closes, is the
// presenter's to decide.
ArrowPopover {
    id: popover
    objectName: "chatHistoryPopover"
    property bool shown: false
    signal chosen(string title)
    signal dismissed()

    // Below its anchor when it fits, else above (PopoverPlacement's rule).
    // Measured on opening: a position is not a binding.
    function placeInWindow() {
        if (!anchorItem || !parent)
            return
        const top = anchorItem.mapToItem(parent, 0, 0).y
        arrowEdge = PopoverPlacement.arrowEdge(top, top + anchorItem.height, implicitHeight, gap, parent.height)
    }
    onAboutToShow: placeInWindow()

    onShownChanged: shown ? open() : close()
    Component.onCompleted: if (shown) open()
    onClosed: if (shown) dismissed()

    ListView {
        objectName: "chatHistoryList"
        width: 320
        height: 420
        clip: true
        spacing: 2
        topMargin: 6
        bottomMargin: 6
        boundsBehavior: Flickable.StopAtBounds
        model: ChatHistoryModel {}
        delegate: AbstractButton {
            id: row
            required property bool isHeader
            required property string title
            required property int index
            objectName: (isHeader ? "historyHeader_" : "historyRow_") + title
            x: 6
            width: 308
            enabled: !isHeader
            hoverEnabled: true
            leftPadding: 10
            rightPadding: 10
            topPadding: isHeader ? 10 : 8
            bottomPadding: isHeader ? 2 : 8
            Accessible.role: isHeader ? Accessible.Heading : Accessible.Button
            Accessible.name: title
            onClicked: popover.chosen(title) // qmllint disable unqualified
            PointingHandHover { enabled: !row.isHeader }
            background: ContinuousRectangle {
                radius: 8
                color: !row.isHeader && row.hovered ? Theme.chipBackground : "transparent"
            }
            contentItem: Text {
                text: row.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: row.isHeader ? 12 : 14
                font.weight: row.isHeader ? Font.DemiBold : Font.Normal
                color: row.isHeader ? Theme.textMuted : Theme.textPrimary
            }
        }
    }
}
