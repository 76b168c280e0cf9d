import QtQuick
import Velmora.Design
import Velmora.Reference.NotePage

// Notes shown line by line: three heading sizes, bullets, numbered items,
// quotes, body text and blank-line gaps, each line classed on its own.
// Inline emphasis, code and web or mail links are styled; the rest shows
// as typed.
Column {
    id: md
    objectName: "markdownText"
    property string markdown: ""
    readonly property list<var> lines: NoteViewText.markdownLines(markdown)
    spacing: 6

    Repeater {
        model: md.lines
        delegate: Item {
            id: line
            required property var modelData
            // In the line classes' order.
            readonly property int kind: modelData.kind
            readonly property bool numbered: kind === 0
            readonly property bool bullet: kind === 4
            readonly property bool quote: kind === 5
            readonly property bool spacer: kind === 7
            readonly property real lead: numbered ? 28 : bullet ? 12 : quote ? 13 : 0
            objectName: "markdownLine"
            width: md.width // qmllint disable unqualified
            height: spacer ? 4 : body.y + body.height

            Rectangle {
                visible: line.bullet
                y: 7
                width: 4
                height: 4
                radius: 2
                color: Theme.textMuted
            }
            Text {
                visible: line.numbered
                width: 20
                horizontalAlignment: Text.AlignRight
                text: line.modelData.label
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: Font.Medium
                color: Theme.textMuted
            }
            Rectangle {
                visible: line.quote
                width: 3
                height: line.height
                color: Qt.rgba(Theme.velmoraBlue.r, Theme.velmoraBlue.g, Theme.velmoraBlue.b, 0.6)
            }
            Text {
                id: body
                objectName: "markdownLineText"
                visible: !line.spacer
                x: line.lead
                y: line.kind === 1 ? 4 : line.kind === 2 ? 2 : 0
                width: md.width - line.lead // qmllint disable unqualified
                wrapMode: Text.Wrap
                text: line.modelData.markup
                textFormat: Text.StyledText
                font.family: line.kind === 1 || line.kind === 2 ? Theme.brandFamily : Qt.application.font.family // qmllint disable type
                font.pixelSize: line.kind === 1 ? 22 : line.kind === 2 ? 18 : 14
                font.weight: line.kind === 1 || line.kind === 2 ? Font.Medium : line.kind === 3 ? Font.DemiBold : Font.Normal
                font.italic: line.quote
                lineHeightMode: line.kind === 6 ? Text.FixedHeight : Text.ProportionalHeight
                lineHeight: line.kind === 6 ? 20 : 1
                color: line.kind >= 1 && line.kind <= 3 ? Theme.textPrimary : line.quote ? Theme.textSecondary : Theme.textBody
                linkColor: Theme.velmoraBlue
                onLinkActivated: (link) => NoteViewText.openLink(link)
            }
        }
    }
}
