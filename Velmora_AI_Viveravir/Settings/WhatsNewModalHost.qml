pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Settings

// The what's-new modal: a dimmed backdrop over the whole window and a card
// with the version badge, the heading, the promise and the release's
// features. The backdrop, the close button and Escape all close it.
Item {
    id: host
    objectName: "whatsNewModal"
    property string version: ""
    // {id, icon, title, subtitle, sparkle} per feature, in display order.
    property var features: []
    signal close()

    focus: true
    Keys.onEscapePressed: host.close()
    Component.onCompleted: forceActiveFocus()
    Accessible.role: Accessible.Dialog

    Rectangle {
        objectName: "whatsNewBackdrop"
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.18)
        Accessible.ignored: true
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true // nothing beneath the modal reacts to the pointer
            onClicked: host.close()
        }
    }

    ShadowLayer { source: card; color: Qt.rgba(0, 0, 0, 0.22); blur: 40; offsetY: 18 }
    ShadowLayer { source: card; color: Qt.rgba(0, 0, 0, 0.12); blur: 6; offsetY: 2 }

    Rectangle {
        id: card
        objectName: "whatsNewCard"
        anchors.centerIn: parent
        width: 440
        height: content.implicitHeight + 22 + 12
        radius: 18
        color: Theme.controlSurface
        border.width: 1
        border.color: Theme.cardBorder
        clip: true
        // Clicks on the card stay on the card.
        MouseArea { anchors.fill: parent }

        Column {
            id: content
            x: 28
            y: 22
            width: card.width - 56
            spacing: 0

            Column {
                width: parent.width
                bottomPadding: 24
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: badgeText.implicitWidth + 20
                    height: badgeText.implicitHeight + 8
                    radius: height / 2
                    color: Theme.brandTint
                    Text {
                        id: badgeText
                        objectName: "whatsNewBadge"
                        anchors.centerIn: parent
                        text: qsTr("Version %1").arg(host.version)
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                        color: Theme.brandAccent
                    }
                }
                Item { width: 1; height: 12 }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("What's new in Velmora")
                    textFormat: Text.PlainText
                    font.pixelSize: 21
                    font.weight: Font.DemiBold
                    color: Theme.textPrimary
                }
                Item { width: 1; height: 8 }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: qsTr("The latest improvements, from smarter AI to a cleaner interface.")
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    color: Theme.textSecondary
                }
            }

            Repeater {
                model: host.features
                delegate: Column {
                    id: entry
                    required property var modelData
                    required property int index
                    width: content.width
                    Rectangle {
                        objectName: "whatsNewSeparator"
                        visible: entry.index > 0
                        width: parent.width
                        height: 1
                        color: Qt.rgba(Theme.border.r, Theme.border.g, Theme.border.b, 0.5)
                    }
                    Row {
                        objectName: "whatsNewFeature_" + entry.index
                        width: parent.width
                        topPadding: 14
                        bottomPadding: 14
                        spacing: 14
                        Accessible.role: Accessible.StaticText
                        Accessible.name: entry.modelData.title + ". " + entry.modelData.subtitle
                        Rectangle {
                            width: 38
                            height: 38
                            radius: 10
                            color: Theme.brandTint
                            Accessible.ignored: true
                            SparkleStar {
                                objectName: "whatsNewSparkle"
                                visible: entry.modelData.sparkle
                                anchors.centerIn: parent
                                width: 17
                                height: 17
                                strokeColor: Theme.brandAccent
                            }
                            Icon {
                                visible: !entry.modelData.sparkle
                                anchors.centerIn: parent
                                name: entry.modelData.icon
                                size: 17
                                color: Theme.brandAccent
                            }
                        }
                        Column {
                            width: parent.width - 38 - 14
                            spacing: 4
                            Text {
                                width: parent.width
                                wrapMode: Text.WordWrap
                                text: entry.modelData.title
                                textFormat: Text.PlainText
                                font.pixelSize: 15
                                font.weight: Font.DemiBold
                                color: Theme.textPrimary
                            }
                            Text {
                                width: parent.width
                                wrapMode: Text.WordWrap
                                text: entry.modelData.subtitle
                                textFormat: Text.PlainText
                                font.pixelSize: 13
                                lineHeightMode: Text.FixedHeight
                                lineHeight: 13 * 1.25 + 3
                                color: Theme.textSecondary
                            }
                        }
                    }
                }
            }
        }

        AbstractButton {
            objectName: "whatsNewClose"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.topMargin: 16
            anchors.rightMargin: 16
            width: 28
            height: 28
            Accessible.name: qsTr("Close")
            onClicked: host.close()
            contentItem: Item {
                Icon {
                    anchors.centerIn: parent
                    name: "xmark"
                    size: 13
                    lineWidth: 2.2
                    color: Theme.textMuted
                }
            }
            PointingHandHover {}
        }
    }
}
