import QtQuick
import Velmora.Design
import Velmora.Reference.NotePage

// The loupe's card: "TRANSCRIPT SUMMARY", three pulsing bars for 0.65 s,
// then the passage typed out a word every 28 ms. Made afresh at each
// opening; its timers go with it when the card closes.
Item {
    id: content
    objectName: "transcriptPopoverContent"
    property string snippet: ""
    property bool isLoading: true
    property string displayed: ""
    readonly property var words: NoteViewText.loupeWords(snippet)
    property int shown: 0
    width: 380
    height: column.height + 32

    function step() {
        shown += 1
        displayed = NoteViewText.loupeText(words, shown)
        if (shown >= words.length)
            stepper.stop()
    }
    Timer {
        id: loading
        interval: 650
        running: true
        onTriggered: {
            content.isLoading = false
            content.step()
            if (content.shown < content.words.length)
                stepper.start()
        }
    }
    Timer { id: stepper; interval: 28; repeat: true; onTriggered: content.step() }

    Column {
        id: column
        x: 16
        y: 16
        width: 348
        spacing: 12
        Text {
            text: qsTr("TRANSCRIPT SUMMARY")
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: Font.DemiBold
            font.letterSpacing: 0.6
            color: Theme.textMuted
        }
        Item {
            width: parent.width
            height: full.height
            // The whole passage, unseen, gives the card its final height at once.
            Text {
                id: full
                width: parent.width
                opacity: 0
                wrapMode: Text.Wrap
                text: content.snippet
                textFormat: Text.PlainText
                font.pixelSize: 15
                lineHeightMode: Text.FixedHeight
                lineHeight: 23
            }
            Column {
                objectName: "transcriptPopoverBars"
                visible: content.isLoading
                width: parent.width
                spacing: 12
                Repeater {
                    model: [0.78, 0.92, 0.85]
                    Rectangle {
                        required property real modelData
                        width: parent.width * modelData
                        height: 14
                        radius: 6
                        color: "#D2D2D2" // the same in light and dark
                        SequentialAnimation on opacity {
                            running: content.isLoading && !Theme.reduceMotion // qmllint disable unqualified
                            loops: Animation.Infinite
                            NumberAnimation { from: 0.35; to: 1; duration: 750; easing.type: Easing.InOutQuad }
                            NumberAnimation { from: 1; to: 0.35; duration: 750; easing.type: Easing.InOutQuad }
                        }
                    }
                }
            }
            Text {
                objectName: "transcriptPopoverText"
                visible: !content.isLoading
                width: parent.width
                wrapMode: Text.Wrap
                text: content.displayed
                textFormat: Text.PlainText
                font.pixelSize: 15
                lineHeightMode: Text.FixedHeight
                lineHeight: 23
                color: Theme.textBody
            }
        }
    }
}
