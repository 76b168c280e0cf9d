pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.Reference.ExplorationKit
import Velmora.Reference.ExploreTranscript

// Eleven treatments of the live transcript side by side, each over the same
// canned conversation; the first is the one that ships today.
Column {
    id: page
    objectName: "transcriptPanelExplorations"
    width: parent ? parent.width : 0
    spacing: 14

    component Card: ExplorationVariantCard {
        width: page.width
    }

    Card {
        number: 1
        title: qsTr("Chat bubbles — current")
        tag: qsTr("CURRENT")
        rationale: "Today's shipping transcript: speaker-attributed bubbles (you on the right, others on the left) with outer timestamps and a “<name>'s audio is speaking” Braille row that drops the recognised chunk in when the turn finishes. The baseline everything else varies from."
        TXPreviewStage { TXCurrentBubbles {} }
    }
    Card {
        number: 2
        title: qsTr("Threaded document")
        rationale: "Left-aligned, grouped per speaker under a thread rail."
        TXPreviewStage { TXThreaded {} }
    }
    Card {
        number: 3
        title: qsTr("Karaoke word-highlight")
        rationale: "Lyrics-style: spoken words turn dark, the current word lights up blue, upcoming words stay faint — the eye rides the spoken word."
        TXPreviewStage { TXKaraoke {} }
    }
    Card {
        number: 4
        title: qsTr("Timestamp rail")
        rationale: "A monospace time column on the left, text on the right, speaker name color-coded above each turn. The scannable, log-like classic."
        TXPreviewStage { TXTimestampRail {} }
    }
    Card {
        number: 5
        title: qsTr("Speaker pill + live equalizer")
        rationale: "Each turn led by a colored speaker pill; the live speaker shows a bouncing equalizer so you can see who's talking at a glance."
        TXPreviewStage { TXSpeakerPill {} }
    }
    Card {
        number: 6
        title: qsTr("Teleprompter focus")
        rationale: "Only the live sentence is large; history dims and floats up behind a top fade. Calmest, most ambient — great for a floating mini panel."
        TXPreviewStage { TXTeleprompter {} }
    }
    Card {
        number: 7
        title: qsTr("Avatar timeline")
        rationale: "Avatars sit as nodes on a connecting vertical line, text to the right; the live node pulses. Reads as a conversation thread."
        TXPreviewStage { TXAvatarTimeline {} }
    }
    Card {
        number: 8
        title: qsTr("Live caption HUD")
        rationale: "A dark caption bar floated over the call — speaker label + the sentence forming now in white, blue dot + Braille trailing. System-caption energy."
        TXPreviewStage { TXCaptionHUD {} }
    }
    Card {
        number: 9
        title: qsTr("Court-reporter script")
        rationale: "Monospace, line-numbered, ruled rows with a bold UPPERCASE speaker prefix and a blinking caret on the live line. The verbatim-script look."
        TXPreviewStage { TXScript {} }
    }
    Card {
        number: 10
        title: qsTr("Compact ledger")
        rationale: "Dense one-line-per-utterance rows — tiny avatar, speaker, truncated text, trailing time. The live row shimmers. Highest information density."
        TXPreviewStage { TXLedger {} }
    }
    Card {
        number: 11
        title: qsTr("Segmented cards")
        rationale: "Each utterance is its own soft card with a speaker chip, time, and hover actions; the live card gets an animated gradient glow border. Most structured / actionable."
        TXPreviewStage { TXSegmentedCards {} }
    }
}
