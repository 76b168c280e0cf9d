pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Dictation
import Velmora.Design

// What one zone of the notch bar shows for its identity. While it leaves, its
// texts keep what they said, so the old content dissolves unchanged.
Item {
    id: content
    required property DictationPillModel model
    property string zoneID
    property bool trailing: false
    property color accent
    property color glyph
    property color errorRed
    property color primary
    property bool reduceMotion: false

    readonly property bool leading: !trailing
    readonly property bool hasOrb: leading && (zoneID === "cleaning" || zoneID === "listening")
    readonly property bool hasMark: leading && (zoneID === "prompt" || zoneID === "idle-prompt")
    readonly property bool hasBadge: leading && (zoneID === "error" || zoneID === "done")
    property string text: leading ? model.leftText : model.rightText
    property orbConfiguration orbConfig: model.orb
    property color orbHalo: model.orbHalo
    property bool showsDismiss: trailing && zoneID === "paste" && model.hovering

    // Dissolve: the new content rises in out of a blur, the old rises out.
    property real dissolve: 0
    property real rise: 0
    width: 200
    height: 47
    opacity: 1 - dissolve

    function leave() {
        text = text
        orbConfig = orbConfig
        orbHalo = orbHalo
        showsDismiss = false
        leaving.start()
    }
    function enter() {
        dissolve = 1
        rise = reduceMotion ? 0 : 7
        entering.start()
    }

    ParallelAnimation {
        id: entering
        NumberAnimation { target: content; property: "dissolve"; to: 0; duration: content.reduceMotion ? 150 : 420; easing.type: content.reduceMotion ? Easing.InOutQuad : Easing.OutCubic }
        NumberAnimation { target: content; property: "rise"; to: 0; duration: content.reduceMotion ? 150 : 420; easing.type: Easing.OutCubic }
    }
    SequentialAnimation {
        id: leaving
        ParallelAnimation {
            NumberAnimation { target: content; property: "dissolve"; to: 1; duration: content.reduceMotion ? 150 : 420; easing.type: content.reduceMotion ? Easing.InOutQuad : Easing.OutCubic }
            NumberAnimation { target: content; property: "rise"; to: content.reduceMotion ? 0 : -7; duration: content.reduceMotion ? 150 : 420; easing.type: Easing.OutCubic }
        }
        ScriptAction { script: content.destroy() }
    }

    Item {
        id: body
        x: 18
        y: content.rise
        width: 200 - 36
        height: 47
        layer.enabled: content.dissolve > 0 && !content.reduceMotion && GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: BlurLayer { radius: 3 * content.dissolve }

        Row {
            id: row
            objectName: content.trailing ? "notchRightRow" : "notchLeftRow"
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: content.trailing ? undefined : parent.left
            anchors.right: content.trailing ? parent.right : undefined
            spacing: 8
            layoutDirection: Qt.LeftToRight

            Item {
                id: orbFrame
                objectName: "notchOrb"
                visible: content.hasOrb
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20

                // The orb is a disc: its shadows are cast by a still one, so
                // they are drawn once rather than on every frame of the orb.
                Rectangle {
                    id: silhouette
                    anchors.fill: parent
                    radius: width / 2
                    visible: false
                }
                ShadowLayer {
                    source: silhouette
                    visible: orbFrame.visible && available
                    color: Qt.rgba(0x64 / 255, 0xD2 / 255, 1, 0.55)
                    blur: 4
                }
                ShadowLayer {
                    source: silhouette
                    visible: orbFrame.visible && available
                    color: Qt.rgba(content.orbHalo.r, content.orbHalo.g, content.orbHalo.b, 0.3)
                    blur: 9
                }
                OrbView {
                    objectName: "notchOrbView"
                    anchors.fill: parent
                    config: content.orbConfig
                    animating: !content.reduceMotion
                }
            }
            VelmoraSymbol {
                visible: content.hasMark
                anchors.verticalCenter: parent.verticalCenter
                height: 20
                width: 20 * 22 / 33
                tint: "#80DBFF"
            }
            DictationBadge {
                objectName: "notchBadge"
                visible: content.hasBadge
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                error: content.zoneID === "error"
                accent: content.accent
                errorRed: content.errorRed
                glyph: content.glyph
            }
            Text {
                id: label
                objectName: content.trailing ? "notchRightText" : "notchLeftText"
                visible: text.length > 0
                anchors.verticalCenter: parent.verticalCenter
                text: content.text
                color: content.trailing ? Qt.rgba(1, 1, 1, 0.55) : content.primary
                font.family: Theme.brandFamily
                font.pixelSize: content.trailing ? 12 : 13
                font.weight: content.trailing ? Font.Normal : Font.DemiBold
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                // What the leading element and the spacing leave of the zone.
                width: Math.min(implicitWidth, body.width - (content.hasOrb || content.hasMark || content.hasBadge ? 28 : 0)
                                - (dismiss.visible ? 22 : 0))
            }
            Text {
                id: dismiss
                objectName: "notchDismiss"
                visible: opacity > 0
                opacity: content.showsDismiss ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 150 } }
                anchors.verticalCenter: parent.verticalCenter
                text: "\u2715"
                color: Qt.rgba(content.primary.r, content.primary.g, content.primary.b, 0.5)
                font.pixelSize: 14
                textFormat: Text.PlainText
                scale: dismissArea.pressed ? 0.94 : 1.0
                Behavior on scale { NumberAnimation { duration: 100; easing.type: Easing.OutQuad } }
                MouseArea {
                    id: dismissArea
                    anchors.fill: parent
                    anchors.margins: -4
                    enabled: content.showsDismiss
                    onClicked: content.model.dismiss()
                }
            }
            DotSpinner {
                visible: content.trailing && content.zoneID === "spinner"
                anchors.verticalCenter: parent.verticalCenter
                size: 14
                color: content.accent
            }
            DictationLevelBars {
                visible: content.trailing && content.zoneID === "waveform"
                anchors.verticalCenter: parent.verticalCenter
                model: content.model
                accent: content.accent
                primary: content.primary
                reduceMotion: content.reduceMotion
            }
        }
    }
}
