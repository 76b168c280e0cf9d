import QtQuick
import Velmora.Design
import Velmora.Settings

// The settings screen: the 220-wide navigation column, a divider and the
// selected pane. The keyboard shortcuts pane comes from the host.
Item {
    id: view
    objectName: "settingsView"
    required property SettingsNavigation navigation
    required property DictationSettings dictation
    required property NotificationsPaneModel notifications
    required property GeneralPaneModel general
    required property ModelsPaneModel models
    property CalendarPaneModel calendar: null
    property Component shortcutsPane: null

    Rectangle {
        id: sidebar
        objectName: "settingsNavigation"
        width: 220
        height: parent.height
        color: Theme.sidebarBackground

        Flickable {
            anchors.fill: parent
            contentHeight: groups.implicitHeight + 20
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: groups
                x: 8
                y: 12
                width: parent.width - 16
                spacing: 12
                Repeater {
                    model: 2
                    // A Loader cannot build a bound component on this Qt (the
                    // panes below), so this file is not bound, and the lint
                    // cannot follow the view's ids into its components.
                    // qmllint disable unqualified
                    delegate: Column {
                        id: group
                        required property int index
                        width: groups.width
                        spacing: 1
                        Text {
                            visible: group.index === 1
                            leftPadding: 8
                            topPadding: 6
                            bottomPadding: 4
                            text: qsTr("Support").toUpperCase()
                            font.pixelSize: 10
                            font.weight: Font.DemiBold
                            font.letterSpacing: 0.6
                            color: Theme.textMuted
                        }
                        Repeater {
                            // This lint does not know that a QVariantList reaches JavaScript as an array.
                            model: view.navigation.rows.filter(r => r.group === group.index) // qmllint disable type
                            delegate: SettingsNavRow {
                                required property var modelData
                                objectName: "navRow_" + modelData.tab
                                width: group.width
                                label: modelData.title
                                icon: modelData.icon
                                active: view.navigation.activeTab === modelData.tab
                                onTapped: view.navigation.select(modelData.tab)
                            }
                        }
                    }
                    // qmllint enable unqualified
                }
            }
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
        id: pane
        objectName: "settingsPane"
        anchors.left: divider.right
        anchors.right: parent.right
        height: parent.height
        sourceComponent: {
            switch (view.navigation.activeTab) {
            // A pane whose model the host lacks shows the placeholder.
            case SettingsNavigation.Tab.preferences: return view.dictation ? preferencesPane : comingSoonPane
            case SettingsNavigation.Tab.notifications: return view.notifications ? notificationsPane : comingSoonPane
            case SettingsNavigation.Tab.calendar: return view.calendar ? calendarPane : comingSoonPane
            case SettingsNavigation.Tab.models: return view.models ? modelsPane : comingSoonPane
            case SettingsNavigation.Tab.keyboardShortcuts: return view.shortcutsPane ?? comingSoonPane
            case SettingsNavigation.Tab.helpCenter:
            case SettingsNavigation.Tab.sendFeedback: return comingSoonPane
            default: return view.general ? generalPane : comingSoonPane
            }
        }
    }

    // qmllint disable unqualified
    Component { id: preferencesPane; PreferencesView { settings: view.dictation } }
    Component { id: notificationsPane; NotificationsSettingsView { model: view.notifications } }
    Component { id: generalPane; GeneralSettingsView { model: view.general } }
    Component { id: calendarPane; CalendarSettingsView { model: view.calendar } }
    Component { id: modelsPane; ModelsSettingsView { model: view.models } }
    Component {
        id: comingSoonPane
        ComingSoonView {
            subtitle: view.navigation.comingSoonSubtitle
            onFeedback: view.navigation.requestPaneFeedback()
        }
    }
    // qmllint enable unqualified
}
