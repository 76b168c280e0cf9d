import QtQuick
import Velmora.NoteScreen
import Velmora.Design

// The bar above each phase's content: a leading view, the note tabs, the
// live waveform or a spacer, and a trailing view.
Item {
    id: bar
    // Tabs are plain numbers in NotePageModel.NoteTab's order (summary,
    // notes, transcript), so the bar also serves pages without that model.
    property var tabs: [0, 1, 2]
    property int active: 0
    // The live levels; absent (null) when no recording feeds the bar.
    property var levels: null
    property Component leading: null
    property Component trailing: null
    property bool waveformRipples: true
    // The page's shared step for the waveform's ripple, when it has one.
    property AnimationStep waveformStep: null
    // The tab indicator's motion (PillTabBar's indicatorDuration and indicatorCurve).
    property int indicatorDuration: 320
    property var indicatorCurve: []
    signal tabSelected(int tab)
    // By tab, in the enumeration's order.
    readonly property list<string> labels: [qsTr("Summary"), qsTr("Notes"), qsTr("Transcript")]
    readonly property list<string> icons: ["checklist", "pencil.line", "waveform"]

    implicitHeight: Math.max(tabBar.implicitHeight, leadingLoader.implicitHeight, trailingLoader.implicitHeight) + 22

    Row {
        id: row
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 28
        spacing: 10
        Loader {
            id: leadingLoader
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: bar.leading
            width: item ? (item as Item).implicitWidth : 0
        }
        PillTabBar {
            id: tabBar
            objectName: "noteTabBar"
            anchors.verticalCenter: parent.verticalCenter
            tabs: bar.tabs.map(t => ({ id: t, label: bar.labels[t], icon: bar.icons[t] }))
            selection: bar.active
            indicatorDuration: bar.indicatorDuration
            indicatorCurve: bar.indicatorCurve
            onSelected: id => bar.tabSelected(id)
        }
        Item {
            // The middle: waveform (with 16 after it) or a spacer of at least 8.
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(row.width - leadingLoader.width - tabBar.width - trailingLoader.width - 3 * row.spacing,
                            bar.levels !== null ? 0 : 8)
            height: 24
            // Made only while a recording feeds the bar: once it ends, the
            // bars and their step go with it. Not bound: the lint cannot
            // follow the bar's id into the component.
            // qmllint disable unqualified
            Loader {
                active: bar.levels !== null
                width: Math.max(parent.width - 16, 0)
                sourceComponent: NoteLiveWaveform {
                    objectName: "noteLiveWaveform"
                    levels: bar.levels !== null ? bar.levels : []
                    ripples: bar.waveformRipples
                    step: bar.waveformStep
                }
            }
            // qmllint enable unqualified
        }
        Loader {
            id: trailingLoader
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: bar.trailing
            width: item ? (item as Item).implicitWidth : 0
        }
    }
}
