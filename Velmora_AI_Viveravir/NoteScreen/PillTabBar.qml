pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design

// Capsule tabs: free-standing pills, or pills on a track. The selection
// lives with the caller; a click reports the tab's identifier.
Item {
    id: bar
    // Each tab: { id, label, icon } (icon may be empty).
    property var tabs: []
    property var selection
    property bool showsTrack: false
    // How the indicator moves to the new tab: over `indicatorDuration` ms
    // (0 jumps), eased out unless `indicatorCurve` gives an Easing.Bezier curve.
    property int indicatorDuration: 320
    property var indicatorCurve: []
    signal selected(var id)

    implicitWidth: row.implicitWidth + (showsTrack ? 6 : 0)
    implicitHeight: row.implicitHeight + (showsTrack ? 6 : 0)

    Rectangle {
        anchors.fill: parent
        visible: bar.showsTrack
        radius: height / 2
        color: Theme.tabTrack
    }
    // The sliding indicator behind the active pill.
    Rectangle {
        id: indicator
        readonly property Item target: {
            for (let i = 0; i < repeater.count; ++i) {
                const it = repeater.itemAt(i)
                if (it && it.active)
                    return it
            }
            return null
        }
        visible: target !== null
        x: target ? target.x + row.x : 0
        y: target ? target.y + row.y : 0
        width: target ? target.width : 0
        height: target ? target.height : 0
        radius: height / 2
        color: Theme.controlSurface
        border.width: bar.showsTrack ? 0 : 1
        border.color: Theme.border
        Behavior on x {
            NumberAnimation {
                duration: bar.indicatorDuration
                easing.type: bar.indicatorCurve.length > 0 ? Easing.Bezier : Easing.OutCubic
                easing.bezierCurve: bar.indicatorCurve
            }
        }
        Behavior on width {
            NumberAnimation {
                duration: bar.indicatorDuration
                easing.type: bar.indicatorCurve.length > 0 ? Easing.Bezier : Easing.OutCubic
                easing.bezierCurve: bar.indicatorCurve
            }
        }
    }
    Row {
        id: row
        x: bar.showsTrack ? 3 : 0
        y: bar.showsTrack ? 3 : 0
        spacing: bar.showsTrack ? 0 : 4
        Repeater {
            id: repeater
            model: bar.tabs
            delegate: Item {
                id: pill
                required property var modelData
                readonly property bool active: bar.selection === modelData.id
                objectName: "pillTab_" + modelData.label
                implicitWidth: content.implicitWidth + 24
                implicitHeight: content.implicitHeight + 12
                Accessible.role: Accessible.PageTab
                Accessible.name: pill.modelData.label
                Accessible.selected: pill.active
                Accessible.onPressAction: bar.selected(pill.modelData.id)
                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    visible: !pill.active && hover.hovered
                    color: bar.showsTrack ? Qt.rgba(Theme.controlSurface.r, Theme.controlSurface.g, Theme.controlSurface.b, 0.45)
                                          : Qt.rgba(Theme.chipBackground.r, Theme.chipBackground.g, Theme.chipBackground.b, 0.5)
                }
                Row {
                    id: content
                    anchors.centerIn: parent
                    spacing: 6
                    Icon {
                        visible: pill.modelData.icon !== "" && pill.modelData.icon !== "waveform"
                        anchors.verticalCenter: parent.verticalCenter
                        name: pill.modelData.icon
                        size: 12
                        color: label.color
                    }
                    // At 12 points the line icon's thin strokes blur into one
                    // grey patch; whole-pixel bars read as a waveform.
                    Row {
                        objectName: "waveformGlyph"
                        visible: pill.modelData.icon === "waveform"
                        anchors.verticalCenter: parent.verticalCenter
                        height: 12
                        spacing: 1
                        Repeater {
                            model: [6, 12, 8, 10]
                            Rectangle {
                                required property int modelData
                                // Not anchored: while the tab list changes, a
                                // bar being let go has no parent.
                                y: (12 - height) / 2
                                width: 2
                                height: modelData
                                radius: 1
                                color: label.color
                            }
                        }
                    }
                    Text {
                        id: label
                        anchors.verticalCenter: parent.verticalCenter
                        text: pill.modelData.label
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        font.weight: Font.Medium
                        color: pill.active ? Theme.textPrimary : Theme.textBody
                    }
                }
                PointingHandHover { id: hover }
                TapHandler { onTapped: bar.selected(pill.modelData.id) }
            }
        }
    }
}
