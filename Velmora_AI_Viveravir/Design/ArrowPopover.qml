import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Velmora.Design

// A popover tied to the bounds of `anchorItem`: a rounded card with a small
// arrow pointing at it, above the item when the arrow is on the card's bottom
// edge and below it when on the top edge, kept inside the window (a card too
// tall for its side slides up or down to stay in; `keepsInWindow`). A click
// outside or Escape closes it; `content` goes inside the card's padding.
Popup {
    id: popover
    property Item anchorItem: null
    // Qt.BottomEdge: the card sits above the item; Qt.TopEdge: below it.
    property int arrowEdge: Qt.BottomEdge
    property real arrowSize: 7
    property real gap: 2
    property bool keepsInWindow: true
    default property alias content: body.data

    parent: T.Overlay.overlay
    modal: false
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 0
    topPadding: arrowEdge === Qt.TopEdge ? arrowSize : 0
    bottomPadding: arrowEdge === Qt.BottomEdge ? arrowSize : 0

    readonly property point anchorCentre: {
        if (!anchorItem || !parent || !visible)
            return Qt.point(0, 0)
        return anchorItem.mapToItem(parent, anchorItem.width / 2, 0)
    }
    readonly property real anchorHeight: anchorItem ? anchorItem.height : 0
    x: {
        const wanted = anchorCentre.x - width / 2
        const limit = parent ? parent.width - width - 8 : wanted
        return Math.max(8, Math.min(wanted, limit))
    }
    y: {
        const wanted = arrowEdge === Qt.BottomEdge ? anchorCentre.y - height - gap : anchorCentre.y + anchorHeight + gap
        if (!keepsInWindow || !parent)
            return wanted
        return Math.max(8, Math.min(wanted, parent.height - height - 8))
    }

    background: Item { // qmllint disable deferred-property-id
        ShadowLayer {
            source: card
            blur: 12
            offsetY: 4
            color: Qt.rgba(0, 0, 0, 0.16)
        }
        Rectangle {
            id: card
            objectName: "arrowPopoverCard"
            y: popover.topPadding
            width: parent.width
            height: parent.height - popover.topPadding - popover.bottomPadding
            radius: 10
            color: Theme.controlSurface
            border.width: 1
            border.color: Theme.cardBorder
        }
        // The arrow: a square turned half-way, its outer half showing.
        Item {
            objectName: "arrowPopoverArrow"
            clip: true
            width: popover.arrowSize * 2 + 2
            height: popover.arrowSize
            x: popover.anchorCentre.x - popover.x - width / 2
            y: popover.arrowEdge === Qt.BottomEdge ? card.y + card.height - 1 : 1
            Rectangle {
                width: popover.arrowSize * 1.414
                height: width
                rotation: 45
                anchors.horizontalCenter: parent.horizontalCenter
                y: popover.arrowEdge === Qt.BottomEdge ? -height / 2 : parent.height - height / 2
                color: Theme.controlSurface
                border.width: 1
                border.color: Theme.cardBorder
            }
        }
    }
    contentItem: Item { // qmllint disable deferred-property-id
        // The content's own offset counts on both sides, as its padding.
        implicitWidth: body.childrenRect.width + 2 * body.childrenRect.x
        implicitHeight: body.childrenRect.height + 2 * body.childrenRect.y
        Item {
            id: body
            anchors.fill: parent
        }
    }
}
