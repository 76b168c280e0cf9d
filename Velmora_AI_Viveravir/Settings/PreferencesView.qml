import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Velmora.Design
import Velmora.Settings

// The Voice dictation pane: the master switch, the idle pill, the hold key,
// the microphone and the cancel key.
SettingsPage {
    id: pane
    objectName: "preferencesView"
    required property DictationSettings settings
    readonly property bool on: settings.dictationEnabled

    title: qsTr("Voice dictation")
    subtitle: qsTr("Hold to talk anywhere, with your microphone and shortcuts.")
    Component.onCompleted: pane.settings.appear()

    SettingsCard {
        z: 1
        SettingsRow {
            objectName: "dictationEnabledRow"
            title: qsTr("Voice dictation")
            subtitle: qsTr("Hold %1 anywhere to dictate. Speech is transcribed and cleaned up on-device, then typed into the app you're using.").arg(pane.settings.holdKeyName)
            SettingsSwitch {
                objectName: "dictationEnabledSwitch"
                checked: pane.settings.dictationEnabled
                onToggled: value => pane.settings.dictationEnabled = value
            }
        }
        SettingsCardDivider { visible: pane.on }
        SettingsRow {
            visible: pane.on
            z: 3
            title: qsTr("Always show")
            help: qsTr("Keep the pill on screen while idle, so it's one key away.")
            SettingsSwitch {
                objectName: "alwaysShowSwitch"
                checked: pane.settings.alwaysShowPill
                onToggled: value => pane.settings.alwaysShowPill = value
            }
        }
        SettingsCardDivider { visible: pane.on }
        SettingsRow {
            visible: pane.on
            z: 2
            title: qsTr("Pill position")
            help: qsTr("Float below the top of the screen, or fuse to the top edge as a bar.")
            SettingsTabBar {
                falseLabel: qsTr("Floating")
                trueLabel: qsTr("Notch")
                value: pane.settings.attachToNotch
                onPicked: value => pane.settings.attachToNotch = value
            }
        }
        SettingsCardDivider { visible: pane.on && !pane.settings.accessibilityTrusted }
        Item {
            visible: pane.on && !pane.settings.accessibilityTrusted
            width: parent.width
            height: visible ? accessCallout.implicitHeight + 32 : 0
            SettingsCallout {
                id: accessCallout
                x: 20
                y: 16
                width: parent.width - 40
                kind: SettingsCallout.Warning
                icon: "text.cursor"
                title: qsTr("Auto-typing needs accessibility access")
                message: qsTr("Until then, dictated text is copied to your clipboard for you to paste.")
                actionTitle: qsTr("Grant access")
                hasAction: true
                onAction: pane.settings.grantAccess()
            }
        }
    }

    SettingsSection {
        visible: pane.on
        label: qsTr("Microphone")
        itemSpacing: 12
        SettingsCard {
            SettingsRow {
                title: qsTr("Input device")
                subtitle: qsTr("Auto prefers a connected headset over the built-in mic. Used for both meeting recording and voice dictation.")
                SettingsMenuButton {
                    objectName: "inputDeviceMenu"
                    maxWidth: 210
                    label: pane.settings.inputDeviceLabel
                    entries: {
                        const out = [{ key: "", title: qsTr("Auto (prefer headset)") }]
                        for (const d of pane.settings.inputDevices)
                            out.push({ key: d.uid, title: d.title })
                        return out
                    }
                    onChosen: key => pane.settings.chooseInputDevice(key)
                }
            }
            // The list follows plugged and unplugged microphones while shown.
            Timer {
                interval: 2000
                repeat: true
                running: pane.on && pane.visible
                onTriggered: pane.settings.refreshDevices()
            }
        }
    }

    SettingsSection {
        visible: pane.on
        label: qsTr("Summary")
        itemSpacing: 12
        DictationStatsCard {
            objectName: "dictationStatsCard"
            stats: pane.settings.stats
            onShare: shareSheet.open()
        }
    }

    SettingsSection {
        visible: pane.on
        label: qsTr("Keyboard shortcuts")
        itemSpacing: 10
        SettingsCard {
            SettingsRow {
                title: qsTr("Push to Talk")
                subtitle: qsTr("Hold to dictate, release when done")
                SettingsMenuButton {
                    objectName: "holdKeyMenu"
                    label: pane.settings.holdKeyName
                    // This lint does not know that a QVariantList reaches JavaScript as an array.
                    entries: pane.settings.holdKeyOptions.map(o => ({ key: o.keysym, title: o.name, // qmllint disable type
                                                                      checkable: true, checked: o.keysym === pane.settings.holdKey }))
                    onChosen: key => pane.settings.holdKey = key
                }
            }
            SettingsCardDivider {}
            SettingsRow {
                title: qsTr("Cancel Recording")
                subtitle: qsTr("Discards the recording and closes the pill")
                KeyCap { text: "esc" }
            }
        }
        SettingsCallout {
            kind: SettingsCallout.Info
            title: qsTr("Avoid double-triggering the hold key")
            message: qsTr("Pick a key your desktop gives no shortcut of its own, so nothing else fires while you hold to talk.")
            actionTitle: qsTr("Open Keyboard Settings")
            hasAction: true
            onAction: pane.settings.openKeyboardSettings()
        }
    }

    Popup {
        id: shareSheet
        objectName: "shareSheet"
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        dim: true
        padding: 0
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        background: null
        T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.35) }
        contentItem: VellixShareCard {
            width: Math.min(380, shareSheet.parent ? shareSheet.parent.width - 48 : 380)
            model: pane.settings.shareCard
            onDismiss: shareSheet.close()
        }
    }
}
