import QtQuick
import Velmora.Design
import Velmora.Reference.ExplorationKit
import Velmora.Reference.ExploreNotes

// Fifteen ideas for the icon at the start of a note row: each in a sample
// row, then once for every sample input so the spread of colours shows.
Column {
    id: root
    objectName: "noteIconExplorations"
    spacing: 14

    // The sample row with one idea's icon; the texts are the same on every card.
    component InContextRow: Item {
        id: contextRow
        property int idea
        property string sample
        width: parent ? parent.width : 0
        height: Math.max(icon.height, texts.height) + 20
        ContinuousRectangle {
            anchors.fill: parent
            radius: 10
            color: "white"
            borderColor: Theme.cardBorder
            borderWidth: 1
        }
        NoteIdeaIcon {
            id: icon
            objectName: "contextIcon"
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            idea: contextRow.idea
            input: contextRow.sample
        }
        Column {
            id: texts
            x: icon.x + icon.width + 12
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(Math.max(rowTitle.implicitWidth, rowPeople.implicitWidth), contextRow.width - x - 12 - 12 - time.width)
            spacing: 2
            Text {
                id: rowTitle
                width: parent.width
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: qsTr("Q3 Strategy Review")
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
            Text {
                id: rowPeople
                width: parent.width
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: qsTr("%1, %2 & 2 others").arg(NoteIconStyle.sampleNames[0]).arg(NoteIconStyle.sampleNames[1])
                font.pixelSize: 13
                color: Theme.textMuted
            }
        }
        Text {
            id: time
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: qsTr("4:46 PM")
            font.pixelSize: 12
            color: Theme.textMuted
        }
    }
    component IdeaCard: ExplorationVariantCard {
        id: ideaCard
        property string sample
        property int items: NoteIconStyle.Samples.names
        width: parent ? parent.width : 0
        InContextRow { idea: ideaCard.number; sample: ideaCard.sample }
        Row {
            objectName: "variationStrip"
            topPadding: 2
            spacing: 12
            Repeater {
                model: NoteIconStyle.samples(ideaCard.items)
                NoteIdeaIcon {
                    required property string modelData
                    anchors.verticalCenter: parent.verticalCenter
                    idea: ideaCard.number // qmllint disable unqualified
                    input: modelData
                }
            }
        }
    }

    ExplorationCaption { text: qsTr("Participant-based") }
    IdeaCard {
        number: 1
        title: qsTr("Initial circle — color by name")
        tag: "RECOMMENDED"
        rationale: "Most useful: identifies who's in the note at a glance. Color is hashed from the name, so the list gets natural variety without manual tagging."
        sample: NoteIconStyle.sampleNames[0]
        items: NoteIconStyle.Samples.names
    }
    IdeaCard {
        number: 2
        title: qsTr("Initial rounded-square")
        rationale: "Same identity cue, squared to rhyme with the app + folder icons."
        sample: NoteIconStyle.sampleNames[0]
        items: NoteIconStyle.Samples.names
    }
    IdeaCard {
        number: 3
        title: qsTr("Soft-tint circle")
        rationale: "Pastel background with a colored letter — calmer/less saturated for long lists."
        sample: NoteIconStyle.sampleNames[0]
        items: NoteIconStyle.Samples.names
    }
    IdeaCard {
        number: 4
        title: qsTr("Gradient circle")
        rationale: "Two-tone gradient by name — more premium feel, still identity-based."
        sample: NoteIconStyle.sampleNames[0]
        items: NoteIconStyle.Samples.names
    }
    IdeaCard {
        number: 5
        title: qsTr("Outlined ring")
        rationale: "Transparent fill, colored ring + letter — lightest visual weight, recedes nicely."
        sample: NoteIconStyle.sampleNames[0]
        items: NoteIconStyle.Samples.names
    }
    IdeaCard {
        number: 6
        title: qsTr("Two-letter monogram")
        rationale: "First two letters — fewer collisions when many participants share an initial."
        sample: NoteIconStyle.sampleNames[0]
        items: NoteIconStyle.Samples.names
    }
    IdeaCard {
        number: 7
        title: qsTr("Avatar group")
        rationale: "Overlapping initials of the first few participants — signals it's a group meeting and roughly how many."
        sample: NoteIconStyle.sampleNames[0]
        items: NoteIconStyle.Samples.names
    }
    IdeaCard {
        number: 8
        title: qsTr("Initial + source badge")
        rationale: "Participant initial with a small mic/video badge — adds the capture source."
        sample: NoteIconStyle.sampleNames[0]
        items: NoteIconStyle.Samples.names
    }
    IdeaCard {
        number: 9
        title: qsTr("Folder-colored monogram")
        rationale: "Initial tinted with the note's folder color — ties each row visually to its folder."
        sample: NoteIconStyle.sampleNames[0]
        items: NoteIconStyle.Samples.names
    }
    IdeaCard {
        number: 10
        title: qsTr("Calendar day tile")
        rationale: "Day number instead of a person — best if users scan primarily by date rather than people."
        sample: NoteIconStyle.sampleNames[0]
        items: NoteIconStyle.Samples.names
    }
    ExplorationCaption { text: qsTr("Other directions") }
    IdeaCard {
        number: 11
        title: qsTr("Title initial — color by title")
        rationale: "First letter of the note title (e.g. \"Q\"), colored from the title. Works even for solo notes with no participants."
        sample: qsTr("Q3 Strategy Review")
        items: NoteIconStyle.Samples.titles
    }
    IdeaCard {
        number: 12
        title: qsTr("Folder icon")
        tag: "RECOMMENDED"
        rationale: "Show the note's folder icon (color + symbol/emoji). Strong grouping cue; falls back to a doc glyph when the note has no folder."
        sample: "Design"
        items: NoteIconStyle.Samples.folders
    }
    IdeaCard {
        number: 13
        title: qsTr("Title monogram (2 words)")
        rationale: "Initials of the first two title words (e.g. \"QS\") — more distinct than a single letter."
        sample: qsTr("Q3 Strategy Review")
        items: NoteIconStyle.Samples.titles
    }
    IdeaCard {
        number: 14
        title: qsTr("Auto emoji from title")
        rationale: "Pick an emoji from keywords in the title (📊 strategy, 🎨 design, 🚀 launch…). Playful and scannable; needs a keyword map + sensible default."
        sample: qsTr("Q3 Strategy Review")
        items: NoteIconStyle.Samples.titles
    }
    IdeaCard {
        number: 15
        title: qsTr("Source / type glyph")
        rationale: "A glyph for how the note was captured (mic / video / doc), tinted by folder. Useful once there are multiple capture sources."
        sample: "Design"
        items: NoteIconStyle.Samples.folders
    }
}
