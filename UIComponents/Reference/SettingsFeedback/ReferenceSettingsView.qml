import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Reference.SettingsFeedback
import Velmora.Settings
import Velmora.Shortcuts
import Velmora.Reference.DesignSystem
import Velmora.Reference.Exploration
import Velmora.Reference.Kit
import Velmora.Reference.States

// The reference build's settings page: the 220-wide sidebar (profile,
// navigation in three sections, "Back to Welcome"), a divider and the
// active tab's page. The pages are the application's panes and the
// reference's own over the mock environment. The pages are built by a
// Loader, which cannot build bound components on this Qt, so the file is
// not bound.
Item {
    id: view
    objectName: "referenceSettingsView"
    required property DesignMockEnvironment environment
    readonly property SettingsShellModel shell: shellModel

    SettingsShellModel {
        id: shellModel
        environment: view.environment
    }

    Rectangle {
        id: sidebar
        objectName: "referenceSettingsSidebar"
        width: 220
        height: parent.height
        color: Theme.sidebarBackground

        Column {
            id: profile
            objectName: "settingsProfileHeader"
            y: 36
            x: 14
            width: parent.width - 28
            spacing: 6
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 44
                height: 44
                radius: 22
                color: "#C9CDD4"
                Text {
                    objectName: "profileInitial"
                    anchors.centerIn: parent
                    text: shellModel.profileInitial
                    textFormat: Text.PlainText
                    font.pixelSize: 18
                    font.weight: Font.DemiBold
                    color: Theme.textPrimary
                }
            }
            Text {
                objectName: "profileName"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: shellModel.profileName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: AppFonts.font(Font.Medium, 18)
                color: Theme.textPrimary
            }
            Text {
                objectName: "profileEmail"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: shellModel.profileEmail
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 13
                color: Theme.textMuted
            }
        }

        Flickable {
            id: navScroller
            objectName: "settingsNavScroller"
            anchors.top: profile.bottom
            anchors.topMargin: 14
            anchors.bottom: welcomeRow.top
            anchors.bottomMargin: 4
            width: parent.width
            contentHeight: navColumn.implicitHeight + 8
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
            Column {
                id: navColumn
                x: 8
                width: navScroller.width - 16
                spacing: 12
                Repeater {
                    model: shellModel.sections
                    delegate: Column {
                        id: section
                        required property var modelData
                        width: navColumn.width // qmllint disable unqualified
                        spacing: 1
                        Text {
                            visible: section.modelData.title.length > 0
                            leftPadding: 8
                            rightPadding: 8
                            topPadding: 6
                            bottomPadding: 4
                            text: section.modelData.title.toUpperCase()
                            font.pixelSize: 10
                            font.weight: Font.DemiBold
                            font.letterSpacing: 0.6
                            color: Theme.textMuted
                        }
                        Repeater {
                            model: section.modelData.rows
                            delegate: SettingsNavRow {
                                required property var modelData
                                objectName: "settingsNav_" + modelData.tab
                                width: section.width // qmllint disable unqualified
                                label: modelData.label
                                icon: modelData.icon
                                indented: modelData.indented
                                active: shellModel.activeTab === modelData.tab // qmllint disable unqualified
                                onTapped: shellModel.select(modelData.tab) // qmllint disable unqualified
                            }
                        }
                    }
                }
            }
        }

        SettingsNavRow {
            id: welcomeRow
            objectName: "backToWelcomeRow"
            x: 8
            width: parent.width - 16
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 10
            label: qsTr("Back to Welcome")
            icon: "arrow.uturn.backward"
            onTapped: welcomeAlert.open()
        }
    }
    Rectangle {
        id: divider
        anchors.left: sidebar.right
        width: 1
        height: parent.height
        color: Theme.border
    }

    Loader {
        id: detail
        objectName: "referenceSettingsDetail"
        anchors.left: divider.right
        anchors.right: parent.right
        height: parent.height
        sourceComponent: {
            switch (shellModel.detail) {
            case SettingsShellModel.Detail.preferences: return preferencesPage
            case SettingsShellModel.Detail.calendar: return calendarPage
            case SettingsShellModel.Detail.keyboardShortcuts: return shortcutsPage
            case SettingsShellModel.Detail.general: return generalPage
            case SettingsShellModel.Detail.designSystem: return designSystemPage
            case SettingsShellModel.Detail.exploration: return explorationPage
            case SettingsShellModel.Detail.sendFeedback: return feedbackPage
            default: return comingSoonPage
            }
        }
    }

    Component {
        id: preferencesPage
        DetectionPreferencesPage { detection: view.environment.meetingDetection } // qmllint disable unqualified
    }
    Component {
        id: calendarPage
        CalendarSettingsView {
            model: shellModel.calendar // qmllint disable unqualified
            subtitle: ""
            centred: false
            sectionSpacing: 24
            directActions: true
            addAccountText: qsTr("Add Google Calendar account")
            pickerTitle: qsTr("Choose a primary calendar")
            pickerMessage: qsTr("Select which account becomes primary before disconnecting %1.")
        }
    }
    Component {
        id: shortcutsPage
        ShortcutsSettingsView {
            objectName: "shortcutsSettingsView"
            store: view.environment.shortcuts // qmllint disable unqualified
            dictationEnabled: true
        }
    }
    Component {
        id: generalPage
        ComingSoonView {
            objectName: "referenceGeneralPage"
            subtitle: shellModel.subtitle(SettingsShellModel.Tab.general) // qmllint disable unqualified
            onFeedback: shellModel.requestFeedback(SettingsShellModel.Tab.general) // qmllint disable unqualified
        }
    }
    Component {
        id: comingSoonPage
        ComingSoonView {
            subtitle: shellModel.activeSubtitle // qmllint disable unqualified
            onFeedback: shellModel.requestFeedback(shellModel.activeTab) // qmllint disable unqualified
        }
    }
    Component {
        id: designSystemPage
        DesignSystemView { environment: view.environment } // qmllint disable unqualified
    }
    Component {
        id: explorationPage
        // Each exploration tab places a hub of its own, whose state starts fresh.
        Item {
            objectName: "explorationHubHost"
            Repeater {
                model: [shellModel.explorationTopic] // qmllint disable unqualified
                ExplorationView {
                    required property int modelData
                    width: parent.width
                    height: parent.height
                    environment: view.environment // qmllint disable unqualified
                    topic: modelData
                }
            }
        }
    }
    Component {
        id: feedbackPage
        // A new form for every visit; a page's request reaches it prefilled.
        ReferenceSendFeedbackPage {
            environment: view.environment.feedback // qmllint disable unqualified
            initialKind: shellModel.formKind // qmllint disable unqualified
            initialBody: shellModel.formBody // qmllint disable unqualified
        }
    }

    ReferenceAlert {
        id: welcomeAlert
        objectName: "backToWelcomeAlert"
        title: qsTr("Back to Welcome?")
        message: qsTr("You'll be returned to the first-run flow, including the model download step.")
        confirmText: qsTr("Continue")
        onConfirmed: { welcomeAlert.close(); shellModel.returnToWelcome() }
        onCancelled: welcomeAlert.close()
    }
}
