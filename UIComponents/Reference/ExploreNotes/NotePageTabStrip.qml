import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.Reference.ExplorationKit

// The row that opens every note-card body: the tabs at their natural width,
// the middle view over all the width left (else a spacer of at least 8), the
// filter mark, the trailing control. `tabs` holds [title, symbol, selected].
RowLayout {
    id: strip
    property var tabs: []
    property Component middle: null
    property Component trailing: null
    Layout.fillWidth: true
    spacing: 10

    Row {
        objectName: "tabs"
        spacing: 4
        Repeater {
            model: strip.tabs
            NotePageTab {
                required property var modelData
                title: modelData[0]
                symbol: modelData[1]
                selected: modelData[2]
            }
        }
    }
    Loader {
        objectName: "tabStripMiddle"
        Layout.fillWidth: true
        Layout.minimumWidth: strip.middle ? 0 : 8
        sourceComponent: strip.middle
    }
    NotePageSymbol {
        objectName: "filterMark"
        name: "slider.horizontal.3"
        size: 14
        color: Theme.token("textSecondary", false)
    }
    Loader {
        objectName: "tabStripTrailing"
        sourceComponent: strip.trailing
    }
}
