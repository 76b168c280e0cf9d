pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.Settings

// The Models pane: each on-device model with its identity, size and state,
// the deletion of a downloaded model's files, and a new download of a model
// found damaged.
SettingsPage {
    id: pane
    objectName: "modelsSettingsView"
    required property ModelsPaneModel model

    title: qsTr("Models")
    subtitle: qsTr("Velmora runs its AI on your computer \u2014 nothing leaves the device. These models are downloaded once and stored locally.")

    Column {
        width: parent.width
        spacing: 12
        Repeater {
            model: pane.model
            delegate: Item {
                id: card
                required property int index
                required property int engine
                required property string displayName
                required property string purpose
                required property string hubID
                required property string sizeText
                required property string statusText
                required property string statusIcon
                required property int tone
                required property bool ready
                required property bool downloading
                required property real progress
                required property string percentText
                required property bool canDelete
                required property bool canDownload
                required property bool canDownloadAgain
                required property string failureText
                required property bool canRetry
                required property string tileIcon
                objectName: "modelCard_" + index
                width: parent.width
                height: Math.max(36, textColumn.implicitHeight) + 32
                readonly property color toneColor: tone === ModelsPaneModel.Tone.success ? Theme.success
                                                 : tone === ModelsPaneModel.Tone.danger ? Theme.dangerText : Theme.textMuted

                Rectangle {
                    id: tile
                    x: 20
                    y: 16
                    width: 36
                    height: 36
                    radius: 18
                    color: card.ready ? Qt.rgba(Theme.success.r, Theme.success.g, Theme.success.b, 0.14) : Theme.brandTint
                    Icon {
                        anchors.centerIn: parent
                        name: card.tileIcon
                        size: 15
                        color: card.ready ? Theme.success : Theme.velmoraBlue
                    }
                }
                Column {
                    id: textColumn
                    x: tile.x + tile.width + 14
                    y: 16
                    width: card.width - x - 20 - 12 - trailing.width
                    spacing: 4
                    SettingsRowLabel {
                        width: parent.width
                        title: card.displayName
                        subtitle: card.purpose
                    }
                    Row {
                        topPadding: 2
                        spacing: 6
                        Text {
                            width: Math.min(implicitWidth, textColumn.width - 90)
                            text: card.hubID
                            textFormat: Text.PlainText
                            elide: Text.ElideMiddle
                            font.family: "monospace"
                            font.pixelSize: 11
                            color: Theme.textMuted
                        }
                        Text { text: "\u00b7"; color: Theme.textMuted }
                        Text {
                            objectName: "modelSize"
                            text: card.sizeText
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            color: Theme.textMuted
                        }
                    }
                    Text {
                        objectName: "modelFailure"
                        visible: text.length > 0
                        width: parent.width
                        topPadding: 2
                        text: card.failureText
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 12
                        color: Theme.dangerText
                    }
                }
                Column {
                    id: trailing
                    anchors.right: parent.right
                    anchors.rightMargin: 20
                    y: 16
                    spacing: 8
                    Row {
                        anchors.right: parent.right
                        spacing: card.downloading ? 7 : 5
                        ProgressRing {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: card.downloading
                            progress: card.progress
                            size: 15
                            line: 2
                            tint: Theme.velmoraBlue
                        }
                        Icon {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: !card.downloading
                            name: card.statusIcon
                            size: 11
                            color: card.toneColor
                        }
                        Text {
                            objectName: "modelStatus"
                            anchors.verticalCenter: parent.verticalCenter
                            text: card.statusText
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            font.weight: Font.Medium
                            color: card.downloading ? Theme.textBody : card.toneColor
                        }
                    }
                    Text {
                        objectName: "deleteModelButton"
                        anchors.right: parent.right
                        visible: card.canDelete
                        text: qsTr("Delete")
                        font.pixelSize: 12
                        font.weight: Font.Medium
                        color: Theme.dangerText
                        PointingHandHover {}
                        TapHandler { onTapped: confirm.open() }
                    }
                    Text {
                        objectName: "downloadAgainButton"
                        anchors.right: parent.right
                        visible: card.canDownloadAgain
                        text: qsTr("Download again")
                        font.pixelSize: 12
                        font.weight: Font.Medium
                        color: Theme.velmoraBlue
                        PointingHandHover {}
                        TapHandler { onTapped: pane.model.downloadAgain(card.index) }
                    }
                    Text {
                        objectName: "retryModelButton"
                        anchors.right: parent.right
                        visible: card.canRetry
                        text: qsTr("Retry")
                        font.pixelSize: 12
                        font.weight: Font.Medium
                        color: Theme.velmoraBlue
                        Accessible.role: Accessible.Button
                        Accessible.name: text
                        PointingHandHover {}
                        TapHandler { onTapped: pane.model.retry(card.index) }
                    }
                    Text {
                        objectName: "downloadModelButton"
                        anchors.right: parent.right
                        visible: card.canDownload
                        text: qsTr("Download")
                        font.pixelSize: 12
                        font.weight: Font.Medium
                        color: Theme.velmoraBlue
                        PointingHandHover {}
                        TapHandler { onTapped: pane.model.downloadModel(card.index) }
                    }
                }
                DeleteModelDialog {
                    id: confirm
                    modelName: card.displayName
                    onAccepted: pane.model.deleteModel(card.index)
                }
            }
        }
        Text {
            objectName: "speechRecognizer"
            x: 20
            width: parent.width - 40
            text: pane.model.speechRecognizerText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: Theme.textMuted
        }
    }
}
