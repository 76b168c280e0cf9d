import QtQuick
import Velmora.Design
import Velmora.Reference.DashboardPage

// One note as a rounded card: icon tile, title, time and duration, the
// summary when there is one, and a star. `compact` is the grid density (the
// time on its own line). It reads no store; the star is the card's own.
Item {
    id: card
    objectName: "referenceNoteCard"
    property string title: ""
    property string time: ""
    // Empty when the note has none.
    property string duration: ""
    property string summary: ""
    // The note's own flag, which the card's star starts from.
    property bool noteStarred: false
    property bool compact: false
    // The star shown: the note's flag each time the card comes on screen; a
    // click toggles only this.
    property bool starred: false
    readonly property bool hovering: hover.hovered
    readonly property string metaText: NoteCardStyle.metaText(time, duration)

    implicitWidth: 14 + 44 + 14 + titleText.implicitWidth + 8 + (compact ? 0 : listMeta.implicitWidth + 6) + star.width + 14
    implicitHeight: Math.max(44, textColumn.implicitHeight) + 24

    Component.onCompleted: starred = noteStarred
    onVisibleChanged: if (visible) starred = noteStarred

    ContinuousRectangle {
        anchors.fill: parent
        radius: 14
        color: card.hovering ? Theme.sidebarBackground : Theme.controlSurface
        borderColor: Qt.rgba(Theme.cardBorder.r, Theme.cardBorder.g, Theme.cardBorder.b, 0.55 * Theme.cardBorder.a)
        borderWidth: 1
        Behavior on color {
            ColorAnimation { duration: Theme.hoverAnimation.duration; easing.type: Easing.Bezier; easing.bezierCurve: Theme.hoverAnimation.bezierCurve }
        }
    }
    PointingHandHover { id: hover }

    ContinuousRectangle {
        id: tile
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 44; height: 44
        radius: 6
        color: Theme.surfaceMuted
        Icon {
            anchors.centerIn: parent
            name: "note.text"
            size: 16
            color: Theme.textSecondary
            opacity: card.hovering ? 1 : 0.7
            Behavior on opacity {
                NumberAnimation { duration: Theme.hoverAnimation.duration; easing.type: Easing.Bezier; easing.bezierCurve: Theme.hoverAnimation.bezierCurve }
            }
        }
    }

    Column {
        id: textColumn
        x: tile.x + tile.width + 14
        width: card.width - x - 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: card.compact ? 4 : 6
        // Title, then (in the list) the time kept whole, then the star; a
        // long title gives way first.
        Item {
            width: parent.width
            height: Math.max(titleText.implicitHeight, star.height)
            Text {
                id: titleText
                objectName: "noteCardTitle"
                width: Math.min(implicitWidth, listMeta.x - 8)
                text: card.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
            Text {
                id: listMeta
                objectName: "noteCardMeta"
                visible: !card.compact
                x: star.x - (visible ? implicitWidth + 6 : 0)
                y: titleText.baselineOffset - baselineOffset
                text: card.metaText
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: Theme.textMuted
            }
            Item {
                id: star
                objectName: "noteCardStar"
                x: parent.width - width
                y: titleText.baselineOffset - height + 2
                width: 16; height: 16
                Icon {
                    anchors.centerIn: parent
                    name: card.starred ? "star.fill" : "star"
                    size: 12
                    color: card.starred ? "#F59E0B" : Theme.icon
                }
                PointingHandHover {}
                TapHandler { onTapped: card.starred = !card.starred }
                Accessible.role: Accessible.Button
                Accessible.name: card.starred ? qsTr("Unstar") : qsTr("Star")
            }
        }
        Text {
            objectName: "noteCardGridMeta"
            visible: card.compact
            text: card.metaText
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: Theme.textMuted
        }
        Text {
            objectName: "noteCardSummary"
            width: parent.width
            visible: NoteCardStyle.showsSummary(card.summary)
            text: card.summary
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: 11
            color: Theme.textSecondary
        }
    }
}
