import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Velmora.Design
import Velmora.Reference.ExplorationKit
import Velmora.Reference.Kit

// One note card walked through a recording, Idle to Ready: eight still
// states, each a titled block with the card centred on a grey stage.
Column {
    id: root
    objectName: "notionNotePageExplorations"
    spacing: 14

    // The card and its panel are white in both appearances; their texts and
    // lines keep their light values (Theme.token(…, false)) so that they stay
    // readable there.
    readonly property var standardTabs: [["Summary", "checklist", true], ["Notes", "pencil.line", false], ["Transcript", "waveform", false]]
    readonly property var notesTabs: [["Notes", "pencil.line", true], ["Transcript", "waveform", false]]
    readonly property var transcriptTabs: [["Notes", "pencil.line", false], ["Transcript", "waveform", true]]
    readonly property string placeholder: "Velmora AI will summarize the notes and transcript"

    component Label: Text {
        textFormat: Text.PlainText
        font.pixelSize: 13
    }
    component StartFooter: RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 12
        spacing: 10
        Label { text: "Instructions:"; color: Theme.token("textMuted", false) }
        NotePagePresetPill {}
        NotePageRule { vertical: true }
        Label {
            objectName: "consentNote"
            Layout.fillWidth: true
            text: "By starting, you confirm everyone being transcribed has given consent."
            font.pixelSize: 12
            color: Theme.token("textMuted", false)
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
    component UpgradeRow: RowLayout {
        Layout.fillWidth: true
        spacing: 8
        NotePageSymbol { name: "arrow.up.circle.fill"; size: 14; color: Theme.token("textPrimary", false) }
        Label { text: "Upgrade to Business"; font.weight: Font.Medium; color: Theme.token("textPrimary", false) }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
        NotePageSymbol { name: "xmark"; size: 11; weight: Font.DemiBold; color: Theme.token("textMuted", false) }
    }
    component Placeholder: Text {
        Layout.fillWidth: true
        textFormat: Text.PlainText
        font.pixelSize: 16
        color: Theme.token("textPlaceholder", false)
    }
    component SpeakerRow: Row {
        spacing: 8
        Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 14; height: 14; radius: 7; color: "transparent"; border.width: 2; border.color: Theme.token("textMuted", false) }
        //: The sample speaker's transcript label
        Label { anchors.verticalCenter: parent.verticalCenter; text: qsTr("%1's audio").arg(NotePageGallery.sampleSpeaker); font.weight: Font.Medium; color: Theme.token("textSecondary", false) }
    }
    component PresetRow: RowLayout {
        id: preset
        property string symbol
        property bool accent
        property string title
        property string badge
        property bool checked
        Layout.fillWidth: true
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        Layout.topMargin: 8
        Layout.bottomMargin: 8
        spacing: 10
        Item {
            implicitWidth: 18
            implicitHeight: 16
            NotePageSymbol { anchors.centerIn: parent; name: preset.symbol; size: 13; color: preset.accent ? Theme.velmoraBlue : Theme.token("textSecondary", false) }
        }
        Text { objectName: "presetTitle"; textFormat: Text.PlainText; text: preset.title; font.pixelSize: 14; color: preset.accent ? Theme.velmoraBlue : Theme.token("textPrimary", false) }
        Item {
            visible: preset.badge !== ""
            implicitWidth: badgeText.implicitWidth + 12
            implicitHeight: badgeText.implicitHeight + 2
            ContinuousRectangle { anchors.fill: parent; capsule: true; color: Theme.token("chipBackground", false) }
            Text { id: badgeText; anchors.centerIn: parent; textFormat: Text.PlainText; text: preset.badge; font.pixelSize: 11; font.weight: Font.Medium; color: Theme.token("textMuted", false) }
        }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 12 }
        NotePageSymbol { visible: preset.checked; name: "checkmark"; size: 11; weight: Font.DemiBold; color: Theme.token("textSecondary", false) }
    }
    // The white card: the day mark, the title with "  @Today", a rule, the body.
    component NotePageCard: Item {
        id: card
        property string title: "Meeting"
        default property alias body: bodyStack.data
        objectName: "noteCard"
        width: 560
        height: content.implicitHeight
        ShadowLayer { source: sheet; color: Qt.rgba(0, 0, 0, 0.08); blur: 18; offsetY: 6 }
        ContinuousRectangle { id: sheet; anchors.fill: parent; radius: 16; color: "white"; borderColor: Theme.token("cardBorder", false); borderWidth: 1 }
        ColumnLayout {
            id: content
            width: parent.width
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 18
                Layout.rightMargin: 18
                Layout.topMargin: 16
                Layout.bottomMargin: 14
                spacing: 10
                Item {
                    implicitWidth: 20
                    implicitHeight: 20
                    ContinuousRectangle { anchors.fill: parent; radius: 5; borderColor: Theme.token("textSecondary", false); borderWidth: 1.5 }
                    Text { anchors.centerIn: parent; textFormat: Text.PlainText; text: "5"; font.pixelSize: 9; font.bold: true; color: Theme.token("textSecondary", false) }
                }
                NotePageSymbol { name: "chevron.down"; size: 10; weight: Font.DemiBold; color: Theme.token("textMuted", false) }
                Text {
                    objectName: "cardTitle"
                    Layout.fillWidth: true
                    Layout.maximumWidth: implicitWidth
                    // Escaped markup: the title shows as typed.
                    textFormat: Text.StyledText
                    text: NotePageGallery.titleMarkup(card.title, Theme.token("textPrimary", false), Theme.token("textMuted", false))
                    font.family: Theme.brandFamily
                    font.weight: Font.Medium
                    font.pixelSize: 19
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
            }
            NotePageRule {}
            ColumnLayout {
                id: bodyStack
                Layout.fillWidth: true
                Layout.leftMargin: 18
                Layout.rightMargin: 18
                Layout.topMargin: 14
                Layout.bottomMargin: 14
                spacing: 0
            }
        }
    }
    component StateHeader: Row {
        id: header
        property string title
        property bool isKey
        spacing: 8
        Text { anchors.verticalCenter: parent.verticalCenter; textFormat: Text.PlainText; text: header.title; font.pixelSize: 13; font.weight: Font.DemiBold; color: Theme.textPrimary }
        ExplorationTag { objectName: "keyState"; anchors.verticalCenter: parent.verticalCenter; visible: header.isKey; text: qsTr("KEY STATE") }
    }
    // A titled state: header, description, then the stage with the card centred.
    component StateBlock: Item {
        id: block
        property string title
        property bool isKey
        property string description
        default property alias stage: stageHolder.data
        objectName: "stateBlock"
        width: parent ? parent.width : 0
        height: blockColumn.height + 28
        ContinuousRectangle { anchors.fill: parent; radius: 14; color: Theme.calendarCardBackground; borderColor: Theme.cardBorder; borderWidth: 1 }
        Column {
            id: blockColumn
            x: 14
            y: 14
            width: block.width - 28
            spacing: 12
            StateHeader { title: block.title; isKey: block.isKey }
            Text {
                objectName: "stateDescription"
                width: parent.width
                textFormat: Text.PlainText
                text: block.description
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: Theme.textSecondary
            }
            Item {
                objectName: "stage"
                width: parent.width
                height: stageHolder.childrenRect.height + 44
                ExplorationStageClip {
                    anchors.fill: parent
                    radius: 12
                    ContinuousRectangle {
                        anchors.fill: parent
                        radius: 12
                        id: stageFill
                        gradient: LinearGradient {
                            x1: 0; y1: 0; x2: 0; y2: stageFill.height
                            GradientStop { position: 0; color: FolderTileStyle.color("F3F5F8") }
                            GradientStop { position: 1; color: FolderTileStyle.color("E9EDF2") }
                        }
                        borderColor: Theme.cardBorder
                        borderWidth: 1
                    }
                    Item {
                        id: stageHolder
                        y: 22
                        x: (parent.width - childrenRect.width) / 2
                        width: childrenRect.width
                        height: childrenRect.height
                    }
                }
            }
        }
    }
    component IdleTabRow: NotePageTabStrip {
        tabs: [["Notes", "pencil.line", true]]
        trailing: Component { NotePagePill { text: "Start transcribing"; textColor: "white"; fill: Theme.velmoraBlue } }
    }

    ExplorationCaption { text: qsTr("1 · Idle") }
    StateBlock {
        title: qsTr("Idle — ready to start")
        isKey: true
        description: "Single Notes tab. Blue \"Start transcribing\" CTA. A consent banner asks how to notify others; the footer carries the instructions preset + consent line. Maps to RecordingState .idle / .preparing."
        NotePageCard {
            IdleTabRow {}
            Placeholder { Layout.topMargin: 14; text: root.placeholder }
            Item {
                objectName: "consentBox"
                Layout.fillWidth: true
                Layout.topMargin: 14
                implicitHeight: consent.implicitHeight + 28
                ContinuousRectangle { anchors.fill: parent; radius: 10; color: Qt.rgba(Theme.velmoraBlue.r, Theme.velmoraBlue.g, Theme.velmoraBlue.b, 0.08) }
                Column {
                    id: consent
                    x: 14
                    y: 14
                    width: parent.width - 28
                    spacing: 8
                    Text { textFormat: Text.PlainText; text: "Choose how you notify others"; font.pixelSize: 14; font.weight: Font.DemiBold; color: Theme.velmoraBlue }
                    Text {
                        width: parent.width
                        textFormat: Text.PlainText
                        text: "To let others know you're transcribing, Velmora can play an audio message or you can get consent yourself. Set your default for all meetings:"
                        wrapMode: Text.Wrap
                        font.pixelSize: 13
                        color: Qt.rgba(Theme.velmoraBlue.r, Theme.velmoraBlue.g, Theme.velmoraBlue.b, 0.85)
                    }
                    Row {
                        topPadding: 2
                        spacing: 10
                        Repeater {
                            model: ["Get consent myself", "Automatically play audio"]
                            Item {
                                required property string modelData
                                width: choice.implicitWidth + 24
                                height: choice.implicitHeight + 14
                                ContinuousRectangle {
                                    anchors.fill: parent; radius: 8; color: "white"
                                    borderColor: Qt.rgba(Theme.velmoraBlue.r, Theme.velmoraBlue.g, Theme.velmoraBlue.b, 0.4); borderWidth: 1
                                }
                                Label { id: choice; anchors.centerIn: parent; text: parent.modelData; font.weight: Font.Medium; color: Theme.velmoraBlue }
                            }
                        }
                    }
                }
            }
            NotePageRule { Layout.topMargin: 16 }
            StartFooter {}
        }
    }
    StateBlock {
        title: qsTr("Idle — instructions dropdown open")
        description: "The bottom-bar \"Instructions: Auto\" preset opened: Auto (default), Candidate Interview, Customer Call, Stand-Up, + Add custom. UI-only; can stub behavior for v1."
        Item {
            objectName: "dropdownStage"
            width: dropdownCard.width
            height: dropdownCard.height
            NotePageCard {
                id: dropdownCard
                IdleTabRow {}
                Placeholder { Layout.topMargin: 14; text: root.placeholder }
                Item { Layout.fillWidth: true; implicitHeight: 96 }
                NotePageRule {}
                StartFooter {}
            }
            Item {
                id: panel
                objectName: "instructionsPanel"
                width: 300
                height: presets.implicitHeight + 6
                // Bottom-left over the card's, moved only in the drawing.
                y: dropdownCard.height - height
                transform: Translate { x: 18; y: -52 }
                ShadowLayer { source: panelSheet; color: Qt.rgba(0, 0, 0, 0.16); blur: 20; offsetY: 8 }
                ContinuousRectangle { id: panelSheet; anchors.fill: parent; radius: 12; color: "white"; borderColor: Theme.token("cardBorder", false); borderWidth: 1 }
                ColumnLayout {
                    id: presets
                    width: parent.width
                    spacing: 0
                    Text {
                        Layout.leftMargin: 12; Layout.rightMargin: 12; Layout.topMargin: 10; Layout.bottomMargin: 6
                        textFormat: Text.PlainText; text: "Summary instructions"; font.pixelSize: 12; font.weight: Font.DemiBold; color: Theme.token("textMuted", false)
                    }
                    PresetRow { symbol: "sparkles"; title: "Auto"; badge: "Default"; checked: true }
                    PresetRow { symbol: "signpost.right"; title: "Candidate Interview" }
                    PresetRow { symbol: "headphones"; title: "Customer Call" }
                    PresetRow { symbol: "person.3"; title: "Stand-Up" }
                    PresetRow { symbol: "plus.circle.fill"; title: "Add custom instructions"; accent: true }
                }
            }
        }
    }

    ExplorationCaption { text: qsTr("2 · Recording") }
    StateBlock {
        title: qsTr("Recording — Notes (empty)")
        description: "On start a second tab (Transcript) animates in. Waveform drives off audioLevels; Pause / Stop replace the CTA. The notes canvas is the live BorderlessNotesCanvas."
        NotePageCard {
            NotePageRecordingTabStrip { tabs: root.notesTabs }
            Placeholder { Layout.topMargin: 16; text: root.placeholder }
            UpgradeRow { Layout.topMargin: 28 }
        }
    }
    StateBlock {
        title: qsTr("Recording — Notes (typing)")
        description: "Same chrome, user typing into the canvas. Bound to recording.userNotes — already wired."
        NotePageCard {
            NotePageRecordingTabStrip { tabs: root.notesTabs }
            Column {
                Layout.fillWidth: true
                Layout.topMargin: 16
                spacing: 5
                Repeater {
                    model: [qsTr("accounting progress"), qsTr("– money in"), qsTr("– overview")]
                    Text { required property string modelData; textFormat: Text.PlainText; text: modelData; font.pixelSize: 15; color: Theme.token("textBody", false) }
                }
            }
            UpgradeRow { Layout.topMargin: 24 }
        }
    }
    StateBlock {
        title: qsTr("Recording — Transcript")
        description: "Transcript tab active: speaker-attributed stream from transcriptSegments, with the ghosted \"next words\" preview from interimTranscript + a typing cursor."
        NotePageCard {
            NotePageRecordingTabStrip { tabs: root.transcriptTabs }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: 16
                spacing: 10
                SpeakerRow {}
                RowLayout {
                    objectName: "liveLine"
                    Layout.fillWidth: true
                    spacing: 10
                    Rectangle { objectName: "liveRule"; Layout.fillHeight: true; implicitWidth: 2; color: Theme.token("border", false) }
                    Text {
                        Layout.fillWidth: true
                        Layout.maximumWidth: implicitWidth
                        textFormat: Text.StyledText
                        text: NotePageGallery.twoToneMarkup("braided into your meeting summary afterwards. Here, it's helpful to make use of the ",
                                                            "@ mention to link relevant pages or people. ", Theme.token("textBody", false), Theme.token("textMuted", false))
                        wrapMode: Text.Wrap
                        lineHeightMode: Text.FixedHeight
                        lineHeight: liveMetrics.height + 4
                        font.pixelSize: 15
                        FontMetrics { id: liveMetrics; font.pixelSize: 15 }
                    }
                    NotePageThinkingDots { Layout.alignment: Qt.AlignTop }
                    Item { Layout.fillWidth: true }
                }
            }
            UpgradeRow { Layout.topMargin: 22 }
        }
    }

    ExplorationCaption { text: qsTr("3 · Paused") }
    StateBlock {
        title: qsTr("Paused")
        description: "Waveform goes flat; Pause becomes Resume; recording controls collapse back to the instructions + consent footer. Maps to RecordingState .paused."
        NotePageCard {
            NotePageTabStrip {
                tabs: root.transcriptTabs
                middle: Component { NotePageLiveWaveform { objectName: "flatWaveform"; flat: true } }
                trailing: Component { NotePagePill { text: "Resume" } }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: 16
                spacing: 10
                SpeakerRow {}
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    Rectangle { Layout.fillHeight: true; implicitWidth: 2; color: Theme.token("border", false) }
                    Text {
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: "braided into your meeting summary afterwards. Here, it's helpful to make use of the @ mention to link relevant pages or people."
                        wrapMode: Text.Wrap
                        lineHeightMode: Text.FixedHeight
                        lineHeight: liveMetrics.height + 4
                        font.pixelSize: 15
                        color: Theme.token("textBody", false)
                    }
                }
            }
            NotePageRule { Layout.topMargin: 18 }
            StartFooter {}
        }
    }

    ExplorationCaption { text: qsTr("4 · Thinking") }
    StateBlock {
        title: qsTr("Thinking — generating summary")
        description: "On Stop a third tab (Summary) appears and becomes active. CTA reads \"Thinking\" (disabled). The reasoning checklist is the processing step list relocated into the Summary tab. Maps to .summarizing with noteSummary == nil."
        NotePageCard {
            NotePageTabStrip {
                tabs: root.standardTabs
                trailing: Component { NotePagePill { text: "Thinking"; textColor: Theme.token("textMuted", false) } }
            }
            NotePageThinkingChecklist { Layout.topMargin: 16 }
            UpgradeRow { Layout.topMargin: 24 }
        }
    }

    ExplorationCaption { text: qsTr("5 · Ready") }
    StateBlock {
        title: qsTr("Ready — Summary with citations")
        isKey: true
        description: "Title auto-renames to the generated title. Summary shows # sections + bullets with numbered citation chips (¹²) — our existing transcript-loupe link, restyled as a chip. CTA becomes a \"Copy link\" split button; footer adds \"Was this summary helpful? 👍 👎\". Maps to .summarizing with noteSummary set."
        NotePageCard {
            title: "Accounting Progress and Meeting Notes Features"
            NotePageTabStrip {
                tabs: root.standardTabs
                trailing: Component { NotePageCopyLinkButton {} }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: 16
                spacing: 22
                Repeater {
                    model: NotePageGallery.sampleSummary()
                    NotePageSummarySection {
                        required property var modelData
                        title: modelData.title
                        bullets: modelData.bullets
                    }
                }
            }
            NotePageRule { Layout.topMargin: 22 }
            NotePageFeedbackFooter { Layout.topMargin: 12 }
        }
    }
}
