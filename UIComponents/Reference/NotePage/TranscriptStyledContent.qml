import QtQuick
import Velmora.NoteScreen
import Velmora.Reference.NotePage

// One of the alternative transcript layouts, by "dev.transcriptStyle"
// number (2 to 11); every other number draws the threaded document.
Loader {
    id: content
    objectName: "transcriptStyledContent"
    property TranscriptRowsModel entries
    // The speaker talking now, or none: { name, isMe }.
    property var live: null
    property int style: 2
    readonly property int layout: TranscriptTurns.layoutFor(style)
    sourceComponent: {
        switch (layout) {
        case TranscriptTurns.Layout.karaoke: return karaoke
        case TranscriptTurns.Layout.timestampRail: return rail
        case TranscriptTurns.Layout.speakerPill: return speakerPill
        case TranscriptTurns.Layout.teleprompter: return teleprompter
        case TranscriptTurns.Layout.avatarTimeline: return avatarTimeline
        case TranscriptTurns.Layout.captionHUD: return captionHUD
        case TranscriptTurns.Layout.script: return script
        case TranscriptTurns.Layout.ledger: return ledger
        case TranscriptTurns.Layout.segmentedCards: return segmentedCards
        default: return threaded
        }
    }

    Component {
        id: threaded
        TXThreadedLive { entries: content.entries; live: content.live } // qmllint disable unqualified
    }
    Component {
        id: karaoke
        TXKaraokeLive { entries: content.entries; live: content.live } // qmllint disable unqualified
    }
    Component {
        id: rail
        TXTimestampRailLive { entries: content.entries; live: content.live } // qmllint disable unqualified
    }
    Component {
        id: speakerPill
        TXSpeakerPillLive { entries: content.entries; live: content.live } // qmllint disable unqualified
    }
    Component {
        id: teleprompter
        TXTeleprompterLive { entries: content.entries; live: content.live } // qmllint disable unqualified
    }
    Component {
        id: avatarTimeline
        TXAvatarTimelineLive { entries: content.entries; live: content.live } // qmllint disable unqualified
    }
    Component {
        id: captionHUD
        TXCaptionHUDLive { entries: content.entries; live: content.live } // qmllint disable unqualified
    }
    Component {
        id: script
        TXScriptLive { entries: content.entries; live: content.live } // qmllint disable unqualified
    }
    Component {
        id: ledger
        TXLedgerLive { entries: content.entries; live: content.live } // qmllint disable unqualified
    }
    Component {
        id: segmentedCards
        TXSegmentedCardsLive { entries: content.entries; live: content.live } // qmllint disable unqualified
    }
}
