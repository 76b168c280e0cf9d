pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Dictation
import Velmora.Design

// The pill as a black bar hanging from the top edge around the notch (a
// virtual one where the screen has none): collapsed to the notch while idle,
// widened with a zone either side of the notch gap otherwise.
Item {
    id: bar
    required property DictationPillModel model
    property color accent
    property color glyph
    property color errorRed
    property color primary
    property bool reduceMotion: false

    readonly property real expandedWidth: model.notchWidth + 400
    // The outline, animated from one state's geometry to the next.
    readonly property alias fill: fill
    property real bodyWidth: model.barBodyWidth
    property real barHeight: model.barHeight
    property real cove: model.barCove
    property real bottomRadius: model.barBottomRadius
    property real contentOpacity: model.barContentOpacity
    property real chromeOpacity: model.barChromeOpacity

    // The well-damped spring of a phase change (it barely overshoots), a
    // short ease under reduced motion. All four numbers move together.
    component BarMotion: NumberAnimation {
        property bool reduce: false
        duration: reduce ? 150 : 420
        easing.type: reduce ? Easing.InOutQuad : Easing.OutQuint
    }
    Behavior on bodyWidth { BarMotion { reduce: bar.reduceMotion } }
    Behavior on barHeight { BarMotion { reduce: bar.reduceMotion } }
    Behavior on cove { BarMotion { reduce: bar.reduceMotion } }
    Behavior on bottomRadius { BarMotion { reduce: bar.reduceMotion } }
    Behavior on contentOpacity { BarMotion { reduce: bar.reduceMotion; easing.type: Easing.InOutQuad } }
    Behavior on chromeOpacity { BarMotion { reduce: bar.reduceMotion; easing.type: Easing.InOutQuad } }
    opacity: model.barOpacity
    Behavior on opacity { NumberAnimation { duration: bar.reduceMotion ? 150 : 300; easing.type: Easing.InOutQuad } }

    width: model.notchWidth + 494
    height: 75

    ShadowLayer { source: fill; color: Qt.rgba(0, 0, 0, 0.3 * bar.chromeOpacity); blur: 5; offsetY: 2 }
    ShadowLayer { source: fill; color: Qt.rgba(0, 0, 0, 0.22 * bar.chromeOpacity); blur: 16; offsetY: 7 }

    NotchBarItem {
        id: fill
        objectName: "notchBarFill"
        anchors.fill: parent
        bodyWidth: bar.bodyWidth
        barHeight: bar.barHeight
        cove: bar.cove
        bottomRadius: bar.bottomRadius
        closed: true
        fillColor: "#000000"
    }

    // The bar and a band under it take the pointer (under the zones, so
    // the dismiss button gets its own clicks).
    NotchBarItem {
        id: hitArea
        objectName: "notchBarHitArea"
        anchors.fill: parent
        bodyWidth: bar.bodyWidth
        barHeight: bar.barHeight + 12
        cove: bar.cove
        bottomRadius: bar.bottomRadius
        closed: true
        HoverHandler {
            onHoveredChanged: bar.model.hovering = hovered
            cursorShape: bar.model.isTappable ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
        TapHandler { onTapped: bar.model.tap() }
    }

    // The zones, cut to the bar's body as it grows and shrinks.
    Item {
        id: body
        objectName: "notchBarBody"
        x: (bar.width - bar.bodyWidth) / 2
        width: bar.bodyWidth
        height: bar.barHeight
        clip: true

        Row {
            id: zones
            x: (body.width - bar.expandedWidth) / 2
            width: bar.expandedWidth
            height: 47
            opacity: bar.contentOpacity

            NotchZone { objectName: "notchLeftZone"; zoneID: bar.model.leftZoneID; trailing: false; content: zoneContent }
            Item { width: bar.model.notchWidth; height: 47 }
            NotchZone { objectName: "notchRightZone"; zoneID: bar.model.rightZoneID; trailing: true; content: zoneContent }
        }
    }

    NotchBarItem {
        id: outline
        objectName: "notchBarOutline"
        anchors.fill: parent
        bodyWidth: bar.bodyWidth
        barHeight: bar.barHeight
        cove: bar.cove
        bottomRadius: bar.bottomRadius
        closed: false
        strokeColor: Qt.rgba(1, 1, 1, 0.16 * bar.chromeOpacity)
        strokeWidth: 1
    }

    Component {
        id: zoneContent
        NotchZoneContent {
            model: bar.model
            accent: bar.accent
            glyph: bar.glyph
            errorRed: bar.errorRed
            primary: bar.primary
            reduceMotion: bar.reduceMotion
        }
    }
}
