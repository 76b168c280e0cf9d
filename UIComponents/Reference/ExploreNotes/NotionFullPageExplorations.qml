import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Velmora.Design
import Velmora.Reference.ExplorationKit
import Velmora.Reference.Kit

// The full-page note surface drawn still in four states of a meeting note:
// recording on the Notes tab, recording on the Transcript tab, thinking,
// ready. Each stands in a light frame under its caption.
Column {
    id: root
    objectName: "notionFullPageExplorations"
    spacing: 24

    // The frame and the card on it keep their light colours in both
    // appearances, so every text and line on them keeps its light value.
    readonly property color recordRed: FolderTileStyle.color("E5484D")
    readonly property var notesTabs: [["Notes", "pencil.line", true], ["Transcript", "waveform", false]]
    readonly property var transcriptTabs: [["Notes", "pencil.line", false], ["Transcript", "waveform", true]]
    readonly property var standardTabs: [["Summary", "checklist", true], ["Notes", "pencil.line", false], ["Transcript", "waveform", false]]

    component Line: Text {
        textFormat: Text.PlainText
        font.pixelSize: 12
        color: Theme.token("textSecondary", false)
    }
    // A capsule of the property row, filled like a calendar card.
    component PillShell: Item {
        id: shell
        property real padH: 12
        property real padV: 5
        property bool dashed: false
        default property alias content: row.data
        implicitWidth: row.implicitWidth + 2 * padH
        implicitHeight: row.implicitHeight + 2 * padV
        ContinuousRectangle {
            anchors.fill: parent
            capsule: true
            color: Theme.token("calendarCardBackground", false)
            borderColor: shell.dashed ? "transparent" : Theme.token("cardBorder", false)
            borderWidth: shell.dashed ? 0 : 1
        }
        // 4 on, 3 off, inside the edge.
        Shape {
            objectName: "dashedOutline"
            anchors.fill: parent
            visible: shell.dashed
            ShapePath {
                strokeWidth: 1
                strokeColor: Theme.token("dashedBorder", false)
                fillColor: "transparent"
                strokeStyle: ShapePath.DashLine
                dashPattern: ExplorationGallery.dashPattern([4, 3], 1)
                capStyle: ShapePath.FlatCap
                joinStyle: ShapePath.MiterJoin
                PathSvg { path: SVGPath.continuousRect(Qt.rect(0.5, 0.5, shell.width - 1, shell.height - 1), 0, true) }
            }
        }
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
        }
    }
    component MetaPill: PillShell {
        id: meta
        property string symbol
        property string text
        objectName: "metaPill"
        NotePageSymbol { anchors.verticalCenter: parent.verticalCenter; name: meta.symbol; size: 11; color: Theme.token("textSecondary", false) }
        Line { objectName: "metaText"; anchors.verticalCenter: parent.verticalCenter; text: meta.text }
    }
    component RecordingPill: Item {
        id: recording
        property string elapsed
        readonly property color red: FolderTileStyle.color("E5484D")
        objectName: "recordingPill"
        implicitWidth: recordingRow.implicitWidth + 24
        implicitHeight: recordingRow.implicitHeight + 10
        ContinuousRectangle {
            anchors.fill: parent
            capsule: true
            color: Qt.rgba(recording.red.r, recording.red.g, recording.red.b, 0.1)
        }
        Row {
            id: recordingRow
            anchors.centerIn: parent
            spacing: 6
            Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 7; height: 7; radius: 3.5; color: recording.red }
            // "Recording " and the time as one reading; the digits keep one width.
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: recordingMetrics.advanceWidth(" ")
                Text {
                    id: recordingWord
                    textFormat: Text.PlainText
                    text: qsTr("Recording")
                    font.pixelSize: 12
                    font.weight: Font.Medium
                    color: recording.red
                    FontMetrics { id: recordingMetrics; font: recordingWord.font }
                }
                Text {
                    objectName: "recordingTime"
                    textFormat: Text.PlainText
                    text: recording.elapsed
                    font.family: AppFonts.monospaceFamily
                    font.pixelSize: 12
                    font.weight: Font.Medium
                    color: recording.red
                }
            }
        }
    }
    // Two initials overlapping in a 29-wide frame: the second 11 to the
    // right, ringed in white where it lies over the first.
    component Avatars: Item {
        objectName: "avatarFrame"
        implicitWidth: 29
        implicitHeight: 18
        Repeater {
            model: [["6C8EF5", 0], ["5BC0A8", 11]]
            Rectangle {
                id: avatar
                required property var modelData
                required property int index
                objectName: "avatar"
                x: (29 - 18) / 2 + avatar.modelData[1]
                width: 18
                height: 18
                radius: 9
                color: FolderTileStyle.color(avatar.modelData[0])
                border.width: avatar.index === 1 ? 1.5 : 0
                border.color: "white"
                Text {
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: NotePageGallery.sampleInitials[avatar.index]
                    font.pixelSize: 9
                    font.bold: true
                    color: "white"
                }
            }
        }
    }
    // The date, the time (red while recording) and the participants.
    component PropertyRow: Row {
        id: properties
        property bool recording
        property string timeText
        spacing: 8
        MetaPill { symbol: "calendar"; text: "Wed, Jun 5" }
        RecordingPill { visible: properties.recording; elapsed: properties.timeText }
        MetaPill { objectName: "clockPill"; visible: !properties.recording; symbol: "clock"; text: properties.timeText }
        PillShell {
            objectName: "addParticipantsPill"
            visible: properties.recording
            padH: 10
            dashed: true
            NotePageSymbol { anchors.verticalCenter: parent.verticalCenter; name: "person.badge.plus"; size: 11; color: Theme.token("textSecondary", false) }
            Line { anchors.verticalCenter: parent.verticalCenter; text: qsTr("Add participants") }
        }
        PillShell {
            objectName: "participantsPill"
            visible: !properties.recording
            padH: 10
            padV: 4
            Avatars { anchors.verticalCenter: parent.verticalCenter }
            Line { objectName: "participantNames"; anchors.verticalCenter: parent.verticalCenter; text: NotePageGallery.sampleNamesLine }
        }
    }
    // The tab strip padded 16 by 12, then a rule.
    component TabRow: ColumnLayout {
        default property alias strip: stripHolder.data
        Layout.fillWidth: true
        spacing: 0
        RowLayout {
            id: stripHolder
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            spacing: 10
        }
        NotePageRule {}
    }
    // The frame of one state: title, property row and the white card.
    component Surface: Item {
        id: surface
        property string title: "Untitled meeting"
        property bool placeholderTitle: true
        property bool recording
        property string timeText
        default property alias body: cardBody.data
        objectName: "fullPageFrame"
        width: parent ? parent.width : 0
        height: frameColumn.implicitHeight + 52
        ContinuousRectangle {
            anchors.fill: parent
            radius: 16
            color: FolderTileStyle.color("F4F6F9")
            borderColor: Theme.cardBorder
            borderWidth: 1
        }
        ColumnLayout {
            id: frameColumn
            x: 30
            y: 26
            width: surface.width - 60
            spacing: 0
            Text {
                objectName: "fullPageTitle"
                Layout.fillWidth: true
                Layout.topMargin: 2
                Layout.bottomMargin: 14
                textFormat: Text.PlainText
                text: surface.title
                font.family: Theme.brandFamily
                font.weight: Font.Medium
                font.pixelSize: 25
                color: surface.placeholderTitle ? Theme.token("textPlaceholder", false) : Theme.token("textPrimary", false)
            }
            PropertyRow {
                Layout.bottomMargin: 18
                recording: surface.recording
                timeText: surface.timeText
            }
            Item {
                objectName: "fullPageCard"
                Layout.fillWidth: true
                implicitHeight: cardBody.implicitHeight
                ShadowLayer { source: sheet; color: Qt.rgba(0, 0, 0, 0.05); blur: 12; offsetY: 4 }
                ContinuousRectangle {
                    id: sheet
                    anchors.fill: parent
                    radius: 14
                    color: "white"
                    borderColor: Theme.token("cardBorder", false)
                    borderWidth: 1
                }
                ColumnLayout {
                    id: cardBody
                    width: parent.width
                    spacing: 0
                }
            }
        }
    }
    component NotesLine: Text {
        textFormat: Text.PlainText
        font.pixelSize: 16
        color: Theme.token("textBody", false)
    }
    component CollapsedBlock: Item {
        id: block
        property string title
        property string detail
        objectName: "collapsedBlock"
        Layout.fillWidth: true
        implicitHeight: blockRow.implicitHeight + 28
        ContinuousRectangle {
            anchors.fill: parent
            radius: 12
            color: Theme.token("calendarCardBackground", false)
            borderColor: Theme.token("cardBorder", false)
            borderWidth: 1
        }
        RowLayout {
            id: blockRow
            x: 14
            y: 14
            width: block.width - 28
            spacing: 6
            NotePageSymbol { name: "chevron.right"; size: 10; weight: Font.DemiBold; color: Theme.token("textMuted", false) }
            Text {
                textFormat: Text.PlainText
                text: block.title
                font.pixelSize: 11
                font.weight: Font.DemiBold
                font.letterSpacing: 0.6
                font.capitalization: Font.AllUppercase
                color: Theme.token("textMuted", false)
            }
            Text { textFormat: Text.PlainText; text: "·"; color: Theme.token("textMuted", false) }
            Text {
                objectName: "collapsedDetail"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: block.detail
                maximumLineCount: 1
                elide: Text.ElideRight
                font.pixelSize: 12
                color: Theme.token("textSecondary", false)
            }
        }
    }

    ExplorationCaption { text: qsTr("A · Recording — starts on open") }
    Surface {
        recording: true
        timeText: "00:11"
        TabRow { NotePageRecordingTabStrip { tabs: root.notesTabs } }
        Column {
            objectName: "notesArea"
            Layout.fillWidth: true
            Layout.minimumHeight: 180
            Layout.leftMargin: 18
            Layout.rightMargin: 18
            Layout.topMargin: 16
            Layout.bottomMargin: 16
            spacing: 6
            NotesLine { text: qsTr("accounting progress") }
            NotesLine { text: qsTr("– money in") }
            // The caret stands 2 after the text.
            Row {
                spacing: 2
                NotesLine { objectName: "caretLine"; anchors.verticalCenter: parent.verticalCenter; text: qsTr("– overview") }
                Rectangle {
                    objectName: "notesCaret"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 2
                    height: 18
                    color: root.recordRed
                }
            }
        }
    }

    ExplorationCaption { text: qsTr("B · Recording — Transcript tab") }
    Surface {
        recording: true
        timeText: "01:42"
        TabRow { NotePageRecordingTabStrip { tabs: root.transcriptTabs } }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 18
            Layout.rightMargin: 18
            Layout.topMargin: 16
            Layout.bottomMargin: 16
            spacing: 12
            ColumnLayout {
                objectName: "transcriptTurn"
                Layout.fillWidth: true
                spacing: 8
                Row {
                    spacing: 8
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 13
                        height: 13
                        radius: 6.5
                        color: "transparent"
                        border.width: 2
                        border.color: Theme.token("textMuted", false)
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        text: NotePageGallery.sampleSpeaker
                        font.pixelSize: 13
                        font.weight: Font.Medium
                        color: Theme.token("textSecondary", false)
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        text: "01:31"
                        font.pixelSize: 12
                        color: Theme.token("textMuted", false)
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    Rectangle { objectName: "turnRule"; Layout.fillHeight: true; implicitWidth: 2; color: Theme.token("border", false) }
                    Text {
                        objectName: "turnText"
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: "braided into your meeting summary afterwards. Here, it's helpful to make use of the @ mention to link relevant pages or people."
                        wrapMode: Text.Wrap
                        lineHeightMode: Text.FixedHeight
                        lineHeight: turnMetrics.height + 4
                        font.pixelSize: 15
                        color: Theme.token("textBody", false)
                        FontMetrics { id: turnMetrics; font.pixelSize: 15 }
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                Rectangle {
                    objectName: "liveRule"
                    Layout.alignment: Qt.AlignTop
                    implicitWidth: 2
                    implicitHeight: 22
                    color: Theme.token("border", false)
                }
                Text {
                    Layout.fillWidth: true
                    Layout.maximumWidth: implicitWidth
                    Layout.alignment: Qt.AlignTop
                    textFormat: Text.PlainText
                    text: "For example, you could link a product roadmap or a teammate you'd like to follow up with afterwards."
                    wrapMode: Text.Wrap
                    lineHeightMode: Text.FixedHeight
                    lineHeight: turnMetrics.height + 4
                    font.pixelSize: 15
                    color: Theme.token("textMuted", false)
                }
                NotePageThinkingDots { Layout.alignment: Qt.AlignTop }
                Item { Layout.fillWidth: true }
            }
        }
    }

    ExplorationCaption { text: qsTr("C · Thinking — generating summary") }
    Surface {
        timeText: qsTr("12 min")
        TabRow {
            NotePageTabStrip {
                tabs: root.standardTabs
                trailing: Component { NotePagePill { text: "Thinking"; textColor: Theme.token("textMuted", false) } }
            }
        }
        NotePageThinkingChecklist {
            Layout.leftMargin: 18
            Layout.rightMargin: 18
            Layout.topMargin: 16
            Layout.bottomMargin: 16
            spacing: 16
        }
    }

    ExplorationCaption { text: qsTr("D · Ready — summary, your notes, transcript") }
    Surface {
        title: "Accounting Progress and Meeting Notes Features"
        placeholderTitle: false
        timeText: qsTr("12 min")
        TabRow {
            NotePageTabStrip {
                tabs: root.standardTabs
                trailing: Component { NotePageCopyLinkButton {} }
            }
        }
        ColumnLayout {
            objectName: "readySummary"
            Layout.fillWidth: true
            Layout.leftMargin: 18
            Layout.rightMargin: 18
            Layout.topMargin: 16
            Layout.bottomMargin: 16
            spacing: 24
            Text {
                textFormat: Text.PlainText
                text: qsTr("Summary")
                font.pixelSize: 11
                font.weight: Font.DemiBold
                font.letterSpacing: 0.6
                font.capitalization: Font.AllUppercase
                color: Theme.token("textMuted", false)
            }
            Repeater {
                model: NotePageGallery.sampleSummary()
                NotePageSummarySection {
                    required property var modelData
                    title: modelData.title
                    bullets: modelData.bullets
                }
            }
            CollapsedBlock { title: qsTr("Your notes"); detail: qsTr("accounting progress · money in · overview") }
            CollapsedBlock { title: qsTr("Transcript"); detail: qsTr("%1 + 1 other · 12 min").arg(NotePageGallery.sampleSpeaker) }
        }
        NotePageRule {}
        NotePageFeedbackFooter {
            Layout.leftMargin: 18
            Layout.rightMargin: 18
            Layout.topMargin: 24
            Layout.bottomMargin: 12
        }
    }
}
