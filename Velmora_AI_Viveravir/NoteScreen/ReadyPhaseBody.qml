import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Velmora.ModelDownloadViews
import Velmora.NoteScreen
import Velmora.Design
import Velmora.Participants
import Velmora.ModelCatalog

// A finished note: the title (click to rename) with its star, the date and
// duration, and the box with the summary, the notes and the transcript,
// with copy, revert and summarize.
// Not bound (pragma ComponentBehavior): this Qt cannot build some of its
// components bound (a Loader's, a list's header or footer). The lint then
// cannot follow ids into the components, and the lines that use them say so.
Column {
    id: body
    objectName: "readyPhaseBody"
    required property NotePageModel model
    property Component notesEditor
    property bool autoSummarize: true
    property bool summaryReady: false
    // The summary model's download in words, for the summarize buttons; none in a bare view.
    property SummaryDownloadChipModel download: null
    readonly property alias phase: phase
    // Whether the body takes the window's height (else the page scrolls it).
    readonly property bool fills: phase.bodyFills
    spacing: 0

    ReadyPhaseModel {
        id: phase
        page: body.model
        autoSummarize: body.autoSummarize
        summaryReady: body.summaryReady
        summaryBlocked: body.download !== null && body.download.blocked
    }
    Component.onCompleted: phase.appear()
    Component.onDestruction: phase.disappear()

    // Title row.
    Item {
        width: body.width
        height: Math.max(titleShown.implicitHeight, titleInput.implicitHeight) + 32
        Item {
            id: titleShown
            objectName: "readyTitle"
            visible: !phase.editingTitle
            Accessible.role: Accessible.Button
            Accessible.name: body.model.title
            Accessible.description: qsTr("Rename")
            Accessible.onPressAction: {
                phase.beginTitleEdit()
                // The lint of this Qt takes Qt.callLater for a property.
                Qt.callLater(() => titleInput.forceActiveFocus()) // qmllint disable type
            }
            y: 16
            width: parent.width - (star.visible ? star.width + 20 : 8)
            implicitHeight: titleText.implicitHeight
            height: implicitHeight
            Rectangle {
                x: -8; y: -2
                width: parent.width + 16; height: parent.height + 4
                radius: 8
                color: Qt.rgba(Theme.chipBackground.r, Theme.chipBackground.g, Theme.chipBackground.b, titleHover.hovered ? 0.7 : 0)
                Behavior on color { ColorAnimation { duration: Theme.hoverAnimation.duration; easing.type: Easing.OutQuad } }
            }
            Text {
                id: titleText
                width: parent.width - 26
                text: body.model.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppFonts.font(Font.Medium, 32)
                color: Theme.textPrimary
            }
            Icon {
                x: titleText.x + Math.min(titleText.width, titleText.contentWidth) + 10
                y: titleText.baselineOffset - 14
                name: "pencil"
                size: 16
                color: Theme.textMuted
                opacity: titleHover.hovered ? 1 : 0
            }
            PointingHandHover { id: titleHover }
            TapHandler {
                onTapped: {
                    phase.beginTitleEdit()
                    // The lint of this Qt takes Qt.callLater for a property.
                    Qt.callLater(() => titleInput.forceActiveFocus()) // qmllint disable type
                }
            }
        }
        TextInput {
            id: titleInput
            objectName: "readyTitleInput"
            Accessible.role: Accessible.EditableText
            Accessible.name: qsTr("Title")
            visible: phase.editingTitle
            y: 16
            width: titleShown.width
            text: phase.titleDraft
            font: AppFonts.font(Font.Medium, 32)
            color: Theme.textPrimary
            selectByMouse: true
            clip: true
            onTextEdited: phase.titleDraft = text
            onAccepted: phase.endTitleEdit()
            onActiveFocusChanged: if (!activeFocus) phase.endTitleEdit()
            Keys.onEscapePressed: event => { phase.endTitleEdit(); event.accepted = true }
            Text {
                visible: titleInput.text === ""
                text: qsTr("Untitled meeting")
                textFormat: Text.PlainText
                font: titleInput.font
                color: Theme.textPlaceholder
            }
        }
        Icon {
            id: star
            objectName: "readyStar"
            Accessible.role: Accessible.StaticText
            Accessible.name: qsTr("Starred")
            visible: body.model.starred
            anchors.right: parent.right
            y: 16 + 8
            name: "star.fill"
            size: 22
            color: "#F59E0B"
        }
    }
    // Meta row.
    Row {
        spacing: 8
        bottomPadding: 16
        MetaChip { icon: "calendar"; label: body.model.dateLabel }
        MetaChip { icon: "clock"; label: body.model.durationLabel }
        ParticipantsPill {
            objectName: "participantsPill"
            visible: body.model.participants !== null
            anchors.verticalCenter: parent.verticalCenter
            // Centred on the chips beside it, above the row's bottom padding.
            anchors.verticalCenterOffset: -parent.bottomPadding / 2
            store: body.model.participants
            noteId: body.model.participantsNoteId
        }
    }
    NoteBox {
        id: box
        width: body.width
        NoteControlBar {
            id: bar
            width: parent.width
            tabs: phase.tabs
            active: body.model.activeTab
            onTabSelected: tab => body.model.activeTab = tab
            trailing: Component {
                Row {
                    spacing: 8
                    PillButton {
                        id: copyButton
                        objectName: "copyTabButton"
                        // qmllint disable unqualified
                        visible: phase.copyLabel !== ""
                        anchors.verticalCenter: parent.verticalCenter
                        variant: PillButton.Secondary
                        size: PillButton.Medium
                        text: phase.copyLabel
                        // qmllint enable unqualified
                        Accessible.role: Accessible.Button
                        Accessible.name: text
                        contentItem: Row {
                            spacing: 6
                            Icon { anchors.verticalCenter: parent.verticalCenter; name: "doc.on.doc"; size: 12; color: copyButton.textColor }
                            // qmllint disable unqualified
                            Text { anchors.verticalCenter: parent.verticalCenter; text: phase.copyLabel; textFormat: Text.PlainText; font.family: Theme.brandFamily; font.pixelSize: 13; color: copyButton.textColor }
                        }
                        onClicked: phase.copyActiveTab()
                        // qmllint enable unqualified
                    }
                    PillButton {
                        id: revertButton
                        objectName: "revertButton"
                        // qmllint disable unqualified
                        visible: !body.model.snapshotIsLive && phase.canRevert
                        // qmllint enable unqualified
                        anchors.verticalCenter: parent.verticalCenter
                        variant: PillButton.Secondary
                        size: PillButton.Medium
                        text: qsTr("Revert")
                        Accessible.role: Accessible.Button
                        Accessible.name: text
                        contentItem: Row {
                            spacing: 6
                            Icon { anchors.verticalCenter: parent.verticalCenter; name: "arrow.uturn.backward"; size: 12; color: revertButton.textColor }
                            Text { anchors.verticalCenter: parent.verticalCenter; text: qsTr("Revert"); textFormat: Text.PlainText; font.family: Theme.brandFamily; font.pixelSize: 13; color: revertButton.textColor }
                        }
                        // qmllint disable unqualified
                        onClicked: revertDialog.open()
                    }
                    NotesSummarizeButton {
                        visible: phase.offersNotesSummarize && body.model.activeTab === NotePageModel.NoteTab.notes
                        anchors.verticalCenter: parent.verticalCenter
                        summaryReady: phase.summaryReady
                        unavailableText: body.download !== null ? body.download.summarizeTooltip : ""
                        onSummarize: phase.summarizeFromNotes()
                        // qmllint enable unqualified
                    }
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: Theme.cardBorder }
        Item {
            id: tabBody
            width: parent.width
            // Filling: down to the end of the body, which the page sizes to its window.
            height: phase.bodyFills ? Math.max(200, body.height - box.y - bar.height - 1) : Math.max(200, content.implicitHeight)
            Loader {
                id: content
                width: parent.width
                height: phase.bodyFills ? parent.height : implicitHeight
                sourceComponent: {
                    switch (body.model.activeTab) {
                    case NotePageModel.NoteTab.notes: return notesTab
                    case NotePageModel.NoteTab.transcript:
                        return body.model.transcriptRows.count === 0 ? noTranscript : transcriptTab
                    default:
                        switch (phase.summaryContent) {
                        case ReadyPhaseModel.SummaryContent.editor: return summaryTab
                        case ReadyPhaseModel.SummaryContent.callToAction: return ctaTab
                        default: return noSummary
                        }
                    }
                }
            }
        }
    }

    Component {
        id: summaryTab
        Item {
            implicitHeight: 200
            NoteEditorHost {
                x: ownsInsets ? 0 : 24; y: ownsInsets ? 0 : 18
                width: parent.width - 2 * x
                height: parent.height - 2 * y
                // qmllint disable unqualified
                editor: body.notesEditor
                text: phase.summaryDraft
                placeholder: qsTr("Summary")
                documentId: phase.summaryDocumentId
                attachmentsDirectory: body.model.sessionDirectory
                // qmllint enable unqualified
                onEdited: t => phase.editSummary(t)
            }
        }
    }
    Component {
        id: notesTab
        Item {
            implicitHeight: 200
            NoteEditorHost {
                x: ownsInsets ? 0 : 24; y: ownsInsets ? 0 : 18
                width: parent.width - 2 * x
                height: parent.height - 2 * y
                // qmllint disable unqualified
                editor: body.notesEditor
                text: phase.notesDraft
                documentId: phase.notesDocumentId
                attachmentsDirectory: body.model.sessionDirectory
                onEdited: t => phase.editNotes(t)
                onTyped: body.model.noteTyped()
                // qmllint enable unqualified
            }
        }
    }
    Component {
        id: ctaTab
        Item {
            implicitHeight: cta.implicitHeight + 48
            SummarizeCTAView {
                id: cta
                anchors.fill: parent
                anchors.margins: 24
                // qmllint disable unqualified
                summaryReady: phase.summaryReady
                autoSummarize: phase.autoSummarize
                download: body.download
                onSummarize: body.model.requestSummary()
                // qmllint enable unqualified
            }
        }
    }
    Component { id: noSummary; Item { implicitHeight: 200; EmptyTabView { x: 24; y: 24; text: "No summary" } } }
    Component { id: noTranscript; Item { implicitHeight: 200; EmptyTabView { x: 24; y: 24; text: "No transcription" } } }
    Component {
        id: transcriptTab
        ReadyTranscriptTab {
            // qmllint disable unqualified
            page: body.model
            onLeave: body.model.back()
            // qmllint enable unqualified
        }
    }

    Dialog {
        id: revertDialog
        objectName: "revertDialog"
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        title: qsTr("Revert changes?")
        Label { text: phase.revertMessage; wrapMode: Text.Wrap; width: 320; Accessible.name: text }
        // The lint of this Qt has no type for the button roles.
        // qmllint disable type
        footer: DialogButtonBox {
            Button { text: qsTr("Revert"); DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole; onClicked: { phase.revert(); revertDialog.close() } }
            Button { text: qsTr("Cancel"); DialogButtonBox.buttonRole: DialogButtonBox.RejectRole; onClicked: revertDialog.close() }
        }
        // qmllint enable type
    }
}
