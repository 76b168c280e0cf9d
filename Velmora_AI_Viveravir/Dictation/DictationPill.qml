pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Dictation
import Velmora.Design

// The dictation pill: the black bar hanging from the notch, or one of its
// compact forms (a capsule below the top edge, or a black rounded bar flush
// against it), with the bubble under it. The host draws it on the dark
// appearance.
Item {
    id: pill
    required property DictationPillModel model
    readonly property DictationController controller: model.controller
    readonly property bool dark: true
    readonly property bool floating: model.presentation === DictationPillModel.Presentation.floating
    readonly property bool notch: model.presentation === DictationPillModel.Presentation.notchBar
    // The notch bar's outline, which the host cuts its window to.
    readonly property NotchBarItem notchBar: bar.fill
    readonly property bool barShown: notch && bar.opacity > 0
    readonly property int phase: controller ? controller.phase : DictationController.Phase.idle
    // Colours of the pill that the theme does not name.
    readonly property color pillAccent: dark ? "#93C5FD" : "#1A56DB"
    readonly property color glyphOnAccent: dark ? "#0B0B0B" : "#FFFFFF"
    readonly property color floatingFill: dark ? "#000000" : "#FFFFFF"
    readonly property color errorRed: Theme.token("dangerText", dark)
    readonly property color primary: Theme.token("textPrimary", dark)
    readonly property color bubbleTint: Qt.rgba(0x1C / 255, 0x1C / 255, 0x1E / 255, 0.72)
    readonly property bool reduceMotion: Theme.reduceMotion

    implicitWidth: 470
    implicitHeight: 200
    // The area the compact pill and the bubble cover, in this item's
    // coordinates (with room for the hover scale and the shadow).
    readonly property rect shownArea: {
        // Positions are read so that the area follows the layout.
        void [stack.x, stack.y, stack.width, stack.height, capsuleSlot.x, capsuleSlot.y, bubble.x, bubble.y,
              bubble.width, bubble.height, capsule.width, capsule.height, pill.width]
        const parts = []
        if (capsuleSlot.visible)
            parts.push(capsuleSlot.mapToItem(pill, -4, -4, capsuleSlot.width + 8, capsuleSlot.height + 8))
        if (bubble.visible)
            parts.push(bubble.mapToItem(pill, -2, -2, bubble.width + 4, bubble.height + 4))
        if (parts.length === 0)
            return Qt.rect(0, 0, 0, 0)
        let x1 = parts[0].x, y1 = parts[0].y, x2 = x1 + parts[0].width, y2 = y1 + parts[0].height
        for (const r of parts) {
            x1 = Math.min(x1, r.x); y1 = Math.min(y1, r.y)
            x2 = Math.max(x2, r.x + r.width); y2 = Math.max(y2, r.y + r.height)
        }
        return Qt.rect(x1, y1, x2 - x1, y2 - y1)
    }

    Column {
        id: stack
        objectName: "pillStack"
        anchors.horizontalCenter: parent.horizontalCenter
        y: pill.model.topPadding
        spacing: 12

        NotchBar {
            id: bar
            objectName: "notchBar"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: pill.notch
            model: pill.model
            accent: pill.pillAccent
            glyph: pill.glyphOnAccent
            errorRed: pill.errorRed
            primary: pill.primary
            reduceMotion: pill.reduceMotion
        }

        Item {
            id: capsuleSlot
            anchors.horizontalCenter: parent.horizontalCenter
            width: capsule.width
            height: capsule.height
            visible: opacity > 0
            opacity: !pill.notch && pill.model.showsPill ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 180; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.23, 1, 0.32, 1, 1, 1] } }

            Rectangle {
                id: capsule
                objectName: "pillCapsule"
                width: Math.max(40, content.implicitWidth + 36)
                height: Math.max(40, content.implicitHeight + 20)
                radius: pill.floating ? height / 2 : 18
                color: pill.floating ? pill.floatingFill : "#000000"
                border.width: 1.4
                border.color: Qt.rgba(1, 1, 1, pill.floating ? 0.2 : 0.14)
                scale: pill.model.pillScale
                Behavior on scale { NumberAnimation { duration: pill.reduceMotion ? 120 : 250; easing.type: Easing.OutCubic } }

                Row {
                    id: content
                    anchors.centerIn: parent
                    spacing: 8

                    DictationLevelBars {
                        id: bars
                        objectName: "levelBars"
                        visible: pill.phase === DictationController.Phase.idle || pill.phase === DictationController.Phase.listening
                        anchors.verticalCenter: parent.verticalCenter
                        model: pill.model
                        accent: pill.pillAccent
                        primary: pill.primary
                        reduceMotion: pill.reduceMotion
                    }

                    DotSpinner {
                        visible: pill.phase === DictationController.Phase.cleaning
                        anchors.verticalCenter: parent.verticalCenter
                        size: 14
                        color: pill.pillAccent
                    }

                    DictationBadge {
                        id: badge
                        objectName: "pillBadge"
                        visible: pill.phase === DictationController.Phase.done || pill.phase === DictationController.Phase.error
                        anchors.verticalCenter: parent.verticalCenter
                        error: pill.phase === DictationController.Phase.error
                        accent: pill.pillAccent
                        errorRed: pill.errorRed
                        glyph: pill.glyphOnAccent
                    }

                    Text {
                        id: label
                        objectName: "pillLabel"
                        visible: text.length > 0
                        anchors.verticalCenter: parent.verticalCenter
                        text: pill.model.pillText + (pill.phase === DictationController.Phase.done ? pill.model.doneSuffix : "")
                        color: pill.primary
                        font.family: Theme.brandFamily
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        width: Math.min(implicitWidth, 360)
                    }

                    Text {
                        id: dismiss
                        objectName: "pillDismiss"
                        visible: pill.phase === DictationController.Phase.done && pill.model.hovering
                        anchors.verticalCenter: parent.verticalCenter
                        text: "\u2715"
                        color: Qt.rgba(pill.primary.r, pill.primary.g, pill.primary.b, 0.5)
                        font.pixelSize: 14
                        textFormat: Text.PlainText
                        scale: dismissArea.pressed ? 0.94 : 1.0
                        Behavior on scale { NumberAnimation { duration: 100; easing.type: Easing.OutQuad } }
                        MouseArea {
                            id: dismissArea
                            anchors.fill: parent
                            anchors.margins: -4
                            onClicked: pill.model.dismiss()
                        }
                    }
                }

                HoverHandler {
                    onHoveredChanged: pill.model.hovering = hovered
                    cursorShape: pill.model.isTappable ? Qt.PointingHandCursor : Qt.ArrowCursor
                }
                TapHandler { onTapped: pill.model.tap() }
            }
        }

        Rectangle {
            id: bubble
            objectName: "pillBubble"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: pill.model.bubble !== DictationPillModel.Bubble.none
            width: bubbleText.width + 32
            height: Math.min(bubbleText.implicitHeight, 96) + (pill.model.bubble === DictationPillModel.Bubble.hint ? 20 : 24)
            radius: 16
            color: pill.bubbleTint
            border.width: 1.4
            border.color: Qt.rgba(1, 1, 1, 0.1)
            clip: true

            Flickable {
                id: scroller
                x: 16
                y: pill.model.bubble === DictationPillModel.Bubble.hint ? 10 : 12
                width: bubbleText.width
                height: Math.min(bubbleText.implicitHeight, 96)
                contentHeight: bubbleText.implicitHeight
                interactive: bubbleText.implicitHeight > 96
                // Newest words stay in view.
                contentY: Math.max(0, bubbleText.implicitHeight - 96)
                Behavior on contentY { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }

                TextEdit {
                    id: bubbleText
                    objectName: "pillBubbleText"
                    readOnly: true
                    selectByMouse: true
                    text: pill.model.bubbleText
                    color: pill.primary
                    font.family: Theme.brandFamily
                    font.pixelSize: 14
                    font.weight: pill.model.bubble === DictationPillModel.Bubble.hint ? Font.DemiBold : Font.Normal
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    width: pill.model.bubble === DictationPillModel.Bubble.hint ? Math.min(Math.ceil(hintMetrics.advanceWidth) + 2, 388) : 388
                    TextMetrics {
                        id: hintMetrics
                        font: bubbleText.font
                        text: bubbleText.text
                    }
                }
            }
        }
    }
}
