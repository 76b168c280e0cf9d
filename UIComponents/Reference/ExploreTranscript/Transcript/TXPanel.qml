import QtQuick
import Velmora.Design
import Velmora.Reference.ExploreTranscript

// The rounded transcript panel most layouts sit on: its surface, the rows
// padded inside it and a 1-point border inside its edge.
Item {
    id: root
    property real topPadding: 20
    property real bottomPadding: 20
    property real leftPadding: 20
    property real rightPadding: 20
    property real spacing: 0
    default property alias rows: rowsColumn.data
    readonly property alias column: rowsColumn
    // Drawn over the rows, under the border.
    property alias overlay: overlayHolder.data

    width: parent ? parent.width : 0
    implicitHeight: rowsColumn.height + topPadding + bottomPadding
    height: implicitHeight

    ContinuousRectangle {
        anchors.fill: parent
        radius: 16
        color: TXSample.panelBackground(Theme.dark)
    }
    Column {
        id: rowsColumn
        x: root.leftPadding
        y: root.topPadding
        width: root.width - root.leftPadding - root.rightPadding
        spacing: root.spacing
    }
    Item {
        id: overlayHolder
        anchors.fill: parent
    }
    ContinuousRectangle {
        anchors.fill: parent
        radius: 16
        borderColor: Theme.cardBorder
        borderWidth: 1
    }
}
