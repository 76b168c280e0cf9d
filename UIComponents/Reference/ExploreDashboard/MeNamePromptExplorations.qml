import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.Reference.ExplorationKit
import Velmora.Reference.Kit

// Seven treatments of the first-run prompt that asks what to call the user:
// today's card, then six numbered alternatives, each drawn over its sample
// content on the fixed light preview surface. Nothing in them reacts.
Column {
    id: root
    objectName: "meNamePromptExplorations"
    spacing: 14

    // The sample first name of the field-forward mock-up's placeholder and caption.
    readonly property string sampleFirstName: "Maya"

    // The mock-ups are drawn on light surfaces in both appearances, so what
    // lies on them keeps the light values of its tokens (Theme.token(…, false)).

    component Label: Text {
        textFormat: Text.PlainText
        font.pixelSize: 13
        color: Theme.token("textPrimary", false)
    }
    // A text that keeps its whole single line.
    component Line: Label {
        Layout.minimumWidth: implicitWidth
        Layout.preferredWidth: implicitWidth
    }
    // A text that wraps over as many lines as the width needs.
    component Paragraph: Label {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: Theme.token("textSecondary", false)
    }
    component Question: Line {
        text: qsTr("What should we call you?")
        font.weight: Font.DemiBold
    }
    component Footnote: Label {
        font.pixelSize: 11
        color: Theme.token("textMuted", false)
    }
    component SampleAvatar: Item {
        id: avatar
        property real size: 36
        implicitWidth: size
        implicitHeight: size
        Layout.alignment: Qt.AlignTop
        ContinuousRectangle { capsule: true; anchors.fill: parent; color: FolderTileStyle.color("8B5CF6") }
        Text {
            objectName: "avatarLetter"
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: "H"
            font.pixelSize: 0.42 * avatar.size
            font.weight: Font.DemiBold
            color: "white"
        }
    }
    component SaveButton: Item {
        implicitWidth: saveText.implicitWidth + 36
        implicitHeight: 36
        Layout.minimumWidth: implicitWidth
        ContinuousRectangle {
            anchors.fill: parent
            capsule: true
            color: Qt.rgba(Theme.velmoraBlue.r, Theme.velmoraBlue.g, Theme.velmoraBlue.b, 0.45)
        }
        Text {
            id: saveText
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: qsTr("Save")
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: "white"
        }
    }
    component DismissGlyph: Item {
        implicitWidth: 22
        implicitHeight: 22
        Layout.alignment: Qt.AlignTop
        Icon {
            anchors.centerIn: parent
            name: "xmark"
            size: 11
            lineWidth: ExplorationGallery.symbolStroke(Font.DemiBold)
            color: Theme.token("textMuted", false)
        }
    }
    component PlainField: Item {
        id: field
        property real fieldHeight: 34
        property real radius: 8
        Layout.fillWidth: true
        implicitHeight: fieldHeight
        ContinuousRectangle {
            anchors.fill: parent
            radius: field.radius
            color: "white"
            borderColor: Theme.token("border", false)
            borderWidth: 1
        }
        Text {
            x: 12
            width: parent.width - 24
            anchors.verticalCenter: parent.verticalCenter
            clip: true
            textFormat: Text.PlainText
            text: qsTr("Your name")
            font.pixelSize: 13
            color: Theme.token("textMuted", false)
        }
    }
    // The placeholder and the dimmed submit disc; the caller frames it.
    component ArrowFieldContent: RowLayout {
        property string placeholder
        property real textSize: 13
        spacing: 8
        Text {
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: parent.placeholder
            font.pixelSize: parent.textSize
            color: Theme.token("textMuted", false)
        }
        Item {
            implicitWidth: 30
            implicitHeight: 30
            ContinuousRectangle { capsule: true; anchors.fill: parent; color: Qt.rgba(Theme.velmoraBlue.r, Theme.velmoraBlue.g, Theme.velmoraBlue.b, 0.45) }
            Icon {
                anchors.centerIn: parent
                name: "arrow.up"
                size: 13
                lineWidth: ExplorationGallery.symbolStroke(Font.DemiBold)
                color: "white"
            }
        }
    }
    component ArrowField: Item {
        id: arrowField
        property string placeholder
        property real textSize: 13
        property real leadingPadding: 14
        property real trailingPadding: 5
        property real fieldHeight: 42
        property color fill: "white"
        property color border: Theme.token("border", false)
        property real borderWidth: 1
        Layout.fillWidth: true
        implicitHeight: fieldHeight
        ContinuousRectangle {
            objectName: "arrowFieldShape"
            anchors.fill: parent
            radius: 12
            color: arrowField.fill
            borderColor: arrowField.border
            borderWidth: arrowField.borderWidth
        }
        ArrowFieldContent {
            x: arrowField.leadingPadding
            width: parent.width - arrowField.leadingPadding - arrowField.trailingPadding
            anchors.verticalCenter: parent.verticalCenter
            placeholder: arrowField.placeholder
            textSize: arrowField.textSize
        }
    }
    component MockCard: ExplorationMockSurface {
        border: Theme.token("cardBorder", false)
    }
    component PromptCard: ExplorationVariantCard {
        width: parent ? parent.width : 0
    }

    PromptCard {
        numbered: false
        title: "Current — soft purple card"
        tag: qsTr("CURRENT")
        rationale: "Today's prompt: a purple-washed card with avatar, stacked heading/subtitle, an inline field + Save, and a footnote. The baseline everything below tries to tidy up."
        ExplorationPreviewWell {
            MockCard {
                objectName: "currentMeVariant"
                width: 440
                leftPadding: 16; rightPadding: 16; topPadding: 16; bottomPadding: 16
                radius: 12
                fill: Qt.rgba(243 / 255, 232 / 255, 255 / 255, 1)
                border: Qt.rgba(196 / 255, 181 / 255, 253 / 255, 1)
                RowLayout {
                    width: parent.width
                    spacing: 14
                    SampleAvatar { size: 36 }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        spacing: 8
                        ColumnLayout {
                            spacing: 4
                            Question { font.pixelSize: 14 }
                            Paragraph { text: qsTr("We'll save it as your default participant so summaries can reference you by name.") }
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 10
                            PlainField { fieldHeight: 34; radius: 8 }
                            SaveButton {}
                        }
                        Footnote { text: qsTr("Change it any time in Settings → Preferences.") }
                    }
                    DismissGlyph {}
                }
            }
        }
    }
    PromptCard {
        number: 1
        title: "Inline single row"
        rationale: "Collapses everything to one tidy line — avatar, question, field, Save. Lowest height; reads as a lightweight nudge rather than a modal. Best when it sits above the note title."
        ExplorationPreviewWell {
            MockCard {
                objectName: "inlineRowMeVariant"
                width: 440
                leftPadding: 14; rightPadding: 14; topPadding: 12; bottomPadding: 12
                shadowOpacity: 0.05; shadowBlur: 10; shadowY: 3
                ColumnLayout {
                    width: parent.width
                    spacing: 6
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12
                        SampleAvatar { size: 30; Layout.alignment: Qt.AlignVCenter }
                        Question { objectName: "inlineQuestion"; font.pixelSize: 13 }
                        PlainField { fieldHeight: 34; radius: 8 }
                        SaveButton {}
                        DismissGlyph { Layout.alignment: Qt.AlignVCenter }
                    }
                    Footnote {
                        objectName: "inlineFootnote"
                        leftPadding: 42
                        text: qsTr("So summaries can reference you by name.")
                    }
                }
            }
        }
    }
    PromptCard {
        number: 2
        title: "Clean centered"
        rationale: "Neutral white card, centered text, one field with an embedded send arrow. Drops the colored wash entirely — calm, focused, and self-explanatory."
        ExplorationPreviewWell {
            MockCard {
                objectName: "centeredMeVariant"
                width: 340
                leftPadding: 20; rightPadding: 20; topPadding: 20; bottomPadding: 20
                radius: 16
                shadowOpacity: 0.06; shadowBlur: 14; shadowY: 4
                ColumnLayout {
                    width: parent.width
                    spacing: 14
                    ColumnLayout {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.fillWidth: true
                        spacing: 5
                        Question { Layout.alignment: Qt.AlignHCenter; font.pixelSize: 16 }
                        Paragraph {
                            horizontalAlignment: Text.AlignHCenter
                            text: qsTr("We'll reference you by name in summaries.")
                        }
                    }
                    ArrowField {
                        objectName: "centeredField"
                        placeholder: qsTr("Your name")
                        leadingPadding: 14
                        trailingPadding: 5
                        fieldHeight: 42
                        border: Theme.velmoraBlue
                        borderWidth: 1.5
                    }
                }
            }
        }
    }
    PromptCard {
        number: 3
        title: "Accent edge card"
        rationale: "White surface with a single brand-blue accent rail on the left. Keeps the avatar + copy hierarchy but trades the full purple fill for one crisp stripe."
        ExplorationPreviewWell {
            MockCard {
                id: accentCard
                objectName: "accentEdgeMeVariant"
                width: 440
                leftPadding: 4
                radius: 12
                shadowOpacity: 0.05; shadowBlur: 10; shadowY: 3
                RowLayout {
                    width: parent.width
                    spacing: 14
                    SampleAvatar { size: 34; Layout.topMargin: 16; Layout.leftMargin: 16 }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        Layout.topMargin: 16
                        Layout.bottomMargin: 16
                        spacing: 8
                        ColumnLayout {
                            spacing: 3
                            Question { font.pixelSize: 14 }
                            Paragraph { text: qsTr("Used as your default participant in summaries.") }
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 10
                            PlainField { fieldHeight: 36; radius: 9 }
                            SaveButton {}
                        }
                    }
                    DismissGlyph { Layout.topMargin: 16; Layout.rightMargin: 16 }
                }
                // The rail is the card's own rounded outline cut to 4 points,
                // so its outer corners follow the card's curve.
                Item {
                    objectName: "accentRail"
                    parent: accentCard
                    width: 4
                    height: accentCard.height
                    clip: true
                    ContinuousRectangle {
                        width: accentCard.width
                        height: accentCard.height
                        radius: 12
                        color: Theme.velmoraBlue
                    }
                }
            }
        }
    }
    PromptCard {
        number: 4
        title: "Field-forward"
        rationale: "Form-like: a small uppercase label over a large rounded field with a trailing circular submit. Most modern / product-onboarding feel; the input is the hero."
        ExplorationPreviewWell {
            MockCard {
                objectName: "fieldForwardMeVariant"
                width: 360
                leftPadding: 16; rightPadding: 16; topPadding: 16; bottomPadding: 16
                radius: 16
                shadowOpacity: 0.06; shadowBlur: 14; shadowY: 4
                ColumnLayout {
                    width: parent.width
                    spacing: 10
                    RowLayout {
                        Layout.fillWidth: true
                        Question { font.pixelSize: 15 }
                        Item { Layout.fillWidth: true }
                        DismissGlyph { Layout.alignment: Qt.AlignVCenter }
                    }
                    Label {
                        topPadding: 2
                        text: qsTr("YOUR NAME")
                        font.pixelSize: 10
                        font.bold: true
                        font.letterSpacing: 0.6
                        color: Theme.token("textMuted", false)
                    }
                    ArrowField {
                        objectName: "fieldForwardField"
                        placeholder: qsTr("e.g. %1").arg(root.sampleFirstName)
                        textSize: 14
                        leadingPadding: 14
                        trailingPadding: 6
                        fieldHeight: 46
                        fill: Theme.token("chipBackground", false)
                    }
                    Footnote {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: qsTr("So summaries can say “%1 followed up…” instead of “Me”.").arg(root.sampleFirstName)
                    }
                }
            }
        }
    }
    PromptCard {
        number: 5
        title: "Slim banner"
        rationale: "A thin dismissible strip — icon, one-line ask, compact inline field, text Save. The least intrusive option; behaves like a system banner over content."
        ExplorationPreviewWell {
            MockCard {
                objectName: "slimBannerMeVariant"
                width: 460
                leftPadding: 14; rightPadding: 14; topPadding: 9; bottomPadding: 9
                radius: 10
                shadowOpacity: 0.05; shadowBlur: 8; shadowY: 2
                RowLayout {
                    width: parent.width
                    spacing: 12
                    Icon {
                        name: "person.text.rectangle"
                        size: 15
                        lineWidth: ExplorationGallery.symbolStroke(Font.Medium)
                        color: Theme.velmoraBlue
                    }
                    Line {
                        objectName: "slimAsk"
                        text: qsTr("Set your name so summaries can mention you")
                        color: Theme.token("textBody", false)
                    }
                    Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
                    PlainField {
                        objectName: "slimField"
                        Layout.fillWidth: false
                        Layout.preferredWidth: 120
                        fieldHeight: 30
                        radius: 7
                    }
                    Line {
                        text: qsTr("Save")
                        font.weight: Font.DemiBold
                        color: Qt.rgba(Theme.velmoraBlue.r, Theme.velmoraBlue.g, Theme.velmoraBlue.b, 0.55)
                    }
                    DismissGlyph { Layout.alignment: Qt.AlignVCenter }
                }
            }
        }
    }
    PromptCard {
        number: 6
        title: "Soft neutral sheet"
        rationale: "Refined monochrome card with generous spacing: heading + subtitle, a full-width field on its own line, and a right-aligned primary with a quiet “Not now”. The most composed / premium take."
        ExplorationPreviewWell {
            MockCard {
                objectName: "neutralSheetMeVariant"
                width: 380
                leftPadding: 18; rightPadding: 18; topPadding: 18; bottomPadding: 18
                radius: 16
                fill: FolderTileStyle.color("F7F8FA")
                shadowOpacity: 0.06; shadowBlur: 16; shadowY: 5
                ColumnLayout {
                    width: parent.width
                    spacing: 16
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12
                        SampleAvatar { size: 38 }
                        ColumnLayout {
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignTop
                            spacing: 4
                            Question { font.pixelSize: 16 }
                            Paragraph { text: qsTr("We'll save it as your default participant so summaries can reference you by name.") }
                        }
                    }
                    PlainField { fieldHeight: 40; radius: 10 }
                    RowLayout {
                        Layout.fillWidth: true
                        Line {
                            text: qsTr("Not now")
                            font.weight: Font.Medium
                            color: Theme.token("textMuted", false)
                        }
                        Item { Layout.fillWidth: true }
                        SaveButton {}
                    }
                }
            }
        }
    }
}
