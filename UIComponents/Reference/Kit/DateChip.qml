import QtQuick
import QtQuick.Controls.Basic
import Velmora.NoteScreen
import Velmora.Design

// The date under the note's title; a click opens a small card that says
// the note has no calendar event and repeats the date with a clock time.
MetaChip {
    id: chip
    objectName: "dateChip"
    property string dateLabel: ""
    // "date · clock", made by the page when the card opens.
    property string detailLine: ""
    readonly property alias popup: popup
    // The card is about to open: the owner sets `detailLine` afresh.
    signal aboutToOpen()
    icon: "calendar"
    label: dateLabel
    Accessible.role: Accessible.Button

    PointingHandHover {}
    TapHandler { onTapped: popup.opened ? popup.close() : popup.open() }

    ArrowPopover {
        id: popup
        objectName: "dateChipPopover"
        anchorItem: chip
        arrowEdge: Qt.TopEdge
        onAboutToShow: chip.aboutToOpen()
        Row {
            x: 12
            y: 12
            spacing: 12
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 30
                height: 30
                radius: 6
                color: Theme.surfaceMuted
                Icon { anchors.centerIn: parent; name: "calendar.badge.exclamationmark"; size: 13; color: Theme.textSecondary }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: 300 - 24 - 30 - 12 - 16 - 26 - 12
                spacing: 2
                Text {
                    text: qsTr("No calendar event")
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.Medium
                    color: Theme.textPrimary
                }
                Text {
                    objectName: "dateChipDetail"
                    width: parent.width
                    elide: Text.ElideRight
                    text: chip.detailLine
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: Theme.textMuted
                }
            }
            Item { width: 16; height: 1 }
            // Adding an event is not offered yet; the card stays open.
            Item {
                anchors.verticalCenter: parent.verticalCenter
                width: 26
                height: 26
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Add calendar event")
                Icon { anchors.centerIn: parent; name: "plus"; size: 14; color: Theme.textSecondary }
                TapHandler {}
            }
        }
    }
}
