import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Settings

// A settings pane's page: a scrolling column of at most 640, padded 32 and
// centred, with the title in the brand font and an optional subtitle.
Rectangle {
    id: page
    property string title: ""
    property string subtitle: ""
    // Off: the column keeps to the leading edge of a wide window.
    property bool centred: true
    property real sectionSpacing: 32
    default property alias content: body.data
    color: Theme.appBackground

    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth
        clip: true
        ScrollBar.vertical.policy: ScrollBar.AsNeeded

        Item {
            width: scroller.availableWidth
            implicitHeight: column.implicitHeight + 64

            Column {
                id: column
                x: page.centred ? Math.max(32, (parent.width - width) / 2) : 32
                y: 32
                width: Math.min(640, parent.width - 64)
                spacing: page.sectionSpacing

                Column {
                    width: parent.width
                    spacing: 8
                    Text {
                        objectName: "settingsPageTitle"
                        text: page.title
                        textFormat: Text.PlainText
                        font: AppFonts.font(Font.Medium, 32)
                        color: Theme.textPrimary
                    }
                    Text {
                        width: parent.width
                        visible: page.subtitle.length > 0
                        text: page.subtitle
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font.pixelSize: 13
                        color: Theme.textSecondary
                    }
                }
                Column {
                    id: body
                    width: parent.width
                    spacing: page.sectionSpacing
                }
            }
        }
    }
}
