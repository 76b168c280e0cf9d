import QtQuick
import Velmora
import Velmora.Design

// A stopped recording while its transcript and summary are made; also a
// saved note whose summary is being made again.
Column {
    id: body
    objectName: "processingPhaseBody"
    required property NotePageModel model
    spacing: 20

    NoteTitleLine {
        width: body.width
        model: body.model
        editable: false
    }
    NoteBox {
        width: body.width
        Item {
            width: parent.width
            height: steps.implicitHeight + 48
            NoteProcessingSteps {
                id: steps
                x: 24
                y: 24
                width: parent.width - 48
                transcribeDone: body.model.transcribeDone
            }
        }
    }
}
