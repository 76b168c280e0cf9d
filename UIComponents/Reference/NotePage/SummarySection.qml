import QtQuick
import Velmora.Design
import Velmora.Reference.NotePage

// The finished note's summary as an outline: each section's "#" heading and
// its bullets (a dot, or a ring when nested), each bullet with its loupe,
// every item coming in after its place in reading order.
Column {
    id: outline
    objectName: "summarySection"
    // { title, bullets } maps.
    property var sections: []
    property string transcriptSnippet: ""
    property bool revealed: false
    property bool reduceMotion: Theme.reduceMotion
    property bool animate: false
    readonly property var items: NoteViewText.summaryOutline(sections)

    Repeater {
        model: outline.items
        delegate: StaggeredAppear {
            id: entry
            required property var modelData
            readonly property bool heading: modelData.kind === "heading"
            readonly property real gap: heading ? (modelData.first ? 0 : 32) : (modelData.first ? 10 : 3)
            index: modelData.index
            revealed: outline.revealed // qmllint disable unqualified
            reduceMotion: outline.reduceMotion // qmllint disable unqualified
            animate: outline.animate // qmllint disable unqualified
            width: outline.width // qmllint disable unqualified
            height: gap + (heading ? headingRow.height : bulletRow.height)

            Row {
                id: headingRow
                objectName: "summaryHeading"
                visible: entry.heading
                y: entry.gap
                spacing: 8
                Text { text: "#"; textFormat: Text.PlainText; font.pixelSize: 17; color: Theme.textMuted }
                Text {
                    objectName: "summaryHeadingTitle"
                    width: Math.min(implicitWidth, outline.width - 20) // qmllint disable unqualified
                    wrapMode: Text.Wrap
                    text: entry.modelData.text
                    textFormat: Text.PlainText
                    font.pixelSize: 17
                    font.weight: Font.Bold
                    color: Theme.textPrimary
                }
            }
            Item {
                id: bulletRow
                objectName: "summaryBulletRow"
                readonly property bool nested: entry.modelData.level !== 0
                readonly property bool hovering: rowHover.hovered
                visible: !entry.heading
                y: entry.gap
                width: outline.width // qmllint disable unqualified
                height: Math.max(bulletText.height, 24) + 4
                Rectangle {
                    anchors.fill: parent
                    radius: 8
                    color: Theme.chipBackground
                    opacity: bulletRow.hovering ? 0.55 : 0
                    Behavior on opacity { NumberAnimation { duration: Theme.hoverAnimation.duration; easing.type: Easing.Bezier; easing.bezierCurve: Theme.hoverAnimation.bezierCurve } }
                }
                Rectangle {
                    x: bulletRow.nested ? 36 : 8
                    y: 2 + (bulletRow.nested ? 9 : 8)
                    width: 6
                    height: 6
                    radius: 3
                    color: bulletRow.nested ? "transparent" : Theme.textBody
                    border.width: bulletRow.nested ? 1.4 : 0
                    border.color: Theme.textMuted
                }
                Text {
                    id: bulletText
                    objectName: "summaryBulletText"
                    x: (bulletRow.nested ? 36 : 8) + 6 + 12
                    y: 2
                    width: bulletRow.width - x - 12 - 24 - 8
                    wrapMode: Text.Wrap
                    text: entry.modelData.markup
                    textFormat: Text.StyledText
                    font.pixelSize: 16
                    lineHeightMode: Text.FixedHeight
                    lineHeight: 22
                    color: bulletRow.nested ? Theme.textSecondary : Theme.textBody
                    linkColor: Theme.velmoraBlue
                    onLinkActivated: (link) => NoteViewText.openLink(link)
                }
                TranscriptLoupe {
                    x: bulletRow.width - 8 - width
                    y: 2
                    snippet: outline.transcriptSnippet // qmllint disable unqualified
                    shownByRow: bulletRow.hovering
                }
                HoverHandler { id: rowHover }
            }
        }
    }
}
