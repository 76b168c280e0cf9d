pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.Mocks
import Velmora.Reference.SettingsFeedback
import Velmora.Settings
import Velmora.Reference.States

// The reference build's meeting-detection preferences on the application's
// settings blocks: the detection switch and, while detection is on, the four
// watched applications two to a row, the browsers with their access badge.
SettingsPage {
    id: page
    objectName: "detectionPreferencesPage"
    required property MockMeetingDetections detection
    readonly property DetectionPreferencesModel model: preferences

    title: qsTr("Preferences")
    centred: false
    sectionSpacing: 24

    DetectionPreferencesModel {
        id: preferences
        detection: page.detection
    }
    // The access poll runs while the page is on screen.
    Component.onCompleted: preferences.startPolling()
    Component.onDestruction: preferences.stopPolling()

    Column {
        width: parent.width
        spacing: 8
        Text {
            text: qsTr("Meeting detection")
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: Theme.textPrimary
        }
        Text {
            width: parent.width
            text: qsTr("Velmora watches for meeting apps and offers to take a note. Runs in the background.")
            wrapMode: Text.WordWrap
            font.pixelSize: 13
            color: Theme.textSecondary
        }
    }

    SettingsCard {
        SettingsRow {
            title: qsTr("Auto-detect meetings")
            subtitle: qsTr("Surfaces an in-app banner when a meeting app starts a call.")
            SettingsSwitch {
                objectName: "detectionSwitch"
                checked: page.detection.enabled
                onToggled: value => page.detection.enabled = value
            }
        }
    }

    SettingsCard {
        objectName: "watchCard"
        visible: page.detection.enabled
        Column {
            x: 20
            width: parent.width - 40
            topPadding: 20
            bottomPadding: 20
            spacing: 16
            Text {
                bottomPadding: 4
                text: qsTr("WATCH FOR THESE")
                font.pixelSize: 10
                font.weight: Font.DemiBold
                font.letterSpacing: 0.6
                color: Theme.textMuted
            }
            Grid {
                id: grid
                width: parent.width
                columns: 2
                rowSpacing: 12
                columnSpacing: 16
                Repeater {
                    model: preferences.apps
                    delegate: Rectangle {
                        id: appRow
                        required property var modelData
                        readonly property bool on: {
                            void preferences.switchesRevision
                            return preferences.isAppEnabled(modelData.bundleID)
                        }
                        objectName: "watchedApp_" + modelData.bundleID
                        width: (grid.width - grid.columnSpacing) / 2
                        height: Math.max(appSwitch.height, badge.height) + 16
                        radius: 8
                        color: Theme.appBackground
                        border.color: Qt.rgba(Theme.cardBorder.r, Theme.cardBorder.g, Theme.cardBorder.b, 0.6)
                        SettingsSwitch {
                            id: appSwitch
                            objectName: "appSwitch"
                            x: 12
                            anchors.verticalCenter: parent.verticalCenter
                            // The small control size.
                            implicitWidth: 30
                            implicitHeight: 18
                            checked: appRow.on
                            onToggled: value => preferences.setAppEnabled(value, appRow.modelData.bundleID)
                        }
                        Text {
                            anchors.left: appSwitch.right
                            anchors.leftMargin: 10
                            anchors.right: badge.left
                            anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            text: appRow.modelData.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 12
                            color: Theme.textPrimary
                        }
                        Rectangle {
                            id: badge
                            objectName: "accessBadge"
                            visible: appRow.modelData.needsAccessibility
                            anchors.right: parent.right
                            anchors.rightMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            width: visible ? badgeRow.implicitWidth + 12 : 0
                            height: badgeRow.implicitHeight + 4
                            radius: height / 2
                            // The access colours are fixed, the same in both appearances.
                            color: preferences.accessibilityTrusted ? Qt.rgba(209 / 255, 250 / 255, 229 / 255, 0.6)
                                                                    : Qt.rgba(254 / 255, 243 / 255, 199 / 255, 0.7)
                            readonly property color ink: preferences.accessibilityTrusted ? "#047857" : "#B45309"
                            Row {
                                id: badgeRow
                                anchors.centerIn: parent
                                spacing: 4
                                Icon {
                                    visible: preferences.accessibilityTrusted
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: "checkmark"
                                    size: 9
                                    lineWidth: 3
                                    color: badge.ink
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: preferences.accessibilityTrusted ? qsTr("Accessibility") : qsTr("Accessibility needed")
                                    font.pixelSize: 10
                                    font.weight: Font.Medium
                                    color: badge.ink
                                }
                                Icon {
                                    visible: !preferences.accessibilityTrusted
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: "arrow.up.right.square"
                                    size: 9
                                    color: badge.ink
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
