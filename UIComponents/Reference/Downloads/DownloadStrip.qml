import QtQuick
import Velmora.Design
import Velmora.Reference.Downloads

// The blue download strip under the top bar: a disc, a title over a status
// line, a 200-point bar, a note that gives way first, and "Hide".
Rectangle {
    id: banner
    property real progress: 0
    property string title
    property string status
    property string note
    property bool keepsSliver: true
    // Only a working strip's Hide reacts.
    property bool hideWorks: false
    signal hideRequested()
    implicitHeight: row.implicitHeight + 24
    implicitWidth: 720
    color: Theme.dark ? "#16213A" : "#EBF5FF"

    // One line when the texts keep at least 240 points beside the bar;
    // narrower, the bar and the note go on a line of their own under the
    // texts. Texts elide rather than run under their neighbours.
    Item {
        id: row
        x: 18
        width: parent.width - 36
        anchors.verticalCenter: parent.verticalCenter
        readonly property real textsNatural: Math.max(titleText.implicitWidth, statusText.implicitWidth)
        readonly property real oneLineFixed: disc.width + 14 + 16 + 200 + 14 + hide.width
        readonly property bool stacked: width - oneLineFixed < 240
        readonly property real lowerY: texts.implicitHeight + 8
        // The lower line of the stacked form starts under the texts.
        readonly property real lowerX: disc.width + 14
        readonly property real stackedBarWidth: Math.max(0, Math.min(200, width - lowerX))
        implicitHeight: stacked ? Math.max(disc.height, lowerY + 8) : Math.max(disc.height, texts.implicitHeight)
        height: implicitHeight

        BGGlyphDisc {
            id: disc
            y: row.stacked ? (texts.implicitHeight - height) / 2 : (row.height - height) / 2
            symbol: "arrow.down"
        }
        Column {
            id: texts
            objectName: "stripTexts"
            x: disc.width + 14
            y: row.stacked ? 0 : (row.height - implicitHeight) / 2
            width: Math.max(0, Math.min(row.textsNatural,
                                        (row.stacked ? hide.x - 14 : bar.x - 16) - x))
            spacing: 2
            Text {
                id: titleText
                width: parent.width
                text: banner.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 13; font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
            Text {
                id: statusText
                objectName: "stripStatus"
                width: parent.width
                text: banner.status
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 11
                color: Theme.textSecondary
            }
        }
        BGBar {
            id: bar
            x: row.stacked ? row.lowerX : hide.x - 14 - (note.visible ? note.width + 14 : 0) - width
            y: row.stacked ? row.lowerY + (8 - height) / 2 : (row.height - height) / 2
            // The bar keeps its 200 points unless the strip is narrower still.
            width: row.stacked ? row.stackedBarWidth : 200
            height: 8
            progress: banner.progress
            keepsSliver: banner.keepsSliver
        }
        // Gives way first; a sliver of it is not drawn at all.
        Text {
            id: note
            objectName: "stripNote"
            readonly property real room: row.stacked ? row.width - (row.lowerX + row.stackedBarWidth + 14)
                                                     : row.width - row.oneLineFixed - 14 - row.textsNatural
            x: row.stacked ? row.lowerX + row.stackedBarWidth + 14 : hide.x - 14 - width
            y: row.stacked ? row.lowerY + (8 - height) / 2 : (row.height - height) / 2
            width: Math.max(0, Math.min(implicitWidth, room))
            visible: width >= 40
            text: banner.note
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 11
            color: Theme.textSecondary
        }
        Row {
            id: hide
            objectName: "stripHide"
            x: row.width - width
            y: row.stacked ? (texts.implicitHeight - height) / 2 : (row.height - height) / 2
            leftPadding: 4
            spacing: 4
            Text {
                text: qsTr("Hide")
                textFormat: Text.PlainText
                font.pixelSize: 12; font.weight: Font.Medium
                color: Theme.textSecondary
            }
            Icon { anchors.verticalCenter: parent.verticalCenter; name: "chevron.up"; size: 9; color: Theme.textSecondary }
            PointingHandHover { enabled: banner.hideWorks }
            TapHandler { enabled: banner.hideWorks; onTapped: banner.hideRequested() }
            Accessible.role: banner.hideWorks ? Accessible.Button : Accessible.StaticText
            Accessible.name: qsTr("Hide download banner")
        }
    }
    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.border }
}
