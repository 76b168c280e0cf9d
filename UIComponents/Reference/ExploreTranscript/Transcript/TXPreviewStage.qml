import QtQuick
import Velmora.Design
import Velmora.Reference.ExploreTranscript

// The stage a transcript layout is previewed on: the backdrop colour, the
// layout padded by 20, a 1-point border inside the rounded edge.
Item {
    id: stage
    default property alias layout: holder.data
    width: parent ? parent.width : 0
    height: holder.height + 40

    ContinuousRectangle {
        anchors.fill: parent
        radius: 12
        color: TXSample.previewBackground(Theme.dark)
    }
    Item {
        id: holder
        objectName: "txStageLayout"
        x: 20
        y: 20
        width: stage.width - 40
        height: childrenRect.height
    }
    ContinuousRectangle {
        anchors.fill: parent
        radius: 12
        borderColor: Theme.cardBorder
        borderWidth: 1
    }
}
