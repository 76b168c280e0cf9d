import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import Velmora.Design
import Velmora.Settings

// The dark card of the dictation statistics, with Save (a PNG picture) and
// Share (the text on the clipboard). It is dark in either appearance.
Rectangle {
    id: card
    objectName: "vellixShareCard"
    required property VellixShareCardModel model
    signal dismiss()

    readonly property color background: "#0B0B0D"
    implicitWidth: 380
    implicitHeight: column.implicitHeight + 28 + 22
    radius: 28
    color: background
    Component.onCompleted: model.clearNotice()

    Column {
        id: column
        x: 28
        y: 28
        width: card.width - 56
        spacing: 22

        Item {
            width: parent.width
            height: 32
            AbstractButton {
                objectName: "shareCardClose"
                width: 32
                height: 32
                Accessible.name: qsTr("Close")
                onClicked: card.dismiss()
                background: Rectangle { radius: 16; color: Qt.rgba(1, 1, 1, 0.12) }
                contentItem: Item {
                    Icon { anchors.centerIn: parent; name: "xmark"; size: 12; lineWidth: 3; color: "white" }
                }
                PointingHandHover {}
            }
            VelmoraWordmark {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                height: 20
                width: height * 128 / 33
                dark: true
            }
        }

        ShareStatsBlock {
            width: parent.width
            card: card.model
        }

        Row {
            width: parent.width
            spacing: 10
            ShareCardPill {
                objectName: "shareCardSave"
                width: (parent.width - 10) / 2
                fill: Qt.rgba(1, 1, 1, 0.14)
                text: qsTr("Save")
                onClicked: picture.grabToImage(result => {
                    if (card.model.preparePicture(result.image)) {
                        saveDialog.selectedFile = card.model.proposedFileUrl
                        saveDialog.open()
                    }
                }, Qt.size(picture.width * 2, picture.height * 2))
            }
            ShareCardPill {
                objectName: "shareCardShare"
                width: (parent.width - 10) / 2
                fill: "#1C64F2"
                icon.name: "square.and.arrow.up"
                text: qsTr("Share")
                onClicked: picture.grabToImage(result => card.model.share(result.image),
                                               Qt.size(picture.width * 2, picture.height * 2))
            }
        }

        Text {
            objectName: "shareCardNotice"
            visible: card.model.notice !== ""
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: card.model.notice
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: card.model.noticeIsError ? "#F97066" : "#9CA3AF"
        }
    }

    // The picture: the statistics without the buttons, square-cornered and
    // exactly 380 wide, drawn out of sight and rendered at twice its size.
    Rectangle {
        id: picture
        objectName: "shareCardPicture"
        x: -10000
        width: 380
        height: pictureColumn.implicitHeight + 56
        color: card.background
        Column {
            id: pictureColumn
            x: 28
            y: 28
            width: 380 - 56
            spacing: 22
            Item {
                width: parent.width
                height: 20
                VelmoraWordmark {
                    anchors.right: parent.right
                    height: 20
                    width: height * 128 / 33
                    dark: true
                }
            }
            ShareStatsBlock {
                width: parent.width
                card: card.model
            }
        }
    }

    FileDialog {
        id: saveDialog
        fileMode: FileDialog.SaveFile
        nameFilters: [qsTr("PNG image (*.png)")]
        defaultSuffix: "png"
        onAccepted: card.model.writePicture(selectedFile)
    }
}
