import QtQuick
import Velmora.Design
import Velmora.Settings

// The frame four layout cards share: the version pill, "What's new in
// Velmora" and an optional subtitle over the card's feature block, padded,
// on the card surface, with a bare close button in the top-trailing corner.
WhatsNewCardSurface {
    id: frame
    property string subtitle
    property real headerGap: 22
    property real bottomPadding: 22
    default property alias features: block.data
    signal close()

    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: frame.width
        leftPadding: 28
        rightPadding: 28
        topPadding: 22
        bottomPadding: frame.bottomPadding
        readonly property real inner: width - 56

        Column {
            width: parent.inner
            bottomPadding: frame.headerGap
            WhatsNewPill {
                objectName: "layoutVersionPill"
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Version %1").arg("1.4.0")
            }
            Item { width: 1; height: 10 }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("What's new in Velmora")
                textFormat: Text.PlainText
                font.pixelSize: 21
                font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
            Text {
                objectName: "layoutSubtitle"
                visible: frame.subtitle !== ""
                width: parent.width
                topPadding: 6
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: frame.subtitle
                textFormat: Text.PlainText
                font.pixelSize: 14
                color: Theme.textSecondary
            }
        }
        Item {
            id: block
            width: parent.inner
            implicitHeight: childrenRect.height
            height: implicitHeight
        }
    }
    WhatsNewLayoutClose {
        x: frame.width - width
        y: 0
        onClicked: frame.close()
    }
}
