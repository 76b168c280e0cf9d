import QtQuick
import Velmora.NoteScreen
import Velmora.Reference

// One of the alternative transcript layouts, by "dev.transcriptStyle"
// number: the threaded document, the karaoke highlight or the timestamp
// rail; every other number draws the threaded document.
Loader {
    id: content
    objectName: "transcriptStyledContent"
    property TranscriptRowsModel entries
    // The speaker talking now, or none: { name, isMe }.
    property var live: null
    property int style: 2
    readonly property int layout: TranscriptTurns.layoutFor(style)
    sourceComponent: layout === TranscriptTurns.Layout.karaoke ? karaoke
                     : layout === TranscriptTurns.Layout.timestampRail ? rail : threaded

    Component {
        id: threaded
        TXThreadedLive { entries: content.entries; live: content.live }
    }
    Component {
        id: karaoke
        TXKaraokeLive { entries: content.entries; live: content.live }
    }
    Component {
        id: rail
        TXTimestampRailLive { entries: content.entries; live: content.live }
    }
}
