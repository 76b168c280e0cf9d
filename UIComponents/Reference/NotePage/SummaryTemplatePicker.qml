import QtQuick
import Velmora.Design
import Velmora.Reference.Kit
import Velmora.Reference.NotePage

// The template pill on the ready note's tab bar and its menu below it. It
// only reports: `picked` with the chosen template (another one than shown).
Item {
    id: picker
    objectName: "summaryTemplatePicker"
    property int selected: 0
    signal picked(int summaryTemplate)
    readonly property var templates: NoteViewText.templates()
    readonly property var current: templates[Math.max(0, Math.min(selected, templates.length - 1))]
    readonly property alias menu: menu
    implicitWidth: face.implicitWidth + 24
    implicitHeight: face.implicitHeight + 12
    Accessible.role: Accessible.ComboBox
    Accessible.name: current.title

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: hover.hovered ? Theme.chipBackground : Theme.controlSurface
        border.width: 1
        border.color: Theme.border
        Behavior on color { ColorAnimation { duration: Theme.hoverAnimation.duration; easing.type: Easing.Bezier; easing.bezierCurve: Theme.hoverAnimation.bezierCurve } }
    }
    Row {
        id: face
        anchors.centerIn: parent
        spacing: 6
        Icon { anchors.verticalCenter: parent.verticalCenter; name: picker.current.symbol; size: 12; color: Theme.velmoraBlue }
        Text {
            objectName: "summaryTemplateTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: picker.current.title
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: Font.Medium
            color: Theme.textBody
        }
        Icon { anchors.verticalCenter: parent.verticalCenter; name: "chevron.down"; size: 10; color: Theme.textSecondary }
    }
    PointingHandHover { id: hover }
    TapHandler { onTapped: menu.opened ? menu.close() : menu.open() }

    ArrowPopover {
        id: menu
        objectName: "summaryTemplateMenu"
        anchorItem: picker
        arrowEdge: Qt.TopEdge
        Column {
            x: 6
            y: 6
            width: 228
            spacing: 2
            Repeater {
                model: picker.templates
                HoverMenuRow {
                    id: row
                    required property var modelData
                    objectName: "templateRow_" + modelData.title
                    width: parent.width
                    height: 34
                    onTriggered: {
                        menu.close() // qmllint disable unqualified
                        if (row.modelData.value !== picker.selected)
                            picker.picked(row.modelData.value)
                    }
                    Row {
                        x: 2
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 10
                        Item {
                            width: 18
                            height: 18
                            Icon {
                                anchors.centerIn: parent
                                name: row.modelData.symbol
                                size: 13
                                color: row.modelData.value === 0 ? Theme.velmoraBlue : Theme.textSecondary
                            }
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.modelData.title
                            textFormat: Text.PlainText
                            font.pixelSize: 14
                            color: Theme.textPrimary
                        }
                    }
                    Icon {
                        objectName: "templateCheck"
                        visible: row.modelData.value === picker.selected
                        anchors.right: parent.right
                        anchors.rightMargin: 2
                        anchors.verticalCenter: parent.verticalCenter
                        name: "checkmark"
                        size: 11
                        color: Theme.velmoraBlue
                    }
                }
            }
        }
    }
}
