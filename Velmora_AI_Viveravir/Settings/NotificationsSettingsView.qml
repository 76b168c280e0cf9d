pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.Settings

// The Notifications pane: call detection with its muted apps, the meeting
// reminder, the summary-ready notice, and a warning while the desktop
// keeps the application's notifications off.
SettingsPage {
    id: pane
    objectName: "notificationsSettingsView"
    required property NotificationsPaneModel model

    title: qsTr("Notifications")
    subtitle: qsTr("Get pinged when Velmora has something for you. Notifications appear even while the app is open.")
    Component.onCompleted: pane.model.appear()

    SettingsCallout {
        visible: pane.model.notificationsDenied
        kind: SettingsCallout.Warning
        icon: "bell.slash"
        title: qsTr("Notifications are turned off")
        message: qsTr("Velmora can't notify you until you allow notifications in your desktop's settings.")
        actionTitle: qsTr("Open Settings")
        hasAction: true
        onAction: pane.model.openNotificationSettings()
    }

    SettingsSection {
        label: qsTr("Meeting notifications")
        itemSpacing: 12
        SettingsCard {
            SettingsRow {
                title: qsTr("Auto-detected meetings")
                subtitle: qsTr("Show a note prompt when a call is detected in any app that uses your mic. You can mute specific apps below.")
                SettingsSwitch {
                    objectName: "autoDetectedSwitch"
                    checked: pane.model.detectionEnabled
                    onToggled: value => pane.model.detectionEnabled = value
                }
            }
            SettingsCardDivider { visible: pane.model.detectionEnabled }
            Item {
                id: mutedBlock
                visible: pane.model.detectionEnabled
                width: parent.width
                height: visible ? mutedColumn.implicitHeight + 32 : 0
                Column {
                    id: mutedColumn
                    x: 20
                    y: 16
                    width: parent.width - 40
                    spacing: 10
                    Item {
                        width: parent.width
                        height: Math.max(mutedLabel.implicitHeight, mutedMenu.implicitHeight)
                        SettingsRowLabel {
                            id: mutedLabel
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - mutedMenu.width - 12
                            title: qsTr("Muted apps")
                            subtitle: qsTr("Don't notify me when a call is detected in these apps.")
                        }
                        SettingsMenuButton {
                            id: mutedMenu
                            objectName: "mutedAppsMenu"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            label: pane.model.mutedAppsSummary
                            // This lint does not know that a QVariantList reaches JavaScript as an array.
                            onAboutToOpen: entries = pane.model.candidates().map(c => ({ key: c.bundleID, title: c.name, // qmllint disable type
                                                                                         checkable: true, checked: c.muted }))
                            onChosen: (key, checked) => pane.model.setAppMuted(checked, key)
                        }
                    }
                    Flow {
                        visible: pane.model.excludedApps.length > 0
                        width: parent.width
                        spacing: 8
                        Repeater {
                            model: pane.model.excludedApps
                            delegate: ExcludedAppChip {
                                required property var modelData
                                name: modelData.name
                                iconSource: modelData.icon
                                onRemove: pane.model.setAppMuted(false, modelData.bundleID)
                            }
                        }
                    }
                }
            }
            SettingsCardDivider { visible: pane.model.detectionEnabled && !pane.model.accessibilityTrusted }
            Item {
                visible: pane.model.detectionEnabled && !pane.model.accessibilityTrusted
                width: parent.width
                height: visible ? axCallout.implicitHeight + 32 : 0
                SettingsCallout {
                    id: axCallout
                    x: 20
                    y: 16
                    width: parent.width - 40
                    kind: SettingsCallout.Warning
                    title: qsTr("Accessibility permission needed for browser meetings")
                    message: qsTr("Without it, Velmora can't read the active tab URL to confirm a Chrome or Safari call.")
                    actionTitle: qsTr("Grant Access")
                    hasAction: true
                    onAction: pane.model.grantAccessibility()
                }
            }
        }
        SettingsCard {
            SettingsRow {
                title: qsTr("Notify before a meeting starts")
                subtitle: qsTr("Get a reminder before upcoming calendar meetings.")
                SettingsSwitch {
                    objectName: "meetingStartSwitch"
                    checked: pane.model.meetingStartEnabled
                    onToggled: value => pane.model.meetingStartEnabled = value
                }
            }
            SettingsCardDivider { visible: pane.model.meetingStartEnabled }
            SettingsRow {
                visible: pane.model.meetingStartEnabled
                title: qsTr("Remind me")
                SettingsMenuButton {
                    objectName: "leadTimeMenu"
                    label: pane.model.leadTimeText
                    // This lint does not know that a QVariantList reaches JavaScript as an array.
                    entries: pane.model.leadTimeOptions.map(o => ({ key: o.minutes, title: o.label })) // qmllint disable type
                    onChosen: key => pane.model.meetingStartLeadMinutes = key
                }
            }
            SettingsCardDivider { visible: pane.model.meetingStartEnabled }
            SettingsRow {
                visible: pane.model.meetingStartEnabled
                title: qsTr("Only events with a meeting link")
                subtitle: qsTr("Skip focus time, lunch, and other events without a video link.")
                SettingsSwitch {
                    objectName: "requiresLinkSwitch"
                    checked: pane.model.meetingStartRequiresLink
                    onToggled: value => pane.model.meetingStartRequiresLink = value
                }
            }
        }
    }

    SettingsSection {
        label: qsTr("Other")
        itemSpacing: 12
        SettingsCard {
            SettingsRow {
                title: qsTr("Summary ready")
                subtitle: qsTr("Notify me when a meeting summary finishes generating.")
                SettingsSwitch {
                    objectName: "summaryReadySwitch"
                    checked: pane.model.summaryReadyEnabled
                    onToggled: value => pane.model.summaryReadyEnabled = value
                }
            }
        }
    }
}
