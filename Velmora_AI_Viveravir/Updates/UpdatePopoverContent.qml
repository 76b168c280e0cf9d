pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora.Updates
import Velmora.Design

// What the chip's popover shows. A required update has no Later, and its
// one button spans the row.
Item {
    id: content
    property string version
    property string downloadSize
    property string summary
    property bool required: false
    // When given, a row "v<current> → v<version> · <size>" under the header.
    property string currentVersion
    property bool dark: false
    signal updateRequested()
    signal later()

    implicitWidth: 280
    implicitHeight: column.implicitHeight + 32

    Column {
        id: column
        x: 16; y: 16
        width: 280 - 32
        spacing: 14

        Row {
            spacing: 10
            UpdateIconTile { visible: !content.required; dark: content.dark; anchors.verticalCenter: parent.verticalCenter }
            Rectangle {
                objectName: "requiredTile"
                visible: content.required
                anchors.verticalCenter: parent.verticalCenter
                width: 34
                height: 34
                radius: 9
                color: UpdatePalette.color(UpdatePalette.Color.amberTint, content.dark)
                Icon {
                    anchors.centerIn: parent
                    name: "exclamationmark.triangle.fill"
                    size: 15
                    color: UpdatePalette.color(UpdatePalette.Color.amber, content.dark)
                }
            }
            Column {
                spacing: 2
                anchors.verticalCenter: parent.verticalCenter
                width: column.width - 48
                Text {
                    objectName: "popoverTitle"
                    text: content.required ? qsTr("Update required") : qsTr("Version %1 is ready").arg(content.version)
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: Theme.token("textPrimary", content.dark)
                }
                Text {
                    objectName: "popoverHeadline"
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: content.currentVersion !== "" ? content.summary : content.summary + " \u00B7 " + content.downloadSize
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: content.required ? UpdatePalette.color(UpdatePalette.Color.amberText, content.dark)
                                            : Theme.token("textSecondary", content.dark)
                }
            }
        }
        Row {
            objectName: "versionRow"
            visible: content.currentVersion !== ""
            spacing: 6
            Repeater {
                model: ["v" + content.currentVersion, "", "v" + content.version, "\u00B7", content.downloadSize]
                Item {
                    id: part
                    required property string modelData
                    required property int index
                    width: index === 1 ? 9 : partText.implicitWidth
                    height: partText.implicitHeight
                    Text {
                        id: partText
                        visible: part.index !== 1
                        text: part.modelData
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        color: Theme.token("textMuted", content.dark)
                    }
                    Icon {
                        visible: part.index === 1
                        anchors.centerIn: parent
                        name: "arrow.right"
                        size: 9
                        color: Theme.token("textMuted", content.dark)
                    }
                }
            }
        }
        Row {
            spacing: 10
            UpdatePillButton {
                objectName: "popoverUpdateButton"
                width: content.required ? column.width : implicitWidth
                text: qsTr("Update now")
                variant: content.required ? "required" : "primary"
                dark: content.dark
                onClicked: content.updateRequested()
            }
            AbstractButton {
                objectName: "popoverLaterButton"
                visible: !content.required
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: laterText.implicitWidth
                implicitHeight: laterText.implicitHeight
                // Its parts refer to each other by id, so it is built at once.
                contentItem: Text { // qmllint disable deferred-property-id
                    id: laterText
                    text: qsTr("Later")
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: Font.Medium
                    color: Theme.token("textMuted", content.dark)
                }
                onClicked: content.later()
            }
        }
    }
}
