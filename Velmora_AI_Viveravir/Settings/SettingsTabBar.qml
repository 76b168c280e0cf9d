pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.Settings

// A two-way pill tab bar over a Boolean: tab false, then tab true.
Rectangle {
    id: bar
    property string falseLabel: ""
    property string trueLabel: ""
    property bool value: false
    signal picked(bool value)
    implicitWidth: tabs.implicitWidth + 6
    implicitHeight: 30
    radius: height / 2
    color: Theme.tabTrack

    Row {
        id: tabs
        anchors.centerIn: parent
        spacing: 2
        Repeater {
            model: [false, true]
            delegate: Rectangle {
                id: tab
                required property bool modelData
                readonly property bool selected: bar.value === modelData
                objectName: "tab_" + (modelData ? "true" : "false")
                width: label.implicitWidth + 28
                height: 24
                radius: 12
                color: selected ? Theme.appBackground : "transparent"
                border.color: selected ? Theme.cardBorder : "transparent"
                Text {
                    id: label
                    anchors.centerIn: parent
                    text: tab.modelData ? bar.trueLabel : bar.falseLabel
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: Font.Medium
                    color: parent.selected ? Theme.textPrimary : Theme.textSecondary
                }
                PointingHandHover {}
                TapHandler { onTapped: bar.picked(tab.modelData) }
            }
        }
    }
}
