import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Settings

// Every feature at once under the media slot, each on its icon tile, and a
// full-width "Get started" that closes the card.
Column {
    id: card
    property string version
    property var features: []
    signal close()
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
            objectName: "heroHeading"
            width: parent.inner
            bottomPadding: 14
            wrapMode: Text.WordWrap
            text: qsTr("What's new in %1").arg(card.version)
            textFormat: Text.PlainText
            font.pixelSize: 19
            font.weight: Font.DemiBold
            color: Theme.textPrimary
        }
        Column {
            width: parent.inner
            spacing: 14
            bottomPadding: 18
            Repeater {
                model: card.features
                WhatsNewFeatureRow {
                    required property var modelData
                    width: parent.width
                    feature: modelData
                    spacing: 12
                    glyphSize: 18
                    titleSize: 14
                    subtitleSize: 12.5
                    textSpacing: 2
                    subtitleLeading: 0
                }
            }
        }
        AbstractButton {
            objectName: "heroGetStarted"
            width: parent.inner
            implicitHeight: startText.implicitHeight + 24
            onClicked: card.close()
            background: Rectangle { radius: height / 2; color: Theme.velmoraBlue }
            // Its parts refer to each other by id, so it is built at once.
            contentItem: Item { // qmllint disable deferred-property-id
                Text {
                    id: startText
                    anchors.centerIn: parent
                    text: qsTr("Get started")
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: "white"
                }
            }
            PointingHandHover {}
        }
    }
}
