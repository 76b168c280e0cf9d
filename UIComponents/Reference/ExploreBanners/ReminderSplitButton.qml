import QtQuick
import Velmora.Design
import Velmora.MeetingDetection
import Velmora.Reference.ExplorationKit
import Velmora.Calendar

// A compound split button as the reminder previews draw it: the main
// segment (a leading mark and the label), a thin rule and a chevron, on one
// capsule, blue with white contents or, outlined, white with a border. It
// always takes its full width: a long label widens it, never truncates.
// The rule spans the button's height less its inset above and below.
Item {
    id: root
    enum Lead { Plain, Video, Symbol, MeetMark }
    property int lead: ReminderSplitButton.Lead.Video
    property string label
    // A second, smaller line under the label (the two-line compound button).
    property string subtitle
    property bool outlined: false
    property real leadSpacing: 7
    property real leadingPadding: 12
    property real trailingPadding: 9
    property real verticalPadding: 8
    property real ruleInset: 9
    property real chevronHorizontal: 9
    property real chevronVertical: 8

    readonly property color ink: outlined ? Theme.textPrimary : "white"

    implicitWidth: primary.width + 1 + chevron.width
    implicitHeight: primary.height
    width: implicitWidth
    height: implicitHeight

    ShadowLayer {
        id: outlineShadow
        visible: root.outlined && outlineShadow.available
        source: capsule
        color: Qt.rgba(0, 0, 0, 0.06)
        blur: 4
        offsetY: 1
    }
    ContinuousRectangle {
        id: capsule
        anchors.fill: parent
        capsule: true
        color: root.outlined ? Theme.controlSurface : Theme.velmoraBlue
        borderColor: root.outlined ? Theme.cardBorder : "transparent"
        borderWidth: root.outlined ? 1 : 0
    }

    Row {
        id: primary
        objectName: "splitPrimary"
        leftPadding: root.leadingPadding
        rightPadding: root.trailingPadding
        topPadding: root.verticalPadding
        bottomPadding: root.verticalPadding
        spacing: root.leadSpacing

        Icon {
            visible: root.lead === ReminderSplitButton.Lead.Video
            anchors.verticalCenter: parent.verticalCenter
            name: "video.fill"
            size: 11
            lineWidth: ExplorationGallery.symbolStroke(Font.Medium)
            color: root.ink
        }
        VelmoraSymbol {
            visible: root.lead === ReminderSplitButton.Lead.Symbol
            anchors.verticalCenter: parent.verticalCenter
            width: 9
            height: 13
            tint: "white"
        }
        GoogleMeetIcon {
            visible: root.lead === ReminderSplitButton.Lead.MeetMark
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18 * 41 / 50
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1
            Text {
                objectName: "splitLabel"
                textFormat: Text.PlainText
                text: root.label
                font.pixelSize: root.outlined ? 13 : 12
                font.weight: Font.DemiBold
                color: root.ink
            }
            Text {
                visible: root.subtitle !== ""
                textFormat: Text.PlainText
                text: root.subtitle
                font.pixelSize: 10
                color: root.ink
                opacity: 0.85
            }
        }
    }
    Rectangle {
        objectName: "splitRule"
        x: primary.width
        y: root.ruleInset
        width: 1
        height: Math.max(0, root.height - 2 * root.ruleInset)
        color: root.outlined ? Theme.cardBorder : Qt.rgba(1, 1, 1, 0.3)
    }
    Item {
        id: chevron
        objectName: "splitChevron"
        x: primary.width + 1
        width: chevronIcon.width + 2 * root.chevronHorizontal
        height: root.height
        Icon {
            id: chevronIcon
            anchors.centerIn: parent
            name: "chevron.down"
            size: root.outlined ? 10 : 9
            lineWidth: ExplorationGallery.symbolStroke(Font.DemiBold)
            color: root.outlined ? Theme.textSecondary : "white"
        }
    }
}
