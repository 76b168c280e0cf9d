import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Reference.AskAIWindows

// One step of the answer, drawn by its kind. Thinking, tool and text rows
// carry the moving highlight while they are the newest; the typed text stays
// typed when the highlight goes.
Item {
    id: row
    property int kind: AnswerBlockKind.Kind.text
    property string text: ""
    property int number: 0
    property bool latest: false
    readonly property bool highlights: latest && (kind === AnswerBlockKind.Kind.thought || kind === AnswerBlockKind.Kind.tool
                                                  || kind === AnswerBlockKind.Kind.text)
    implicitHeight: body.item ? body.item.implicitHeight : 0 // qmllint disable type

    Loader {
        id: body
        width: parent.width
        sourceComponent: {
            switch (row.kind) {
            case AnswerBlockKind.Kind.thought: return thought
            case AnswerBlockKind.Kind.tool: return tool
            case AnswerBlockKind.Kind.heading: return heading
            case AnswerBlockKind.Kind.subheading: return subheading
            case AnswerBlockKind.Kind.bullet: return bullet
            case AnswerBlockKind.Kind.divider: return divider
            default: return paragraph
            }
        }
    }
    HighlightSweep {
        anchors.fill: body
        source: body
        running: row.highlights
    }

    Component {
        id: thought
        Row {
            spacing: 6
            Text { text: row.text; textFormat: Text.PlainText; font.pixelSize: 15; color: Theme.textMuted; anchors.verticalCenter: parent.verticalCenter } // qmllint disable unqualified
            Icon { name: "chevron.right"; size: 11; lineWidth: 2.5; color: Theme.textMuted; anchors.verticalCenter: parent.verticalCenter }
        }
    }
    Component {
        id: tool
        Row {
            spacing: 8
            Icon { name: "doc.text"; size: 14; color: Theme.textMuted; anchors.verticalCenter: parent.verticalCenter }
            Text { text: row.text; textFormat: Text.PlainText; font.pixelSize: 15; color: Theme.textMuted; anchors.verticalCenter: parent.verticalCenter } // qmllint disable unqualified
            Icon { name: "chevron.right"; size: 11; lineWidth: 2.5; color: Theme.textMuted; anchors.verticalCenter: parent.verticalCenter }
        }
    }
    Component {
        id: paragraph
        TypewriterText { width: row.width; fullText: row.text } // qmllint disable unqualified
    }
    Component {
        id: heading
        Text { width: row.width; text: row.text; textFormat: Text.PlainText; wrapMode: Text.Wrap; font.pixelSize: 19; font.bold: true; color: Theme.textPrimary } // qmllint disable unqualified
    }
    Component {
        id: subheading
        Text { width: row.width; text: row.text; textFormat: Text.PlainText; wrapMode: Text.Wrap; font.pixelSize: 15; font.weight: Font.DemiBold; color: Theme.textPrimary } // qmllint disable unqualified
    }
    Component {
        id: bullet
        Item {
            implicitHeight: bulletText.implicitHeight
            // The dot sits by the middle of the first line, the badge after the text on it.
            Rectangle {
                x: 0
                y: bulletText.baselineOffset - height - 3
                width: 5
                height: 5
                radius: 2.5
                color: Theme.textMuted
            }
            TypewriterText {
                id: bulletText
                x: 15
                width: Math.min(implicitWidth, parent.width - x - 10 - 18)
                fullText: row.text // qmllint disable unqualified
            }
            Rectangle {
                objectName: "bulletBadge"
                x: bulletText.x + bulletText.width + 10
                y: bulletText.baselineOffset - badgeNumber.y - badgeNumber.baselineOffset
                width: 18
                height: 18
                radius: 9
                color: Theme.chipBackground
                Text {
                    id: badgeNumber
                    anchors.centerIn: parent
                    text: row.number // qmllint disable unqualified
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: Font.Medium
                    color: Theme.textSecondary
                }
            }
        }
    }
    Component {
        id: divider
        Item {
            implicitHeight: 9
            Rectangle { y: 4; width: parent.width; height: 1; color: Theme.border }
        }
    }
}
