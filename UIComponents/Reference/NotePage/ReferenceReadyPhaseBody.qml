import QtQuick
import Velmora.NoteScreen
import Velmora.Design
import Velmora.Reference.Kit
import Velmora.Reference.NotePage
import Velmora.Reference.SidebarFolders
import Velmora.Reference.States

// The finished note: its title (a click edits it), the date, duration,
// people and folder chips, and the note box with the summary outline (the
// template picker re-makes it), the notes and the transcript.
Column {
    id: body
    objectName: "readyPhaseBody"
    required property NotePageController controller
    required property DesignMockEnvironment environment
    property Component participantsPill: null
    property real boxBodyHeight: 200
    readonly property ReadyPhaseState readyState: phaseState
    readonly property alias folderPopover: folderPopover

    ReadyPhaseState {
        id: phaseState
        onTitleCommitted: (title) => body.controller.commitTitle(title)
        onSummaryTabRequested: body.controller.showSummaryTab()
    }
    // A note just out of its recording plays its summary's reveal.
    Component.onCompleted: if (controller.isLive) phaseState.reveal()

    Item {
        id: titleRow
        width: body.width
        height: Math.max(titleLabel.height, titleField.height) + 32
        Item {
            id: titleLabel
            objectName: "readyTitleLabel"
            visible: !phaseState.isEditingTitle
            y: 16
            width: Math.min(labelRow.width, body.width - (star.visible ? 34 : 0))
            height: labelRow.height
            Rectangle {
                x: -8
                y: -2
                width: parent.width + 16
                height: parent.height + 4
                radius: 8
                color: Theme.chipBackground
                opacity: titleHover.hovered ? 0.7 : 0
                Behavior on opacity { NumberAnimation { duration: Theme.hoverAnimation.duration; easing.type: Easing.Bezier; easing.bezierCurve: Theme.hoverAnimation.bezierCurve } }
            }
            Row {
                id: labelRow
                spacing: 10
                Text {
                    id: titleText
                    objectName: "notePageTitle"
                    width: Math.min(implicitWidth, body.width - 70)
                    wrapMode: Text.Wrap
                    text: body.controller.title
                    textFormat: Text.PlainText
                    font.family: Theme.brandFamily
                    font.pixelSize: 24
                    font.weight: Font.Medium
                    color: Theme.textPrimary
                }
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "pencil"
                    size: 16
                    color: Theme.textMuted
                    opacity: titleHover.hovered ? 1 : 0
                    scale: titleHover.hovered ? 1 : 0.9
                    Behavior on opacity { NumberAnimation { duration: Theme.hoverAnimation.duration } }
                    Behavior on scale { NumberAnimation { duration: Theme.hoverAnimation.duration } }
                }
            }
            PointingHandHover { id: titleHover }
            TapHandler {
                onTapped: {
                    phaseState.beginEditingTitle(body.controller.title)
                    Qt.callLater(() => titleField.forceActiveFocus()) // qmllint disable type
                }
            }
        }
        TextInput {
            id: titleField
            objectName: "readyTitleField"
            visible: phaseState.isEditingTitle
            y: 16
            width: body.width - (star.visible ? 34 : 0)
            text: phaseState.titleDraft
            onTextEdited: phaseState.titleDraft = text
            font.family: Theme.brandFamily
            font.pixelSize: 24
            font.weight: Font.Medium
            color: Theme.textPrimary
            selectByMouse: true
            clip: true
            onAccepted: phaseState.commitTitle(body.controller.title)
            onActiveFocusChanged: if (!activeFocus) phaseState.commitTitle(body.controller.title)
            // A field put away keeps no keyboard focus.
            onVisibleChanged: if (!visible) focus = false
            Text {
                visible: titleField.text === ""
                text: qsTr("Untitled meeting")
                textFormat: Text.PlainText
                font: titleField.font
                color: Theme.textPlaceholder
            }
        }
        Icon {
            id: star
            objectName: "readyTitleStar"
            visible: body.controller.starred
            x: (phaseState.isEditingTitle ? titleField.width : titleLabel.width) + 12
            y: 16 + (titleLabel.height - height) / 2
            name: "star.fill"
            size: 22
            color: Qt.rgba(245 / 255, 158 / 255, 11 / 255, 1)
        }
    }
    Item {
        width: body.width
        height: chips.height + 18
        Row {
            id: chips
            spacing: 8
            DateChip {
                anchors.verticalCenter: parent.verticalCenter
                dateLabel: body.controller.dateLabel
                onAboutToOpen: detailLine = body.controller.dateDetailLine
            }
            MetaChip {
                objectName: "notePageDuration"
                anchors.verticalCenter: parent.verticalCenter
                icon: "clock"
                label: body.controller.durationLabel
            }
            Loader {
                objectName: "participantsPillSlot"
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: body.participantsPill
            }
            ReadyFolderChip {
                id: folderChip
                anchors.verticalCenter: parent.verticalCenter
                controller: body.controller
                onClicked: folderPopover.open()
            }
        }
    }
    ArrowPopover {
        id: folderPopover
        objectName: "readyFolderPopover"
        anchorItem: folderChip
        arrowEdge: Qt.TopEdge
        Loader {
            active: folderPopover.opened
            sourceComponent: FolderPickerPopover {
                folderStore: body.environment.folderStore // qmllint disable unqualified
                currentFolderId: body.controller.folderId // qmllint disable unqualified
                onSelected: (folderId) => body.controller.moveNote(folderId)
                onCloseRequested: folderPopover.close() // qmllint disable unqualified
            }
        }
    }
    NoteBox {
        id: box
        objectName: "notePageBox"
        width: body.width
        height: bar.height + 1 + content.height
        ReferenceNoteControlBar {
            id: bar
            controller: body.controller
            width: box.width
            tabs: [0, 1, 2]
            trailing: templatePicker
        }
        Rectangle { width: box.width; height: 1; color: Theme.cardBorder }
        Item {
            id: content
            width: box.width
            height: Math.max(200, body.boxBodyHeight)
            NoteTabStack {
                objectName: "noteTabStack"
                controller: body.controller
                x: 18
                y: 16
                width: parent.width - 36
                height: parent.height - 32
                SummaryRegeneratingView {
                    visible: body.controller.activeTab === 0 && phaseState.regenerating
                    width: parent.width
                }
                Flickable {
                    objectName: "notePageSummary"
                    visible: body.controller.activeTab === 0 && !phaseState.regenerating
                    anchors.fill: parent
                    clip: true
                    contentHeight: outline.height + 8
                    boundsBehavior: Flickable.StopAtBounds
                    SummarySection {
                        id: outline
                        width: parent.width
                        sections: phaseState.hasOverride ? phaseState.overrideSections : body.controller.summarySections
                        transcriptSnippet: body.controller.transcriptSnippet
                        revealed: phaseState.revealed
                        animate: body.controller.isLive || phaseState.hasOverride
                    }
                }
                BorderlessNotesCanvas {
                    visible: body.controller.activeTab === 1
                    anchors.fill: parent
                    text: body.controller.userNotes
                    onEdited: t => body.controller.userNotes = t
                }
                NoteTranscriptTab {
                    visible: body.controller.activeTab === 2
                    anchors.fill: parent
                    entries: body.controller.rows
                    searchable: true
                    followsNewest: false
                    transcriptStyle: body.environment.developerSwitches.transcriptStyle
                }
            }
        }
    }

    Component {
        id: templatePicker
        SummaryTemplatePicker {
            selected: phaseState.selectedTemplate // qmllint disable unqualified
            onPicked: (t) => phaseState.chooseTemplate(t)
        }
    }
}
