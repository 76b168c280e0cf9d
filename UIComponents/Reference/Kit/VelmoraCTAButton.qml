import QtQuick
import QtQuick.Templates as T
import Velmora.Design
import Velmora.Reference.Kit

// The kit's glossy call-to-action capsule: a white label on the painted blue
// body, a tinted drop shadow, a slight grow and sheen under the pointer, a
// slight shrink while pressed, dimmed and inert when disabled. Regular by
// default; compact for tighter places.
T.AbstractButton {
    id: control

    property int size: VelmoraCTAStyle.Regular
    // A symbol before the title; none when empty or not in the symbol table.
    property string systemImage: "apple.logo"
    property bool animated: true
    // Follows the pointer even while disabled; the look needs both.
    readonly property bool hoverLook: hovered && enabled
    readonly property real cornerRadius: VelmoraCTAStyle.cornerRadius(size)

    text: "Get for Mac"
    hoverEnabled: true
    font.pixelSize: VelmoraCTAStyle.fontSize(size)
    font.weight: Font.Medium
    font.letterSpacing: VelmoraCTAStyle.kerning

    leftPadding: VelmoraCTAStyle.horizontalPadding(size)
    rightPadding: leftPadding
    topPadding: VelmoraCTAStyle.verticalPadding(size)
    bottomPadding: topPadding
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(VelmoraCTAStyle.minimumHeight(size), implicitContentHeight + topPadding + bottomPadding)

    opacity: enabled ? 1 : 0.4
    scale: VelmoraCTAStyle.scaleFor(down, hovered, enabled)
    Behavior on scale {
        enabled: control.animated
        NumberAnimation { duration: 160; easing.type: Easing.OutQuad }
    }

    PointingHandHover { enabled: control.enabled }

    contentItem: CTALabel {
        systemImage: control.systemImage
        text: control.text
        font: control.font
    }

    background: CTABody {
        size: control.size
        hovering: control.hoverLook
        cornerRadius: control.cornerRadius
    }

    // The label and the body are components of their own, so the names
    // inside them stay theirs and the button's slots can be deferred.
    component CTALabel: Item {
        id: label
        property string systemImage
        property string text
        property font font
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        Row {
            id: row
            anchors.centerIn: parent
            spacing: symbol.visible ? 6 : 0
            Icon {
                id: symbol
                objectName: "ctaSymbol"
                visible: label.systemImage !== "" && known
                width: visible ? implicitWidth : 0
                anchors.verticalCenter: parent.verticalCenter
                anchors.verticalCenterOffset: -1
                name: label.systemImage
                size: 15
                color: "#FFFFFF"
                lineWidth: 2
            }
            Text {
                objectName: "ctaTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: label.text
                textFormat: Text.PlainText
                font: label.font
                color: "#FFFFFF"
            }
        }
    }

    component CTABody: Item {
        id: bodyItem
        property int size
        property bool hovering
        property real cornerRadius
        implicitHeight: VelmoraCTAStyle.minimumHeight(size)
        ShadowLayer {
            source: body
            color: Qt.rgba(VelmoraCTAStyle.shadowColor.r, VelmoraCTAStyle.shadowColor.g, VelmoraCTAStyle.shadowColor.b,
                           VelmoraCTAStyle.shadowOpacity(bodyItem.size))
            blur: VelmoraCTAStyle.shadowBlur(bodyItem.size)
            offsetX: VelmoraCTAStyle.shadowOffsetX(bodyItem.size)
            offsetY: VelmoraCTAStyle.shadowOffsetY(bodyItem.size)
        }
        CTABackground {
            id: body
            objectName: "ctaBody"
            anchors.fill: parent
            // The shadow reads the body as a texture; a painted item gives
            // one only through a layer.
            layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
            hovering: bodyItem.hovering
            cornerRadius: bodyItem.cornerRadius
            rimCornerRadius: VelmoraCTAStyle.rimCornerRadius(bodyItem.size)
        }
    }
}
