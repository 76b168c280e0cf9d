import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Reference.WhatsNew

// One feature at a time under the media slot, with the page counter, the
// page dots, Skip and Next (Done on the last page). With no features it
// shows only the slot and Done.
Column {
    id: card
    property string version
    property var features: []
    signal close()

    readonly property WhatsNewCarousel page: WhatsNewCarousel {
        count: card.features.length
        version: card.version
        onCloseRequested: card.close()
    }
    readonly property var shown: page.shownIndex >= 0 ? features[page.shownIndex] : null
    spacing: 0

    WhatsNewMediaSlot {
        width: card.width
        onClose: card.close()
    }
    Column {
        width: card.width
        leftPadding: 22
        rightPadding: 22
        topPadding: 18
        bottomPadding: 20
        spacing: 0
        readonly property real inner: width - 44

        Text {
            objectName: "carouselCounter"
            visible: card.shown !== null
            bottomPadding: 5
            text: card.page.counterText
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: Font.Medium
            color: Theme.textMuted
        }
        Text {
            objectName: "carouselTitle"
            visible: card.shown !== null
            width: parent.inner
            bottomPadding: 6
            wrapMode: Text.WordWrap
            text: card.shown ? card.shown.title : ""
            textFormat: Text.PlainText
            font.pixelSize: 19
            font.weight: Font.DemiBold
            color: Theme.textPrimary
        }
        Text {
            objectName: "carouselSubtitle"
            visible: card.shown !== null
            width: parent.inner
            bottomPadding: 18
            wrapMode: Text.WordWrap
            text: card.shown ? card.shown.subtitle : ""
            textFormat: Text.PlainText
            font.pixelSize: 14
            color: Theme.textSecondary
        }
        Item {
            width: parent.inner
            height: Math.max(dots.height, next.height)
            Row {
                id: dots
                objectName: "carouselDots"
                anchors.verticalCenter: parent.verticalCenter
                spacing: 7
                Repeater {
                    model: card.features.length
                    Rectangle {
                        required property int index
                        readonly property bool current: index === card.page.shownIndex // qmllint disable unqualified
                        height: 7
                        width: current ? 18 : 7
                        radius: 3.5
                        color: current ? Theme.velmoraBlue : Theme.border
                        Behavior on width { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
                        Behavior on color { ColorAnimation { duration: 200; easing.type: Easing.OutQuad } }
                    }
                }
            }
            AbstractButton {
                objectName: "carouselSkip"
                visible: !card.page.onLastPage
                anchors.right: next.left
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: skipText.implicitWidth
                implicitHeight: skipText.implicitHeight
                onClicked: card.close()
                // Its parts refer to each other by id, so it is built at once.
                contentItem: Text { // qmllint disable deferred-property-id
                    id: skipText
                    text: qsTr("Skip")
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    font.weight: Font.Medium
                    color: Theme.textMuted
                }
                PointingHandHover {}
            }
            AbstractButton {
                id: next
                objectName: "carouselNext"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: nextRow.implicitWidth + 36
                implicitHeight: nextRow.implicitHeight + 16
                onClicked: card.page.advance()
                background: Rectangle { radius: height / 2; color: Theme.velmoraBlue }
                // Its parts refer to each other by id, so it is built at once.
                contentItem: Item { // qmllint disable deferred-property-id
                    Row {
                        id: nextRow
                        anchors.centerIn: parent
                        spacing: 4
                        Text {
                            objectName: "carouselNextLabel"
                            text: card.page.nextTitle
                            textFormat: Text.PlainText
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                            color: "white"
                        }
                        Icon {
                            objectName: "carouselArrow"
                            visible: !card.page.onLastPage
                            anchors.verticalCenter: parent.verticalCenter
                            name: "arrow.right"
                            size: 13
                            lineWidth: 2.2
                            color: "white"
                        }
                    }
                }
                PointingHandHover {}
            }
        }
    }
}
