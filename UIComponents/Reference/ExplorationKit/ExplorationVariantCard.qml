import QtQuick
import Velmora.Design
import Velmora.Reference.ExplorationKit

// One numbered variant of a gallery page: "10. Title" with the page's tag
// when the card carries it, the rationale as given, then the previews.
Item {
    id: root
    property int number
    // False: the heading is the title alone, with no number in front.
    property bool numbered: true
    property string title
    // Empty: no capsule.
    property string tag
    property color tagTint: Theme.velmoraBlue
    property string rationale
    default property alias previews: stack.data

    implicitHeight: stack.height + 28

    ContinuousRectangle {
        anchors.fill: parent
        radius: 14
        color: Theme.calendarCardBackground
        borderColor: Theme.cardBorder
        borderWidth: 1
    }
    Column {
        id: stack
        x: 14
        y: 14
        width: root.width - 28
        spacing: 12

        Row {
            spacing: 8
            Text {
                objectName: "cardHeading"
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: root.numbered ? ExplorationGallery.cardHeading(root.number, root.title) : root.title
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
            ExplorationTag {
                objectName: "cardTag"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.tag !== ""
                text: root.tag
                tint: root.tagTint
            }
        }
        Text {
            objectName: "cardRationale"
            width: stack.width
            textFormat: Text.PlainText
            text: root.rationale
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: Theme.textSecondary
        }
    }
}
