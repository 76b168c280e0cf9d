import QtQuick
import Velmora.Design
import Velmora.Reference.Kit

// The magnifier at the end of a summary bullet: seen while the row is
// hovered or its card is open; a click opens or closes the card below it.
Item {
    id: loupe
    objectName: "transcriptLoupe"
    property string snippet: ""
    property bool shownByRow: false
    readonly property bool show: popover.opened
    readonly property alias popover: popover
    width: 24
    height: 24
    opacity: shownByRow || show ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: Theme.hoverAnimation.duration; easing.type: Easing.Bezier; easing.bezierCurve: Theme.hoverAnimation.bezierCurve } }
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Show transcript")

    Icon { anchors.centerIn: parent; name: "plus.magnifyingglass"; size: 13; color: Theme.textSecondary }
    HoverTip { text: qsTr("Show transcript"); active: loupe.opacity > 0 && !loupe.show }
    PointingHandHover {}
    TapHandler { onTapped: loupe.show ? popover.close() : popover.open() }

    ArrowPopover {
        id: popover
        objectName: "transcriptLoupePopover"
        anchorItem: loupe
        // Below the loupe when the card fits there, else above when it fits
        // there, else on the roomier side; the card's own height, arrow
        // included, does not depend on the side.
        arrowEdge: PopoverPlacement.arrowEdge(popover.anchorCentre.y, popover.anchorCentre.y + popover.anchorHeight,
                                              popover.implicitContentHeight + popover.arrowSize, popover.gap,
                                              popover.parent ? popover.parent.height : 0)
        Loader {
            active: popover.opened
            sourceComponent: TranscriptPopoverContent { snippet: loupe.snippet } // qmllint disable unqualified
        }
    }
}
