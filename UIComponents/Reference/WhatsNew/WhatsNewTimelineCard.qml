import QtQuick
import Velmora.Design
import Velmora.Reference.WhatsNew
import Velmora.Settings

// The first three features on a rail of round markers; the rail hangs from
// each marker but the last down to the next one.
WhatsNewLayoutFrame {
    id: card
    objectName: "whatsNewTimelineCard"
    width: 420
    bottomPadding: 22
    headerGap: 22
    subtitle: qsTr("The latest improvements, from smarter AI to a cleaner interface.")

    Column {
        width: parent.width
        Repeater {
            id: rows
            model: WhatsNewSamples.layoutFeatures
            Item {
                id: entry
                required property var modelData
                required property int index
                readonly property bool last: index === rows.count - 1 // qmllint disable unqualified
                width: parent.width
                height: row.height + (last ? 0 : 22)
                Rectangle {
                    objectName: "timelineRail"
                    visible: !entry.last
                    x: 14
                    y: 30
                    width: 2
                    height: entry.height - 30
                    color: Theme.border
                }
                Row {
                    id: row
                    width: parent.width
                    spacing: 12
                    Rectangle {
                        width: 30
                        height: 30
                        radius: 15
                        color: Theme.brandTint
                        WhatsNewGlyph { anchors.centerIn: parent; name: entry.modelData.icon; size: 14; color: Theme.velmoraBlue }
                    }
                    WhatsNewFeatureText {
                        width: row.width - 42
                        title: entry.modelData.title
                        subtitle: entry.modelData.subtitle
                    }
                }
            }
        }
    }
}
