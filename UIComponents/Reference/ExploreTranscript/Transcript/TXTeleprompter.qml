import QtQuick
import QtQuick.Shapes
import Velmora.Design
import Velmora.Reference.ExploreTranscript

// Teleprompter: only the live sentence is large, its current word in blue;
// the two finished turns sit above it, small and dimmed, under a top fade.
TXPanel {
    id: layout
    objectName: "txTeleprompter"
    property bool reduceMotion: Theme.reduceMotion
    property real time: clock.time
    readonly property txTurn live: TXSample.liveTurn
    readonly property var liveWords: TXSample.liveWords
    readonly property string highlight: reduceMotion ? ""
        : TXPhases.highlightMarkup(liveWords, time, Theme.textPrimary, Theme.velmoraBlue,
                                   Qt.rgba(Theme.textMuted.r, Theme.textMuted.g, Theme.textMuted.b, 0.4))
    readonly property color surface: TXSample.panelBackground(Theme.dark)
    topPadding: 24; bottomPadding: 24; leftPadding: 24; rightPadding: 24
    spacing: 12
    clip: true

    TXTimeline {
        id: clock
        objectName: "txTimeline"
        interval: 90
        running: layout.visible && !layout.reduceMotion
    }

    Text {
        objectName: "txHistory1"
        width: layout.column.width
        textFormat: Text.PlainText
        text: TXSample.turn(0).text
        maximumLineCount: 1
        elide: Text.ElideRight
        font.pixelSize: 14
        color: Theme.textMuted
        opacity: 0.4
    }
    Text {
        objectName: "txHistory2"
        width: layout.column.width
        textFormat: Text.PlainText
        text: TXSample.turn(1).text
        maximumLineCount: 1
        elide: Text.ElideRight
        font.pixelSize: 15
        color: Theme.textMuted
        opacity: 0.7
    }
    Item {
        width: layout.column.width
        height: speakerRow.height + 2
        Row {
            id: speakerRow
            y: 2
            spacing: 8
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 8
                height: 8
                radius: 4
                color: TXSample.accentColor(layout.live.isMe)
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: TXSample.displayName(layout.live.isMe)
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: TXSample.accentColor(layout.live.isMe)
            }
        }
    }
    TXText {
        objectName: "txTeleprompterLive"
        width: layout.column.width
        text: layout.highlight !== "" ? layout.highlight : layout.live.text
        textFormat: layout.highlight !== "" ? Text.StyledText : Text.PlainText
        font.pixelSize: 21
        font.weight: Font.Medium
        lineSpacing: 4
    }

    // Rounded like the panel, so its top corners stay inside it.
    overlay: ContinuousRectangle {
        objectName: "txTopFade"
        width: layout.width
        height: 34
        radius: 16
        gradient: LinearGradient {
            x1: 0; y1: 0; x2: 0; y2: 34
            GradientStop { position: 0; color: layout.surface }
            GradientStop { position: 1; color: Qt.rgba(layout.surface.r, layout.surface.g, layout.surface.b, 0) }
        }
    }
}
