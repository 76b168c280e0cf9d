import QtQuick
import Velmora.Design
import Velmora.Settings

// The General pane: software updates and the summary mode.
SettingsPage {
    id: pane
    objectName: "generalSettingsView"
    required property GeneralPaneModel model

    title: qsTr("General")
    subtitle: qsTr("App-wide behavior: updates and how summaries are generated.")

    SettingsSection {
        label: qsTr("Software update")
        itemSpacing: 12
        SettingsCard {
            Column {
                x: 20
                width: parent.width - 40
                topPadding: 16
                bottomPadding: 16
                spacing: 14
                Text {
                    width: parent.width
                    text: qsTr("Velmora checks for updates automatically. You can also check manually at any time.")
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font.pixelSize: 12
                    color: Theme.textSecondary
                }
                Row {
                    spacing: 12
                    PillButton {
                        objectName: "checkForUpdatesButton"
                        text: qsTr("Check for Updates\u2026")
                        variant: PillButton.Secondary
                        size: PillButton.Medium
                        enabled: pane.model.canCheckForUpdates
                        onClicked: pane.model.checkForUpdates()
                    }
                    PillButton {
                        objectName: "whatsNewButton"
                        text: qsTr("What's new")
                        variant: PillButton.Secondary
                        size: PillButton.Medium
                        onClicked: pane.model.showWhatsNew()
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Current version ") + pane.model.versionString
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        color: Theme.textMuted
                    }
                }
            }
        }
    }

    SettingsSection {
        label: qsTr("AI summaries")
        itemSpacing: 12
        SettingsCard {
            Column {
                x: 20
                width: parent.width - 40
                topPadding: 16
                bottomPadding: 16
                spacing: 14
                Text {
                    width: parent.width
                    text: qsTr("Choose whether summaries generate automatically after a recording, or only when you tap Summarize.")
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font.pixelSize: 12
                    color: Theme.textSecondary
                }
                SettingsTabBar {
                    objectName: "summaryModeTabs"
                    falseLabel: qsTr("Manual")
                    trueLabel: qsTr("Automatic")
                    value: pane.model.autoSummarize
                    onPicked: value => pane.model.autoSummarize = value
                }
                Text {
                    width: parent.width
                    text: pane.model.modeExplanation
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font.pixelSize: 11
                    color: Theme.textMuted
                }
            }
        }
    }
}
