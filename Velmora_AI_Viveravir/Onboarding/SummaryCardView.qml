import QtQuick
import QtQuick.Shapes
import Velmora.Design
import Velmora.Onboarding

// The welcome page's demo note: a meeting recorded, "Generate notes"
// clicked, the summary streaming in, the ask bar hovered, in a loop. Every
// part is a picture; nothing takes input.
// Not bound (pragma ComponentBehavior): bound, this Qt compiles the bindings
// that read a value only to depend on it without that read, so they stop
// updating. The lint then cannot follow ids into the components, and the
// lines that use them say so.
Item {
    id: card
    objectName: "summaryCard"
    property bool animated: true
    // Keeps the frame the film has reached (see SummaryCardModel.held).
    property bool held: false
    readonly property alias film: film
    readonly property bool live: film.live
    readonly property var rows: WelcomeLayout.summaryRows()
    readonly property list<var> lines: WelcomeLayout.transcriptLines()
    readonly property bool effects: GraphicsInfo.api !== GraphicsInfo.Software

    implicitHeight: body.implicitHeight

    SummaryCardModel {
        id: film
        animated: card.animated
        held: card.held
        reduceMotion: Theme.reduceMotion
    }

    opacity: !live || film.revealed ? 1 : 0
    scale: !live || film.revealed ? 1 : 0.98
    Behavior on opacity { NumberAnimation { duration: 500; easing.type: Easing.OutQuad } }
    Behavior on scale { NumberAnimation { duration: 500; easing.type: Easing.OutQuad } }

    ShadowLayer { source: frame; color: Qt.rgba(0, 0, 0, 0.12); blur: 24; offsetY: 12; cached: true }
    ContinuousRectangle {
        id: frame
        anchors.fill: parent
        radius: 28
        color: Theme.appBackground
        borderColor: Theme.cardBorder
        borderWidth: 1
    }

    Column {
        id: body
        width: parent.width
        spacing: 0

        Row {
            x: 16
            topPadding: 16
            spacing: 6
            Repeater {
                model: ["#FF5F57", "#FEBC2E", "#28C840"]
                Rectangle { required property color modelData; width: 12; height: 12; radius: 6; color: modelData }
            }
        }
        Column {
            x: 24
            width: parent.width - 48
            topPadding: 24
            bottomPadding: 24
            spacing: 0

            Text {
                text: "Kickoff — Acme rebrand"
                textFormat: Text.PlainText
                font.pixelSize: 20
                font.weight: Font.Medium
                color: Theme.textPrimary
            }
            Item { width: 1; height: 12 }
            Row {
                height: 24
                spacing: 16
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    Icon { anchors.verticalCenter: parent.verticalCenter; name: "calendar"; size: 12; color: Theme.textSecondary }
                    Text {
                        text: "Tue · 10:00–10:25 AM"
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        color: Theme.textSecondary
                    }
                }
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: -6
                        Avatar { letter: "M"; fill: Theme.avatarBlue; ring: 0 }
                        Avatar { letter: "T"; fill: Theme.avatarPurple; ring: 2 }
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Maren, Tomas"
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        color: Theme.textSecondary
                    }
                }
                Rectangle {
                    objectName: "recordingPill"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: opacity > 0
                    opacity: film.showsRecordingPill ? 1 : 0
                    scale: film.showsRecordingPill ? 1 : 0.92
                    Behavior on opacity { NumberAnimation { duration: 280 } }
                    Behavior on scale { NumberAnimation { duration: 280 } }
                    width: pillRow.implicitWidth + 20
                    height: pillRow.implicitHeight + 10
                    radius: height / 2
                    color: Theme.adaptive(0xFEF3F2, 0x3A1D1B, 1, Theme.dark)
                    Row {
                        id: pillRow
                        anchors.centerIn: parent
                        spacing: 6
                        Rectangle {
                            id: dot
                            anchors.verticalCenter: parent.verticalCenter
                            width: 7
                            height: 7
                            radius: 3.5
                            color: Theme.adaptive(0xD92D20, 0xF04438, 1, Theme.dark)
                            property real t: 0
                            opacity: 0.7 + 0.3 * Math.sin(2 * Math.PI * t / 1.6)
                            Timer {
                                interval: 33
                                repeat: true
                                running: film.showsRecordingPill && film.moving
                                onTriggered: dot.t = Date.now() / 1000
                            }
                        }
                        Text {
                            text: qsTr("Recording ") + film.timerText
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            font.weight: Font.Medium
                            color: Theme.adaptive(0xB42318, 0xF97066, 1, Theme.dark)
                        }
                    }
                }
            }
            Item { width: 1; height: 20 }
            Item {
                id: tabBar
                width: parent.width
                height: 39
                Row {
                    id: tabs
                    height: 30
                    spacing: 4
                    Tab { tab: SummaryCardModel.Tab.summary; glyph: "list.bullet"; label: "Summary" }
                    Tab { tab: SummaryCardModel.Tab.notes; glyph: "pencil"; label: "Notes" }
                    Tab { tab: SummaryCardModel.Tab.transcript; glyph: "waveform"; label: "Transcript" }
                }
                Item {
                    id: trailing
                    anchors.left: tabs.right
                    anchors.right: parent.right
                    height: 30
                    Row {
                        objectName: "recordingControls"
                        anchors.centerIn: parent
                        anchors.horizontalCenterOffset: 6
                        spacing: 10
                        visible: opacity > 0
                        opacity: film.showsRecordingControls ? 1 : 0
                        Behavior on opacity { NumberAnimation { duration: 280 } }
                        Waveform { width: trailing.width - 12 - 64 - 20; height: 16; anchors.verticalCenter: parent.verticalCenter }
                        ControlButton { glyph: "pause.fill" }
                        ControlButton { glyph: "stop.fill" }
                    }
                    Rectangle {
                        id: generateButton
                        objectName: "generateNotes"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        visible: film.showsGenerateButton
                        scale: film.ctaPressed ? 0.94 : 1
                        Behavior on scale { NumberAnimation { duration: 120 } }
                        width: generateRow.implicitWidth + 24
                        height: generateRow.implicitHeight + 12
                        radius: height / 2
                        color: Theme.actionBlue
                        Row {
                            id: generateRow
                            anchors.centerIn: parent
                            spacing: 6
                            Icon { anchors.verticalCenter: parent.verticalCenter; name: "sparkles"; size: 11; color: "white" }
                            Text {
                                text: "Generate notes"
                                textFormat: Text.PlainText
                                font.pixelSize: 12
                                font.weight: Font.Medium
                                color: "white"
                            }
                        }
                    }
                }
                Rectangle { y: 38; width: parent.width; height: 1; color: Theme.cardBorder }
            }
            Item { width: 1; height: 16 }
            Item {
                id: paneBox
                width: parent.width
                height: 260
                clip: true

                Flickable {
                    id: pane
                    anchors.fill: parent
                    interactive: false
                    contentHeight: paneColumn.implicitHeight
                    Column {
                        id: paneColumn
                        width: pane.width
                        Column {
                            visible: film.showsTranscript
                            width: parent.width
                            topPadding: 6
                            spacing: 10
                            Repeater {
                                model: card.lines
                                delegate: Item {
                                    id: line
                                    required property var modelData
                                    required property int index
                                    width: paneColumn.width // qmllint disable unqualified
                                    height: bubble.height
                                    opacity: index < film.visibleBubbles ? 1 : 0 // qmllint disable unqualified
                                    Behavior on opacity { NumberAnimation { duration: 420; easing.type: Easing.OutCubic } }
                                    Rectangle {
                                        id: bubble
                                        x: line.modelData.isMe ? parent.width - width : 0
                                        y: line.index < film.visibleBubbles ? 0 : 8 // qmllint disable unqualified
                                        Behavior on y { NumberAnimation { duration: 420; easing.type: Easing.OutCubic } }
                                        width: Math.min(360, bubbleText.implicitWidth + 24)
                                        height: bubbleText.implicitHeight + 16
                                        radius: 12
                                        color: line.modelData.isMe
                                               ? Qt.rgba(Theme.velmoraBlue.r, Theme.velmoraBlue.g, Theme.velmoraBlue.b, 0.1)
                                               : Theme.surfaceMuted
                                        Text {
                                            id: bubbleText
                                            x: 12
                                            y: 8
                                            width: Math.min(implicitWidth, 336)
                                            text: line.modelData.text
                                            textFormat: Text.PlainText
                                            wrapMode: Text.WordWrap
                                            font.pixelSize: 13
                                            lineHeight: 1.15
                                            color: Theme.textPrimary
                                        }
                                    }
                                }
                            }
                        }
                        Column {
                            id: summaryColumn
                            visible: !film.showsTranscript
                            width: parent.width
                            Repeater {
                                model: card.rows
                                delegate: SummaryRow {}
                            }
                            Item {
                                id: head
                                width: 1
                                height: film.streaming ? indicator.height + 10 : 1
                                Rectangle {
                                    id: indicator
                                    objectName: "enhancingIndicator"
                                    visible: film.streaming
                                    y: 10
                                    width: indicatorRow.implicitWidth + 20
                                    height: indicatorRow.implicitHeight + 10
                                    radius: height / 2
                                    color: Theme.brandTint
                                    Row {
                                        id: indicatorRow
                                        anchors.centerIn: parent
                                        spacing: 6
                                        Icon {
                                            anchors.verticalCenter: parent.verticalCenter
                                            name: "arrow.triangle.2.circlepath"
                                            size: 10
                                            color: Theme.velmoraBlue
                                            RotationAnimation on rotation {
                                                running: film.streaming && film.moving
                                                from: 0; to: 360; duration: 1000; loops: Animation.Infinite
                                            }
                                        }
                                        Text {
                                            text: "Enhancing notes"
                                            textFormat: Text.PlainText
                                            font.pixelSize: 11
                                            font.weight: Font.Medium
                                            color: Theme.velmoraBlue
                                        }
                                    }
                                }
                            }
                        }
                    }
                    // The growing end stays about three quarters down the pane.
                    Connections {
                        target: film
                        function onStreamedCharsChanged() {
                            if (film.streaming)
                                pane.contentY = Math.max(0, summaryColumn.y + head.y + 0.76 * head.height - 0.76 * pane.height)
                        }
                        function onChanged() {
                            if (film.phase === SummaryCardModel.Phase.done && pane.contentY > 0 && !scrollBack.running)
                                scrollBack.start()
                            else if (film.showsTranscript)
                                pane.contentY = 0
                        }
                    }
                    NumberAnimation { id: scrollBack; target: pane; property: "contentY"; to: 0; duration: 600; easing.type: Easing.InOutQuad }
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 56
                    gradient: Gradient {
                        GradientStop { position: 0; color: Qt.rgba(Theme.appBackground.r, Theme.appBackground.g, Theme.appBackground.b, 0) }
                        GradientStop { position: 1; color: Theme.appBackground }
                    }
                }
                Item {
                    id: askBar
                    objectName: "askBar"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: askRow.implicitWidth + 34
                    height: 44
                    y: film.askBarShown ? parent.height - 12 - height - (film.askHovered ? 2 : 0) : parent.height + 4
                    opacity: film.askBarShown ? 1 : 0
                    Behavior on y { NumberAnimation { duration: 420; easing.type: Easing.OutCubic } }
                    Behavior on opacity { NumberAnimation { duration: 420 } }
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: -3
                        radius: 29
                        color: "transparent"
                        border.width: 3
                        border.color: Qt.rgba(118 / 255, 169 / 255, 250 / 255, film.askHovered ? 0.22 : 0.13)
                    }
                    ContinuousRectangle {
                        anchors.fill: parent
                        radius: 26
                        color: Theme.controlSurface
                        borderWidth: 1.2
                        borderGradient: AskBorderGradient {
                            centerX: askBar.width / 2
                            centerY: askBar.height / 2
                            angle: 90
                        }
                    }
                    Row {
                        id: askRow
                        x: 18
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 10
                        Icon { anchors.verticalCenter: parent.verticalCenter; name: "sparkle"; size: 16; color: "#146BF5" }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Ask about this note"
                            textFormat: Text.PlainText
                            font.pixelSize: 14
                            color: Theme.dark ? "#9A9AA1" : "#63646A"
                        }
                    }
                }
            }
        }
    }

    // The cursor layer: the arrow's tip on the target's centre once arrived,
    // on its approach point before.
    Item {
        id: cursorLayer
        anchors.fill: parent
        readonly property Item targetItem: film.cursorTarget === SummaryCardModel.CursorTarget.generate
                                           ? (generateButton.visible ? generateButton : null)
                                           : film.cursorTarget === SummaryCardModel.CursorTarget.ask
                                             ? (film.askBarShown ? askBar : null) : null
        readonly property point approach: film.cursorArrived ? Qt.point(0, 0)
                                          : film.cursorTarget === SummaryCardModel.CursorTarget.generate ? Qt.point(30, 52) : Qt.point(132, 4)
        Item {
            id: cursor
            objectName: "demoCursor"
            visible: cursorLayer.targetItem !== null
            width: 14
            height: 21
            // Re-read whenever the target moves or resizes.
            readonly property point centre: {
                const t = cursorLayer.targetItem
                if (!t)
                    return Qt.point(0, 0)
                t.x; t.y; t.width; t.height; card.width; card.height
                return t.mapToItem(cursorLayer, t.width / 2, t.height / 2)
            }
            x: centre.x + cursorLayer.approach.x
            y: centre.y + cursorLayer.approach.y
            Behavior on x { NumberAnimation { duration: 550; easing.type: Easing.Bezier; easing.bezierCurve: [0.4, 0, 0.2, 1, 1, 1] } }
            Behavior on y { NumberAnimation { duration: 550; easing.type: Easing.Bezier; easing.bezierCurve: [0.4, 0, 0.2, 1, 1, 1] } }
            opacity: film.cursorVisible ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.OutQuad } }
            transform: Scale { xScale: film.cursorPressed ? 0.84 : 1; yScale: xScale }
            Shape {
                anchors.fill: parent
                layer.enabled: card.effects
                layer.samples: 4
                ShapePath {
                    fillColor: "white"
                    strokeColor: Qt.rgba(0, 0, 0, 0.55)
                    strokeWidth: 1
                    joinStyle: ShapePath.MiterJoin
                    scale: Qt.size(7 / 6, 7 / 6)
                    startX: 0; startY: 0
                    PathLine { x: 0; y: 14.2 }
                    PathLine { x: 3.5; y: 10.9 }
                    PathLine { x: 5.7; y: 16.4 }
                    PathLine { x: 8.1; y: 15.4 }
                    PathLine { x: 5.9; y: 10 }
                    PathLine { x: 10.6; y: 9.8 }
                    PathLine { x: 0; y: 0 }
                }
            }
        }
    }

    component Avatar: Rectangle {
        property string letter
        property color fill
        property real ring: 0
        width: 20
        height: 20
        radius: 10
        color: fill
        border.width: ring
        border.color: Theme.appBackground
        Text {
            anchors.centerIn: parent
            text: parent.letter
            textFormat: Text.PlainText
            font.pixelSize: 10
            font.weight: Font.Medium
            color: "white"
        }
    }

    component Tab: Item {
        id: tabItem
        property int tab
        property string glyph
        property string label
        readonly property bool current: film.displayedTab === tab // qmllint disable unqualified
        width: tabRow.implicitWidth + 24
        height: 30
        Rectangle {
            anchors.fill: parent
            visible: tabItem.current
            radius: height / 2
            color: Theme.controlSurface
            border.width: 1
            border.color: Theme.cardBorder
        }
        Row {
            id: tabRow
            anchors.centerIn: parent
            spacing: 6
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: tabItem.glyph
                size: 11
                color: tabItem.current ? Theme.textPrimary : Theme.textSecondary
            }
            Text {
                text: tabItem.label
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: tabItem.current ? Font.Medium : Font.Normal
                color: tabItem.current ? Theme.textPrimary : Theme.textSecondary
            }
        }
    }

    component ControlButton: Rectangle {
        property string glyph
        width: 22
        height: 22
        radius: 11
        color: Theme.surfaceMuted
        border.width: 1
        border.color: Theme.cardBorder
        Icon { anchors.centerIn: parent; name: parent.glyph; size: 9; color: Theme.textSecondary }
    }

    component Waveform: Item {
        id: wave
        readonly property int bars: Math.max(8, Math.floor((width + 2) / 4))
        property real t: 0
        Timer {
            interval: 33 // 30 frames a second are smooth enough for bars this small
            repeat: true
            running: film.showsRecordingControls && film.moving // qmllint disable unqualified
            onTriggered: wave.t = Date.now() / 1000
        }
        Row {
            anchors.centerIn: parent
            spacing: 2
            Repeater {
                model: wave.bars
                Rectangle {
                    id: bar
                    required property int index
                    width: 2
                    height: 16
                    radius: 1
                    color: Qt.rgba(Theme.textSecondary.r, Theme.textSecondary.g, Theme.textSecondary.b, 0.55)
                    transform: Scale {
                        origin.y: 8
                        yScale: 0.675 + 0.325 * Math.sin(2 * Math.PI * (wave.t / 1.1 + 2.2 * bar.index / wave.bars)) // qmllint disable unqualified
                    }
                }
            }
        }
    }

    component SummaryRow: Item {
        id: summaryRow
        required property var modelData
        required property int index
        readonly property var rowInfo: { film.streamedChars; film.phase; film.live; return film.rowState(index) } // qmllint disable unqualified
        readonly property bool heading: modelData.kind === "heading"
        readonly property bool sub: modelData.kind === "sub"
        readonly property color textColour: sub ? Theme.textSecondary : Theme.textPrimary
        readonly property real above: heading ? 12 : sub ? 4 : 6
        visible: rowInfo.revealed >= 1
        width: parent ? parent.width : 0
        height: visible ? rowText.implicitHeight + above : 0

        function escaped(s) { return s.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;") }
        function colourText(c, a) { return Qt.rgba(c.r, c.g, c.b, a).toString() }

        Text {
            x: summaryRow.sub ? 14 : 0
            y: summaryRow.above
            width: 14
            text: summaryRow.modelData.marker
            textFormat: Text.PlainText
            font.pixelSize: 14
            color: summaryRow.sub || summaryRow.heading ? Theme.textSecondary : Theme.textPrimary
        }
        Text {
            id: rowText
            x: (summaryRow.sub ? 14 : 0) + 14
            y: summaryRow.above
            width: summaryRow.width - x - 6
            wrapMode: Text.WordWrap
            textFormat: Text.StyledText
            font.pixelSize: 14
            font.weight: summaryRow.heading ? Font.Medium : Font.Normal
            lineHeight: 1.2
            color: summaryRow.textColour
            text: {
                const full = summaryRow.modelData.text
                const shown = full.substring(0, summaryRow.rowInfo.revealed)
                const solid = escaped(shown.substring(0, summaryRow.rowInfo.faintFrom))
                const faint = escaped(shown.substring(summaryRow.rowInfo.faintFrom))
                return solid + (faint.length ? "<font color=\"" + colourText(summaryRow.textColour, 0.3) + "\">" + faint + "</font>" : "")
            }
        }
        Rectangle {
            id: caret
            visible: film.streamingRow === summaryRow.index // qmllint disable unqualified
            x: rowText.x + Math.min(rowText.width, rowText.contentWidth) + 2
            y: summaryRow.above + 2
            width: 1.5
            height: 14
            radius: 1
            color: Theme.textPrimary
            property bool on: true
            Timer {
                interval: 500
                repeat: true
                running: caret.visible && film.moving // qmllint disable unqualified
                onTriggered: caret.on = !caret.on
            }
            opacity: on ? 1 : 0
        }
    }
}
