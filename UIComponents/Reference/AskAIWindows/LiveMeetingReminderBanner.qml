import QtQuick
import QtQuick.Controls.Basic
import Velmora.MeetingDetection
import Velmora.Calendar
import Velmora.Design
import Velmora.Reference.Kit
import Velmora.Reference.States

// The meeting-reminder card in one of its five looks: 400 × 64 with room for
// its shadow. Every action ends in the model's closeRequested; the host's
// closing must take a second request calmly.
Item {
    id: root
    required property LiveMeetingReminderBannerModel model
    readonly property bool outlined: model.outlined
    // The banner's own light/dark pairs (no theme token holds them).
    readonly property color surfaceColor: Theme.adaptive(0xFFFFFF, 0x1C1C1E, 1, Theme.dark)
    readonly property color borderColor: Theme.adaptive(0xE5E7EB, 0x3A3A3C, 1, Theme.dark)
    readonly property color outlinedPillColor: Theme.adaptive(0xFFFFFF, 0x2A2A2C, 1, Theme.dark)
    readonly property color labelColor: outlined ? Theme.textPrimary : "white"

    width: 400
    height: 64

    ShadowLayer {
        source: cardShape
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.18)
        blur: 22
        offsetY: 10
    }

    ContinuousRectangle {
        id: cardShape
        objectName: "reminderCard"
        anchors.fill: parent
        radius: 14
        color: root.surfaceColor

        // The countdown shrinks towards the leading edge: a strip of a
        // card-shaped fill, so it follows the lower corners.
        Item {
            objectName: "countdownBar"
            y: parent.height - 4
            width: parent.width * root.model.fraction
            height: 4
            clip: true
            ContinuousRectangle {
                y: -(root.height - 4)
                width: root.width
                height: root.height
                radius: 14
                color: Theme.velmoraBlue
            }
        }
    }
    ContinuousRectangle {
        anchors.fill: parent
        radius: 14
        color: "transparent"
        borderColor: root.borderColor
        borderWidth: 1
    }

    Row {
        anchors.fill: parent
        spacing: 12

        Item {
            id: leading
            width: (root.model.showsProviderIcon ? 12 : 10) + 22
            height: parent.height
            MeetingProviderIcon {
                objectName: "reminderProviderIcon"
                visible: root.model.showsProviderIcon
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                provider: root.model.provider
            }
            AbstractButton {
                objectName: "reminderDismiss"
                visible: !root.model.showsProviderIcon
                x: 10
                width: 22
                height: 22
                anchors.verticalCenter: parent.verticalCenter
                Accessible.name: qsTr("Dismiss")
                background: Rectangle { radius: 11; color: Theme.chipBackground }
                contentItem: Item {
                    Icon { anchors.centerIn: parent; name: "xmark"; size: 10; lineWidth: 2.5; color: Theme.textMuted }
                }
                onClicked: root.model.dismiss()
            }
        }

        Column {
            width: parent.width - leading.width - pill.width - 10 - 2 * parent.spacing
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                objectName: "reminderTitle"
                width: parent.width
                text: root.model.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
            Text {
                text: root.model.timeRange
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: Theme.textSecondary
            }
        }

        // The join pill: the main button, a divider and the chevron menu.
        Item {
            id: pill
            objectName: "joinPill"
            width: pillRow.width
            height: pillRow.height
            anchors.verticalCenter: parent.verticalCenter

            ShadowLayer {
                visible: root.outlined
                source: pillShape
                anchors.fill: parent
                color: Qt.rgba(0, 0, 0, 0.06)
                blur: 4
                offsetY: 1
            }
            Rectangle {
                id: pillShape
                anchors.fill: parent
                radius: height / 2
                color: root.outlined ? root.outlinedPillColor : Theme.velmoraBlue
                border.width: root.outlined ? 1 : 0
                border.color: Theme.cardBorder
            }

            Row {
                id: pillRow
                AbstractButton {
                    id: primary
                    objectName: "reminderJoin"
                    enabled: !root.model.isStarting
                    leftPadding: root.model.showsProviderIcon ? 13 : 12
                    rightPadding: 10
                    topPadding: 9
                    bottomPadding: 9
                    Accessible.name: root.model.isStarting ? qsTr("Starting…") : root.model.primaryLabel
                    contentItem: Row {
                        spacing: 8
                        KitInlineSpinner {
                            visible: root.model.isStarting
                            anchors.verticalCenter: parent.verticalCenter
                            size: 12
                            lineWidth: 2
                            color: root.labelColor
                        }
                        GoogleMeetIcon {
                            visible: !root.model.isStarting && root.model.primaryMark === "meet"
                            anchors.verticalCenter: parent.verticalCenter
                            width: 18
                            height: 18 * 41 / 50
                        }
                        Icon {
                            visible: !root.model.isStarting && root.model.primaryMark === "video.fill"
                            anchors.verticalCenter: parent.verticalCenter
                            name: "video.fill"
                            size: 11
                            color: root.labelColor
                        }
                        VelmoraSymbol {
                            visible: !root.model.isStarting && root.model.primaryMark === "brand"
                            anchors.verticalCenter: parent.verticalCenter
                            width: 9
                            height: 13
                            tint: root.labelColor
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 1
                            Text {
                                objectName: "reminderJoinLabel"
                                text: root.model.isStarting ? qsTr("Starting…") : root.model.primaryLabel
                                textFormat: Text.PlainText
                                font.pixelSize: root.model.primarySubtitle !== "" && !root.model.isStarting ? 12 : 13
                                font.weight: Font.DemiBold
                                color: root.labelColor
                            }
                            Text {
                                visible: root.model.primarySubtitle !== "" && !root.model.isStarting
                                text: root.model.primarySubtitle
                                textFormat: Text.PlainText
                                font.pixelSize: 10
                                color: root.labelColor
                                opacity: 0.85
                            }
                        }
                    }
                    onClicked: root.model.join()
                }
                Rectangle {
                    width: 1
                    height: pillRow.height - 16
                    anchors.verticalCenter: parent.verticalCenter
                    color: root.outlined ? Theme.cardBorder : Qt.rgba(1, 1, 1, 0.3)
                }
                AbstractButton {
                    id: chevron
                    objectName: "reminderMenuButton"
                    height: primary.height
                    leftPadding: 10
                    rightPadding: 10
                    topPadding: 9
                    bottomPadding: 9
                    Accessible.name: qsTr("More")
                    contentItem: Item {
                        implicitWidth: 10
                        implicitHeight: 10
                        Icon {
                            anchors.centerIn: parent
                            name: "chevron.down"
                            size: 10
                            lineWidth: 2
                            color: root.outlined ? Theme.textSecondary : "white"
                        }
                    }
                    onClicked: menuRoom.open()
                }
            }

            // The banner's window grows while the menu is open.
            BannerPopupRoom {
                id: menuRoom
                popup: menu
                anchor: chevron
            }

            Menu {
                id: menu
                objectName: "reminderMenu"
                MenuItem { text: root.model.menuItems[0]; onTriggered: root.model.chooseMenuItem(0) }
                MenuItem { text: root.model.menuItems[1]; onTriggered: root.model.chooseMenuItem(1) }
                MenuSeparator {}
                MenuItem { text: root.model.menuItems[3]; onTriggered: root.model.chooseMenuItem(3) }
            }
        }
    }

    // Taken away before the countdown ran out: it ends now, and says so.
    Component.onDestruction: root.model.removed()
}
