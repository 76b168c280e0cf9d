import QtQuick
import QtQuick.Templates as T
import Velmora.Design

// The standard capsule button: four variants, two sizes, an optional icon
// badge before the label. Hover and press recolour it; press shrinks it to
// 98 %; disabled draws it at 40 % and ignores the pointer.
T.AbstractButton {
    id: control
    // Hidden, it leaves the accessibility tree.
    Accessible.ignored: !visible

    enum Variant { Primary, Secondary, Destructive, Tinted }
    enum Size { Medium, Large }

    property int variant: PillButton.Primary
    property int size: PillButton.Medium
    // A symbol name for the round badge before the label; empty for none.
    property string iconBadge: ""
    // "dark" or "velmora"; only primary buttons look at it.
    property string accent: Theme.buttonAccent
    // Pins the colours to one appearance; follows Theme otherwise.
    property bool dark: Theme.dark
    // Off in tests that read the colours of a state at once.
    property bool animated: true
    hoverEnabled: true

    readonly property bool large: size === PillButton.Large
    readonly property bool pressedLook: down
    readonly property bool hoveredLook: hovered && enabled
    readonly property real labelSize: large ? 17 : 13
    // The badge's symbol: 4 under the label; a kit may set its own.
    property real badgeSymbolSize: labelSize - 4

    function tok(name) { return Theme.token(name, control.dark) }
    function withAlpha(c, a) { return Qt.rgba(c.r, c.g, c.b, c.a * a) }

    readonly property color textColor: {
        switch (variant) {
        case PillButton.Primary:
            return accent === "velmora" ? "#FFFFFF" : tok("appBackground")
        case PillButton.Secondary:
            return pressedLook ? withAlpha(tok("textBody"), 0.7) : tok("textBody")
        case PillButton.Destructive:
            return pressedLook ? "#DC2626" : "#EF4444"
        default:
            return pressedLook ? withAlpha(tok("velmoraBlue"), 0.75) : tok("velmoraBlue")
        }
    }
    readonly property color fillColor: {
        switch (variant) {
        case PillButton.Primary:
            if (accent === "velmora")
                return pressedLook ? tok("velmoraBlueHover")
                     : hoveredLook ? withAlpha(tok("velmoraBlueHover"), 0.95) : tok("velmoraBlue")
            return pressedLook ? withAlpha(tok("textPrimary"), 0.85)
                 : hoveredLook ? withAlpha(tok("textPrimary"), 0.92) : tok("textPrimary")
        case PillButton.Secondary:
            return pressedLook ? tok("chipBackground")
                 : hoveredLook ? withAlpha(tok("chipBackground"), 0.7) : tok("controlSurface")
        case PillButton.Destructive:
            return hoveredLook ? Qt.rgba(0xEF / 255, 0x44 / 255, 0x44 / 255, 0.08) : "transparent"
        default:
            return pressedLook ? Theme.adaptive(0xC8DCF5, 0x1E3050, 1, control.dark)
                 : hoveredLook ? Theme.adaptive(0xD9EBFA, 0x1B2E48, 1, control.dark) : tok("brandTint")
        }
    }

    leftPadding: iconBadge !== "" ? (large ? 16 : 11) : (large ? 24 : 14)
    rightPadding: large ? 24 : 14
    topPadding: large ? 16 : 7
    bottomPadding: large ? 16 : 7
    spacing: large ? 9 : 6
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    // The brand face (registered at start), not the window's default.
    font.family: Theme.brandFamily
    font.pixelSize: labelSize
    font.weight: Font.DemiBold

    opacity: enabled ? 1 : 0.4
    scale: pressedLook ? 0.98 : 1
    Behavior on scale {
        enabled: control.animated
        NumberAnimation {
            duration: Theme.pressAnimation.duration
            easing.type: Easing.Bezier
            easing.bezierCurve: Theme.pressAnimation.bezierCurve
        }
    }

    // A disabled button leaves the cursor alone.
    PointingHandHover {
        enabled: control.enabled
    }

    contentItem: Row {
        spacing: control.spacing
        Rectangle {
            visible: control.iconBadge !== ""
            width: control.labelSize + 2
            height: width
            radius: width / 2
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.velmoraBlue
            opacity: control.pressedLook ? 0.85 : 1
            Icon {
                anchors.centerIn: parent
                name: control.iconBadge
                size: control.badgeSymbolSize
                color: "#FFFFFF"
                lineWidth: 2.5
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            textFormat: Text.PlainText
            font: control.font
            color: control.textColor
            Behavior on color {
                enabled: control.animated
                ColorAnimation { duration: Theme.pressAnimation.duration }
            }
        }
    }

    background: ContinuousRectangle {
        capsule: true
        color: control.fillColor
        borderColor: control.variant === PillButton.Secondary ? control.tok("dashedBorder") : "transparent"
        borderWidth: control.variant === PillButton.Secondary ? 1 : 0
        Behavior on color {
            enabled: control.animated
            ColorAnimation {
                duration: control.pressedLook ? Theme.pressAnimation.duration : Theme.hoverAnimation.duration
                easing.type: Easing.Bezier
                easing.bezierCurve: Theme.hoverAnimation.bezierCurve
            }
        }
    }
}
