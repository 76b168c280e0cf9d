import QtQuick
import QtQuick.Controls
import Velmora.QuickAccess
import Velmora.Design

// The quick-access card: a grip to resize, a note editor, and a bottom bar
// with the character count and one action, or the recording controls.
Item {
    id: root
    required property QuickAccessViewModel model
    // Controls' tips in the design's dark tip, on every appearance.
    palette.toolTipBase: Theme.toolTipFill
    palette.toolTipText: Theme.toolTipText
    property bool dark: Theme.dark
    property bool appeared: false

    width: 612
    height: 236
    // What the window is cut to without a compositor: the card.
    readonly property rect shownArea: Qt.rect(card.x, card.y, card.width, card.height)
    readonly property real shownRadius: 18

    // Called each time the window is brought up: focus and entrance.
    function presented() {
        editor.forceActiveFocus()
        appeared = false
        // The lint of this Qt takes Qt.callLater for a property.
        Qt.callLater(function() { root.appeared = true }) // qmllint disable type
    }
    function tok(name) { return Theme.token(name, root.dark) }
    function withAlpha(c, a) { return Qt.rgba(c.r, c.g, c.b, c.a * a) }

    Keys.onEscapePressed: root.model.dismiss()

    ShadowLayer {
        source: card
        color: Qt.rgba(0, 0, 0, 0.2)
        blur: 20
        offsetY: 8
    }

    Item {
        id: card
        objectName: "quickAccessCard"
        x: 56
        y: 44
        width: 500
        height: root.height - 44 - 60
        opacity: root.appeared ? 1 : 0
        scale: root.appeared || Theme.reduceMotion ? 1 : 0.98
        transformOrigin: Item.Bottom
        transform: Translate { y: root.appeared || Theme.reduceMotion ? 0 : 8 }
        Behavior on opacity { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
        Behavior on scale { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }

        ContinuousRectangle {
            anchors.fill: parent
            radius: 18
            color: root.dark ? "#1C1C1E" : "#FFFFFF"
        }
        ContinuousRectangle {
            anchors.fill: parent
            radius: 18
            color: root.withAlpha(root.tok("controlSurface"), 0.62)
            borderColor: Qt.rgba(1, 1, 1, 0.3)
            borderWidth: 1
        }

        Column {
            anchors.fill: parent
            spacing: 0

            // The grip: drag up or down to resize the panel.
            Item {
                id: grip
                objectName: "quickAccessGrip"
                width: parent.width
                height: 14
                ContinuousRectangle {
                    anchors.centerIn: parent
                    width: 32
                    height: 4
                    capsule: true
                    color: root.withAlpha(root.tok("textMuted"), gripHover.hovered ? 0.5 : 0.22)
                }
                HoverHandler { id: gripHover; cursorShape: Qt.SizeVerCursor }
                DragHandler {
                    target: null
                    onActiveChanged: if (active) root.model.resizeBegan()
                    onTranslationChanged: if (active) root.model.resizeChanged(-translation.y)
                }
            }

            Item {
                width: parent.width
                height: parent.height - grip.height - bar.height - 1
                TextArea {
                    id: editor
                    objectName: "quickAccessEditor"
                    anchors.fill: parent
                    leftPadding: 16
                    rightPadding: 16
                    topPadding: 2
                    bottomPadding: 6
                    background: null
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    font.pixelSize: 14
                    color: root.tok("textPrimary")
                    selectionColor: root.tok("velmoraBlue")
                    text: root.model.text
                    onTextChanged: if (text !== root.model.text) root.model.text = text
                    // A held Return saves once; its repeats type line breaks.
                    Keys.onReturnPressed: (event) => {
                        event.accepted = !event.isAutoRepeat
                            && root.model.returnPressed(event.modifiers & Qt.ShiftModifier,
                                                        event.modifiers & Qt.ControlModifier)
                    }
                    Keys.onEnterPressed: (event) => {
                        event.accepted = !event.isAutoRepeat
                            && root.model.returnPressed(event.modifiers & Qt.ShiftModifier,
                                                        event.modifiers & Qt.ControlModifier)
                    }
                    Keys.onEscapePressed: root.model.dismiss()
                }
                Text {
                    objectName: "quickAccessPlaceholder"
                    x: 21
                    y: 2
                    visible: root.model.text.length === 0
                    text: root.model.placeholder
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    color: root.tok("textMuted")
                }
            }

            Rectangle {
                width: parent.width
                height: 1
                color: root.withAlpha(root.tok("border"), 0.7)
            }

            Item {
                id: bar
                width: parent.width
                height: 52

                // Idle: the mark, the count and the one action.
                Row {
                    visible: !root.model.isRecordingActive
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 10
                    VelmoraSymbol {
                        width: 16 * 0.62
                        height: 20 * 0.62
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text {
                        id: count
                        objectName: "quickAccessCount"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.model.saveError.length > 0 ? root.model.saveError : root.model.characterCountText
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        color: root.model.saveError.length > 0 ? root.tok("dangerText") : root.tok("textMuted")
                    }
                }
                Row {
                    visible: !root.model.isRecordingActive
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 10
                    Text {
                        id: hint
                        visible: root.model.showsReturnHint
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Ctrl+\u23CE"
                        font.pixelSize: 12
                        color: root.tok("textMuted")
                    }
                    BusyIndicator {
                        visible: root.model.panelState === QuickAccessViewModel.PanelState.starting
                        running: visible
                        width: 28
                        height: 28
                    }
                    QuickAccessPill {
                        id: action
                        objectName: "quickAccessAction"
                        visible: root.model.actionTitle.length > 0
                        title: root.model.actionTitle
                        symbol: root.model.panelState === QuickAccessViewModel.PanelState.ready ? "circle.fill" : ""
                        pillEnabled: root.model.actionEnabled
                        dark: root.dark
                        onClicked: root.model.triggerAction()
                    }
                }

                // Recording: dot, time, levels, pause, open in notes, stop.
                Row {
                    visible: root.model.isRecordingActive
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 32
                    spacing: 10
                    Rectangle {
                        width: 8
                        height: 8
                        radius: 4
                        anchors.verticalCenter: parent.verticalCenter
                        color: "#EF4444"
                        opacity: root.model.isPaused ? 0.4 : 1
                    }
                    Text {
                        objectName: "quickAccessElapsed"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.model.elapsedText
                        font.pixelSize: 12
                        font.weight: Font.Medium
                        color: root.tok("textBody")
                    }
                    InlineWaveform {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(20, parent.width - x - 30 * 3 - 10 * 3)
                        levels: root.model.levels
                        paused: root.model.isPaused
                        dark: root.dark
                    }
                    ControlIconButton {
                        symbol: root.model.isPaused ? "play.fill" : "pause.fill"
                        help: root.model.isPaused ? qsTr("Resume") : qsTr("Pause")
                        dark: root.dark
                        onClicked: root.model.pauseResume()
                    }
                    ControlIconButton {
                        symbol: "arrow.up.forward.square"
                        help: qsTr("Open in notes")
                        dark: root.dark
                        onClicked: root.model.openInNotes()
                    }
                    StopCircleButton {
                        dark: root.dark
                        onClicked: root.model.stop()
                    }
                }
            }
        }
    }
}
