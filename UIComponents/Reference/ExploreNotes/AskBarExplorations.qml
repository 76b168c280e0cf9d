import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Velmora.Design
import Velmora.Reference.ExplorationKit
import Velmora.Reference.Kit

// Fifteen treatments of the ask bar at rest, each pinned to the bottom of a
// small note; the last five keep one pill and vary its border.
Column {
    id: root
    objectName: "askBarExplorations"
    spacing: 14

    // A mock note, 188 high and white in either appearance, with the variant
    // 14 above its bottom edge.
    component NoteCanvas: Item {
        id: canvas
        default property alias variant: variantLayer.data
        width: parent ? parent.width : 0
        height: 188
        clip: true
        ContinuousRectangle { anchors.fill: parent; radius: 12; color: "white" }
        Column {
            objectName: "noteSkeleton"
            x: 16
            y: 16
            width: canvas.width - 32
            spacing: 7
            Repeater {
                model: [{ h: 9, w: 0.42, a: 0.5 }, { h: 7, w: 0.92, a: 0.22 }, { h: 7, w: 0.80, a: 0.22 }, { h: 7, w: 0.86, a: 0.22 }]
                ContinuousRectangle {
                    required property var modelData
                    width: parent.width * modelData.w
                    height: modelData.h
                    capsule: true
                    color: Qt.rgba(Theme.textMuted.r, Theme.textMuted.g, Theme.textMuted.b, modelData.a)
                }
            }
        }
        Item {
            id: variantLayer
            objectName: "variantLayer"
            x: 16
            width: canvas.width - 32
            height: childrenRect.height
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 14
        }
        ContinuousRectangle { anchors.fill: parent; radius: 12; borderColor: Theme.cardBorder; borderWidth: 1 }
    }
    component Placeholder: Text {
        textFormat: Text.PlainText
        font.pixelSize: 15
        color: Theme.textMuted
    }
    component Glyph: Icon {
        property int weight: Font.Normal
        lineWidth: ExplorationGallery.symbolStroke(weight)
    }
    // A symbol centred in a 28-square frame.
    component Tool: Item {
        property alias name: toolIcon.name
        implicitWidth: 28
        implicitHeight: 28
        Glyph { id: toolIcon; anchors.centerIn: parent; size: 15; color: Theme.textSecondary }
    }
    component Spacer: Item {
        Layout.fillWidth: true
    }
    component Chip: Item {
        id: chip
        property alias text: chipLabel.text
        property alias symbol: chipLabel.symbol
        property alias spacing: chipLabel.spacing
        property alias iconSize: chipLabel.iconSize
        property alias textSize: chipLabel.textSize
        property alias iconWeight: chipLabel.iconWeight
        property real padX: 12
        property bool outlined: false
        implicitWidth: chipLabel.width + 2 * padX
        implicitHeight: 30
        ContinuousRectangle {
            anchors.fill: parent
            capsule: true
            color: Theme.chipBackground
            borderColor: Theme.border
            borderWidth: chip.outlined ? 1 : 0
        }
        ExplorationIconLabel { id: chipLabel; anchors.centerIn: parent; iconWeight: Font.Medium }
    }
    component MinimalCapsule: AskBarPill {
        width: parent ? parent.width : 0
        RowLayout {
            anchors.fill: parent
            spacing: 10
            Placeholder { text: qsTr("Ask anything") }
            Spacer { Layout.minimumWidth: 8 }
            AskBarCircleButton {}
        }
    }
    // The taller bars: padding 16 by 12, radius 20, optionally a fixed height.
    component Card: Item {
        id: card
        property real fixedHeight: 0
        default property alias content: cardHolder.data
        width: parent ? parent.width : 0
        height: fixedHeight > 0 ? fixedHeight : cardHolder.childrenRect.height + 24
        ShadowLayer { source: cardSurface; color: Qt.rgba(0, 0, 0, 0.08); blur: 16; offsetY: 4 }
        ContinuousRectangle {
            id: cardSurface
            anchors.fill: parent
            radius: 20
            color: Theme.controlSurface
            borderColor: Theme.border
            borderWidth: 1
        }
        Item { id: cardHolder; x: 16; y: 12; width: card.width - 32; height: card.height - 24 }
    }
    component Variant: ExplorationVariantCard {
        width: parent ? parent.width : 0
    }

    Variant {
        number: 1
        title: qsTr("Pill — current")
        tag: qsTr("CURRENT")
        rationale: "Today's bar: rounded pill with an Auto mode picker, attach, and a mic that swaps to a send button once you type. The baseline everything else varies from."
        NoteCanvas {
            AskBarPill {
                objectName: "pillCurrent"
                width: parent.width
                RowLayout {
                    anchors.fill: parent
                    spacing: 10
                    Placeholder { text: qsTr("Ask anything") }
                    Spacer { Layout.minimumWidth: 8 }
                    AskBarModeMenu { mode: "Auto" }
                    Tool { name: "paperclip" }
                    AskBarCircleButton { symbol: "mic"; filled: false }
                }
            }
        }
    }
    Variant {
        number: 2
        title: qsTr("Minimal capsule")
        rationale: "Strips it to placeholder + send. Quietest possible resting state — best when the bar shouldn't compete with note content."
        NoteCanvas { MinimalCapsule { objectName: "minimalCapsule" } }
    }
    Variant {
        number: 3
        title: qsTr("Leading AI glyph")
        rationale: "A sparkle inside the pill, at its left, says this is AI before the placeholder is even read."
        NoteCanvas {
            AskBarPill {
                width: parent.width
                AskBarGlyphRow { placeholder: qsTr("Ask about this note") }
            }
        }
    }
    Variant {
        number: 4
        title: qsTr("Suggestion chips above")
        rationale: "Tappable starter prompts float just above the input — solves the blank-bar problem for first-time use."
        NoteCanvas {
            Column {
                width: parent.width
                spacing: 10
                Row {
                    objectName: "suggestionChips"
                    spacing: 8
                    Chip { outlined: true; spacing: 6; iconSize: 12; textSize: 13; text: "Summarize"; symbol: "text.alignleft" }
                    Chip { outlined: true; spacing: 6; iconSize: 12; textSize: 13; text: "Action items"; symbol: "checklist" }
                    Chip { outlined: true; spacing: 6; iconSize: 12; textSize: 13; text: "Draft recap"; symbol: "doc.text" }
                }
                MinimalCapsule {}
            }
        }
    }
    Variant {
        number: 5
        title: qsTr("Context chip")
        rationale: "A dismissible chip shows what the AI is scoped to (\"Asking about this note\") and makes that scope explicit."
        NoteCanvas {
            Column {
                width: parent.width
                spacing: 8
                Item {
                    objectName: "contextChip"
                    width: contextLabel.width + 20
                    height: contextLabel.height + 12
                    ContinuousRectangle { anchors.fill: parent; capsule: true; color: Theme.chipBackground; borderColor: Theme.border; borderWidth: 1 }
                    Row {
                        id: contextLabel
                        anchors.centerIn: parent
                        spacing: 6
                        Glyph { anchors.verticalCenter: parent.verticalCenter; name: "doc.text"; size: 11; weight: Font.Medium; color: Theme.textSecondary }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            textFormat: Text.PlainText
                            text: qsTr("Asking about: Q3 Strategy Review")
                            font.pixelSize: 12
                            font.weight: Font.Medium
                            color: Theme.textSecondary
                        }
                        Glyph { anchors.verticalCenter: parent.verticalCenter; name: "xmark"; size: 9; weight: Font.Bold; color: Theme.textSecondary }
                    }
                }
                MinimalCapsule {}
            }
        }
    }
    Variant {
        number: 6
        title: qsTr("Inline action toolbar")
        rationale: "A row of mode actions (Ask, Search, Summarize) tucked under the field. The most capable-looking variant, with the heaviest resting weight."
        NoteCanvas {
            Card {
                objectName: "inlineActionToolbar"
                Column {
                    width: parent.width
                    spacing: 12
                    Placeholder { text: qsTr("Ask anything") }
                    RowLayout {
                        width: parent.width
                        spacing: 8
                        Chip { padX: 10; implicitHeight: 28; spacing: 5; iconSize: 11; textSize: 12; text: "Ask"; symbol: "sparkles" }
                        Chip { padX: 10; implicitHeight: 28; spacing: 5; iconSize: 11; textSize: 12; text: "Search"; symbol: "magnifyingglass" }
                        Chip { padX: 10; implicitHeight: 28; spacing: 5; iconSize: 11; textSize: 12; text: "Summarize"; symbol: "text.alignleft" }
                        Spacer {}
                        AskBarCircleButton {}
                    }
                }
            }
        }
    }
    Variant {
        number: 7
        title: qsTr("Tools + Sources card")
        rationale: "A lightning-bolt lead, a \"+ Sources\" affordance and a Default mode selector. Good when notes can be cited as context."
        NoteCanvas {
            AskBarPill {
                objectName: "toolsSourcesBar"
                width: parent.width
                RowLayout {
                    anchors.fill: parent
                    spacing: 10
                    Glyph { name: "bolt.fill"; size: 12; color: Theme.velmoraBlue }
                    Placeholder { text: qsTr("What would you like to do?") }
                    Spacer { Layout.minimumWidth: 8 }
                    Chip { padX: 9; implicitHeight: 26; spacing: 4; iconSize: 10; textSize: 12; iconWeight: Font.DemiBold; text: "Sources"; symbol: "plus" }
                    AskBarModeMenu { mode: "Default" }
                    AskBarCircleButton {}
                }
            }
        }
    }
    Variant {
        number: 8
        title: qsTr("Two-line composer")
        rationale: "Taller card — placeholder on its own line, a tool row beneath. Reads as a real composer, signals longer prompts are welcome."
        NoteCanvas {
            Card {
                objectName: "twoLineComposer"
                fixedHeight: 92
                Placeholder { text: qsTr("Ask anything about this note…") }
                RowLayout {
                    width: parent.width
                    anchors.bottom: parent.bottom
                    spacing: 10
                    Tool { name: "paperclip" }
                    Tool { name: "at" }
                    Spacer {}
                    AskBarModeMenu { mode: "Auto" }
                    AskBarCircleButton {}
                }
            }
        }
    }
    Variant {
        number: 9
        title: qsTr("Accent glow ring")
        rationale: "Same pill with a soft Velmora-blue gradient ring + glow. More premium / prominent without changing the layout."
        NoteCanvas {
            AskBarPill {
                id: accentBar
                objectName: "accentGlowBar"
                width: parent.width
                borderWidth: 1.5
                borderGradient: LinearGradient {
                    x1: 0; y1: 0; x2: accentBar.width; y2: 0
                    GradientStop { position: 0; color: Theme.velmoraBlue }
                    GradientStop { position: 1; color: Qt.rgba(Theme.velmoraBlue.r, Theme.velmoraBlue.g, Theme.velmoraBlue.b, 0.3) }
                }
                shadowColor: Qt.rgba(Theme.velmoraBlue.r, Theme.velmoraBlue.g, Theme.velmoraBlue.b, 0.28)
                shadowBlur: 14
                shadowY: 3
                AskBarGlyphRow {}
            }
        }
    }
    Variant {
        number: 10
        title: qsTr("Compact FAB")
        rationale: "Collapses to a small \"Ask AI\" pill button in the corner that would expand into the full bar on tap. Lowest footprint over the note."
        NoteCanvas {
            Item {
                width: parent.width
                height: 44
                Item {
                    id: fab
                    objectName: "compactFAB"
                    anchors.right: parent.right
                    width: fabLabel.width + 32
                    height: 44
                    ShadowLayer {
                        source: fabShape
                        color: Qt.rgba(Theme.velmoraBlue.r, Theme.velmoraBlue.g, Theme.velmoraBlue.b, 0.35)
                        blur: 12
                        offsetY: 4
                    }
                    ContinuousRectangle { id: fabShape; anchors.fill: parent; capsule: true; color: Theme.velmoraBlue }
                    Row {
                        id: fabLabel
                        anchors.centerIn: parent
                        spacing: 7
                        Glyph { anchors.verticalCenter: parent.verticalCenter; name: "sparkles"; size: 13; weight: Font.DemiBold; color: "white" }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            textFormat: Text.PlainText
                            text: qsTr("Ask AI")
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                            color: "white"
                        }
                    }
                }
            }
        }
    }

    ExplorationCaption { text: qsTr("Border treatments") }

    Variant {
        number: 11
        title: qsTr("Gradient border")
        rationale: "A multi-stop blue, violet and teal stroke around the pill. Static, yet the spectrum signals AI at a glance."
        NoteCanvas {
            AskBarPill {
                id: gradientBar
                objectName: "gradientBorderBar"
                width: parent.width
                borderWidth: 1.6
                borderGradient: LinearGradient {
                    x1: 0; y1: 0; x2: gradientBar.width; y2: 0
                    GradientStop { position: 0; color: FolderTileStyle.color("6C8EF5") }
                    GradientStop { position: 0.5; color: FolderTileStyle.color("A78BFA") }
                    GradientStop { position: 1; color: FolderTileStyle.color("5BC0A8") }
                }
                AskBarGlyphRow {}
            }
        }
    }
    Variant {
        number: 12
        title: qsTr("Shimmering border")
        rationale: "A highlight sweeps continuously around the border — a living \"AI is ready\" cue. Subtle enough to sit over a note without nagging."
        NoteCanvas { ShimmerBorderBar { width: parent.width } }
    }
    Variant {
        number: 13
        title: qsTr("Rotating conic glow")
        rationale: "An angular gradient ring slowly rotates, with a soft outer glow. The most alive / premium treatment — good for a hero placement."
        NoteCanvas { ConicGlowBar { width: parent.width } }
    }
    Variant {
        number: 14
        title: qsTr("Dashed accent border")
        rationale: "A dashed blue stroke reads as a distinct \"composer\" affordance — lighter and more sketch-like than a solid ring."
        NoteCanvas {
            AskBarPill {
                objectName: "dashedBorderBar"
                width: parent.width
                dashColor: Qt.rgba(Theme.velmoraBlue.r, Theme.velmoraBlue.g, Theme.velmoraBlue.b, 0.7)
                AskBarGlyphRow {}
            }
        }
    }
    Variant {
        number: 15
        title: qsTr("Inset double ring")
        rationale: "A hairline outer border plus an inset tinted ring — adds depth and a focus-state look without color overload."
        NoteCanvas {
            AskBarPill {
                objectName: "insetRingBar"
                width: parent.width
                innerRingColor: Qt.rgba(Theme.velmoraBlue.r, Theme.velmoraBlue.g, Theme.velmoraBlue.b, 0.35)
                AskBarGlyphRow {}
            }
        }
    }
}
