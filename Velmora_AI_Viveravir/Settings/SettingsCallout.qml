import QtQuick
import Velmora.Design
import Velmora.Settings

// A tinted notice with an optional button.
Item {
    id: callout
    enum Kind { Warning, Info }
    property int kind: SettingsCallout.Warning
    property string icon: ""
    property string title: ""
    property string message: ""
    property string actionTitle: ""
    property bool hasAction: false
    signal action()
    readonly property bool warning: kind === SettingsCallout.Warning
    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(texts.implicitHeight, button.visible ? button.implicitHeight : 0) + 24

    ContinuousRectangle {
        anchors.fill: parent
        radius: 8
        color: callout.warning ? Theme.warningBackground : Theme.infoBackground
        borderColor: callout.warning ? Theme.warningBorder : Theme.infoBorder
        borderWidth: 1
    }
    Icon {
        id: glyph
        x: 12
        y: 13
        name: callout.icon.length > 0 ? callout.icon : (callout.warning ? "lock.shield" : "info.circle")
        size: 13
        color: callout.warning ? Theme.warningAccent : Theme.infoAccent
    }
    Column {
        id: texts
        x: glyph.x + 13 + 10
        y: 12
        width: callout.width - x - 12 - (button.visible ? button.width + 8 : 8)
        spacing: 2
        Text {
            width: parent.width
            text: callout.title
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: Theme.textPrimary
        }
        Text {
            width: parent.width
            text: callout.message
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 11
            color: Theme.textSecondary
        }
    }
    PillButton {
        id: button
        visible: callout.hasAction && callout.actionTitle.length > 0
        anchors.right: parent.right
        anchors.rightMargin: 12
        y: 12
        text: callout.actionTitle
        variant: PillButton.Secondary
        size: PillButton.Medium
        onClicked: callout.action()
    }
}
