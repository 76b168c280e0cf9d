import QtQuick
import Velmora.NoteScreen
import Velmora.Design

// The floating toolbar over a selection in a note editor: inline formats,
// headings, then lists and quote; each button shows whether its format
// applies and, pressed, runs its command. Ctrl+B, Ctrl+I and Ctrl+Shift+X
// work while it is shown.
Item {
    id: bar
    property noteFormatState formats
    // The tips hang below the toolbar rather than above it.
    property bool tipsBelow: false
    // A tip's height, for placing the toolbar's tips.
    readonly property real tipHeight: tip.height
    signal inlineMarker(string marker)
    signal linePrefix(string prefix)
    signal numberedList()
    signal link()

    width: row.implicitWidth + 10
    height: row.implicitHeight + 10

    ShadowLayer {
        source: background
        blur: 16
        offsetY: 6
        color: Qt.rgba(0, 0, 0, 0.1)
    }
    Rectangle {
        id: background
        anchors.fill: parent
        MouseArea { anchors.fill: parent }
        radius: 12
        color: Theme.controlSurface
        border.color: Theme.border
        border.width: 1
    }

    Shortcut { enabled: bar.visible; sequence: "Ctrl+B"; onActivated: bar.inlineMarker("**") }
    Shortcut { enabled: bar.visible; sequence: "Ctrl+I"; onActivated: bar.inlineMarker("*") }
    Shortcut { enabled: bar.visible; sequence: "Ctrl+Shift+X"; onActivated: bar.inlineMarker("~~") }

    component ToolbarButton: Rectangle {
        id: button
        property string system
        property string help
        property bool active
        readonly property bool hovered: hover.containsMouse
        signal triggered()
        width: 31
        height: 29
        radius: 7
        color: active ? Theme.velmoraBlue : (hover.containsMouse ? Theme.chipBackground : "transparent")
        Behavior on color { ColorAnimation { duration: 140; easing.type: Easing.OutQuad } }
        Accessible.role: Accessible.Button
        Accessible.name: help
        Accessible.checkable: true
        Accessible.checked: active
        Accessible.onPressAction: button.triggered()
        Icon {
            anchors.centerIn: parent
            name: button.system
            size: 14
            color: button.active ? "white" : Theme.icon
        }
        // Pressing a button must not move the editor's selection beneath it.
        MouseArea {
            id: hover
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: button.triggered()
        }
    }
    component Divider: Item {
        width: 9
        height: 19
        Rectangle { x: 4; width: 1; height: parent.height; color: Theme.border }
    }

    Row {
        id: row
        x: 5
        y: 5
        spacing: 2
        ToolbarButton { objectName: "toolbarBold"; system: "bold"; help: qsTr("Bold  Ctrl+B"); active: bar.formats.bold; onTriggered: bar.inlineMarker("**") }
        ToolbarButton { objectName: "toolbarItalic"; system: "italic"; help: qsTr("Italic  Ctrl+I"); active: bar.formats.italic; onTriggered: bar.inlineMarker("*") }
        ToolbarButton { objectName: "toolbarStrikethrough"; system: "strikethrough"; help: qsTr("Strikethrough  Shift+Ctrl+X"); active: bar.formats.strikethrough; onTriggered: bar.inlineMarker("~~") }
        ToolbarButton { objectName: "toolbarCode"; system: "chevron.left.forwardslash.chevron.right"; help: qsTr("Code"); active: bar.formats.code; onTriggered: bar.inlineMarker("`") }
        Divider { anchors.verticalCenter: parent.verticalCenter }
        ToolbarButton { objectName: "toolbarHeading1"; system: "textformat.size.larger"; help: qsTr("Heading 1"); active: bar.formats.h1; onTriggered: bar.linePrefix("# ") }
        ToolbarButton { objectName: "toolbarHeading2"; system: "textformat.size"; help: qsTr("Heading 2"); active: bar.formats.h2; onTriggered: bar.linePrefix("## ") }
        ToolbarButton { objectName: "toolbarHeading3"; system: "textformat.size.smaller"; help: qsTr("Heading 3"); active: bar.formats.h3; onTriggered: bar.linePrefix("### ") }
        Divider { anchors.verticalCenter: parent.verticalCenter }
        ToolbarButton { objectName: "toolbarChecklist"; system: "checklist"; help: qsTr("Checklist"); active: bar.formats.checklist; onTriggered: bar.linePrefix("- [ ] ") }
        ToolbarButton { objectName: "toolbarBulleted"; system: "list.bullet"; help: qsTr("Bulleted list"); active: bar.formats.bulleted; onTriggered: bar.linePrefix("- ") }
        ToolbarButton { objectName: "toolbarNumbered"; system: "list.number"; help: qsTr("Numbered list"); active: bar.formats.numbered; onTriggered: bar.numberedList() }
        ToolbarButton { objectName: "toolbarQuote"; system: "text.quote"; help: qsTr("Quote"); active: bar.formats.quote; onTriggered: bar.linePrefix("> ") }
        Divider { anchors.verticalCenter: parent.verticalCenter }
        ToolbarButton { objectName: "toolbarLink"; system: "link"; help: qsTr("Link to a note"); active: false; onTriggered: bar.link() }
    }

    // The hovered button's tip: centred on it, kept within the toolbar's
    // width so no edge of the editor cuts it, on the side away from the
    // selected line.
    readonly property int hoveredIndex: {
        for (let i = 0; i < row.children.length; ++i)
            if (row.children[i].hovered === true)
                return i
        return -1
    }
    readonly property Item hoveredButton: hoveredIndex >= 0 ? row.children[hoveredIndex] : null
    readonly property string hoveredHelp: hoveredIndex >= 0 ? String(row.children[hoveredIndex].help) : ""
    Rectangle {
        id: tip
        objectName: "toolbarTip"
        visible: bar.hoveredButton !== null
        readonly property real buttonX: bar.hoveredButton ? row.x + bar.hoveredButton.x : 0
        readonly property real buttonWidth: bar.hoveredButton ? bar.hoveredButton.width : 0
        x: Math.max(0, Math.min(buttonX + (buttonWidth - width) / 2, bar.width - width))
        y: bar.tipsBelow ? bar.height + 6 : -height - 6
        z: 10
        width: tipLabel.implicitWidth + 12
        height: tipLabel.implicitHeight + 6
        radius: 4
        color: Theme.textPrimary
        Text {
            id: tipLabel
            objectName: "toolbarTipText"
            anchors.centerIn: parent
            text: bar.hoveredHelp
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: Theme.controlSurface
        }
    }
}
