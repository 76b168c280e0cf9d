pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQml.Models
import Velmora.Design
import Velmora.Reference.States

// The design window's developer menu: the "dev." switches and pickers, the
// name-prompt and promotion resets, and the desktop's appearance settings.
// Everything is white; the dark surface behind it is the host's.
ScrollView {
    // Not "menu": inside a MenuItem that name is the item's own menu.
    id: debugMenu
    objectName: "designDebugMenu"
    required property DesignDebugMenuModel model
    readonly property DeveloperSwitches switches: model.switches
    // The floating windows the menu can call up; none: their rows are hidden.
    property ReferenceFloatingWindows floatingWindows: null
    signal whatsNewChosen(int style)
    // The feedback form is asked for; the window lays it over itself.
    signal sendFeedbackChosen()
    contentWidth: availableWidth
    ScrollBar.vertical.policy: ScrollBar.AsNeeded

    component TextPair: Column {
        property string title: ""
        property string subtitle: ""
        spacing: 1
        Text { text: parent.title; textFormat: Text.PlainText; font.pixelSize: 13; color: "#FFFFFF" }
        Text { width: parent.width; text: parent.subtitle; textFormat: Text.PlainText; wrapMode: Text.Wrap; font.pixelSize: 11; color: Qt.rgba(1, 1, 1, 0.5) }
    }
    component MenuDivider: Item {
        width: parent.width
        height: 9
        Rectangle { y: 4; width: parent.width; height: 1; color: Qt.rgba(1, 1, 1, 0.12) }
    }
    component ActionRow: Item {
        id: action
        property string icon: ""
        property string title: ""
        property string subtitle: ""
        signal triggered()
        width: parent.width
        height: pair.implicitHeight + 16
        Rectangle {
            x: 8
            width: parent.width - 16
            height: parent.height
            radius: 7
            color: hover.hovered ? Qt.rgba(1, 1, 1, 0.08) : "transparent"
            HoverHandler { id: hover }
            MouseArea { anchors.fill: parent; onClicked: action.triggered() }
            Icon { x: 10; anchors.verticalCenter: parent.verticalCenter; width: 18; name: action.icon; size: 13; color: Qt.rgba(1, 1, 1, 0.7) }
            TextPair { id: pair; x: 38; width: parent.width - 48; anchors.verticalCenter: parent.verticalCenter; title: action.title; subtitle: action.subtitle }
        }
    }
    component SwitchRow: Item {
        id: row
        property string title: ""
        property string subtitle: ""
        property bool checked: false
        signal toggled(bool on)
        width: parent.width
        height: pair.implicitHeight + 20
        // The texts end before the switch, with a gap.
        TextPair { id: pair; x: 14; width: parent.width - x - toggle.width - 26; anchors.verticalCenter: parent.verticalCenter; title: row.title; subtitle: row.subtitle }
        Switch {
            id: toggle
            objectName: row.objectName + "Switch"
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            checked: row.checked
            onToggled: row.toggled(checked)
        }
    }
    component PickerSection: Column {
        id: section
        property string title: ""
        property string subtitle: ""
        property string label: ""
        property Menu choices: null
        x: 18
        width: parent.width - 36
        topPadding: 4
        bottomPadding: 4
        spacing: 6
        TextPair { width: parent.width; title: section.title; subtitle: section.subtitle }
        Rectangle {
            objectName: section.objectName + "Button"
            width: parent.width
            height: pickerLabel.implicitHeight + 14
            radius: 7
            color: Qt.rgba(1, 1, 1, 0.08)
            Text { id: pickerLabel; objectName: section.objectName + "Label"; x: 10; anchors.verticalCenter: parent.verticalCenter; text: section.label; textFormat: Text.PlainText; font.pixelSize: 13; color: "#FFFFFF" }
            Text { anchors.right: parent.right; anchors.rightMargin: 10; anchors.verticalCenter: parent.verticalCenter; text: "\u2195"; textFormat: Text.PlainText; font.pixelSize: 10; font.weight: Font.DemiBold; color: Qt.rgba(1, 1, 1, 0.6) }
            // Takes the press itself: the list pops up on the release, and
            // no part of the page beneath hears either.
            // Takes the press itself: the list pops up on the release, and
            // no part of the page beneath hears either.
            MouseArea {
                anchors.fill: parent
                onClicked: if (section.choices) section.choices.popup(parent, 0, parent.height)
            }
        }
    }

    Column {
        width: debugMenu.availableWidth
        topPadding: 12
        bottomPadding: 12

        ActionRow {
            objectName: "appearanceSettingsRow"
            visible: debugMenu.model.appearanceSettingsAvailable
            icon: "sun.max.fill"
            title: qsTr("Appearance settings")
            subtitle: qsTr("Open your desktop's appearance settings (light / dark)")
            onTriggered: debugMenu.model.openAppearanceSettings()
        }
        MenuDivider { visible: debugMenu.model.appearanceSettingsAvailable }
        SwitchRow {
            objectName: "sampleNotes"
            title: qsTr("Sample notes")
            subtitle: qsTr("Populate the dashboard with canned mock notes")
            checked: debugMenu.switches.showSampleNotes
            onToggled: (on) => debugMenu.switches.showSampleNotes = on
        }
        SwitchRow {
            objectName: "feedbackFails"
            title: qsTr("Feedback send fails")
            subtitle: qsTr("Send feedback → mock sender throws (danger banner + Try again)")
            checked: debugMenu.switches.feedbackForceFailure
            onToggled: (on) => debugMenu.switches.feedbackForceFailure = on
        }
        ActionRow {
            objectName: "openSendFeedback"
            icon: "exclamationmark.bubble"
            title: qsTr("Send feedback")
            subtitle: qsTr("Open the feedback form over the window")
            onTriggered: debugMenu.sendFeedbackChosen()
        }
        MenuDivider {}
        ActionRow {
            objectName: "resetNamePrompt"
            icon: "person.fill"
            title: qsTr("Reset name prompt")
            subtitle: qsTr("Clear saved name + re-arm first-run prompt")
            onTriggered: debugMenu.model.resetNamePrompt()
        }
        ActionRow {
            objectName: "showMeetingPromo"
            icon: "bell.badge"
            title: qsTr("Show meeting promo")
            subtitle: qsTr("Re-arm the auto-detect banner on All notes")
            onTriggered: debugMenu.model.showMeetingPromo()
        }
        MenuDivider { visible: debugMenu.floatingWindows !== null }
        ActionRow {
            objectName: "simulateMeeting"
            visible: debugMenu.floatingWindows !== null
            icon: "video.fill"
            title: qsTr("Simulate meeting detected")
            subtitle: qsTr("A mock Zoom meeting slides the banner in at the top right")
            onTriggered: debugMenu.model.simulateMeetingDetected()
        }
        SwitchRow {
            objectName: "recordingOverlay"
            visible: debugMenu.floatingWindows !== null
            title: qsTr("Recording overlay")
            subtitle: qsTr("Floating pill at the top right while a recording runs")
            checked: debugMenu.floatingWindows ? debugMenu.floatingWindows.overlayEnabled : false
            onToggled: (on) => { if (debugMenu.floatingWindows) debugMenu.floatingWindows.overlayEnabled = on }
        }
        MenuDivider {}
        PickerSection {
            objectName: "bgDownload"
            title: qsTr("Background download")
            subtitle: qsTr("Which treatment (1–10) renders on the dashboard")
            label: debugMenu.model.bgDownloadLabel
            choices: Menu {
                id: downloadChoices
                Instantiator {
                    onObjectAdded: (index, object) => downloadChoices.insertItem(index, object)
                    onObjectRemoved: (index, object) => downloadChoices.removeItem(object)
                    model: debugMenu.model.bgDownloadItems
                    MenuItem {
                        required property var modelData
                        text: modelData.label
                        onTriggered: debugMenu.switches.bgDownloadStyle = modelData.value
                    }
                }
            }
        }
        MenuDivider {}
        PickerSection {
            objectName: "transcriptDesign"
            title: qsTr("Transcript design")
            subtitle: qsTr("Which direction (1–11) the Transcript tab renders")
            label: debugMenu.model.transcriptLabel
            choices: Menu {
                id: transcriptChoices
                Instantiator {
                    onObjectAdded: (index, object) => transcriptChoices.insertItem(index, object)
                    onObjectRemoved: (index, object) => transcriptChoices.removeItem(object)
                    model: debugMenu.model.transcriptItems
                    MenuItem {
                        required property var modelData
                        text: modelData.label
                        onTriggered: debugMenu.switches.transcriptStyle = modelData.value
                    }
                }
            }
        }
        MenuDivider {}
        PickerSection {
            objectName: "whatsNew"
            title: qsTr("What's new modal")
            subtitle: qsTr("Pick a layout to pop over the dashboard")
            label: qsTr("Show a layout…")
            // The three titled groups, each header an inert item above its layouts.
            choices: Menu {
                id: whatsNewChoices
                Instantiator {
                    onObjectAdded: (index, object) => whatsNewChoices.insertItem(index, object)
                    onObjectRemoved: (index, object) => whatsNewChoices.removeItem(object)
                    model: debugMenu.model.whatsNewItems
                    MenuItem {
                        required property var modelData
                        text: modelData.label
                        enabled: modelData.style >= 0
                        font.weight: modelData.style >= 0 ? Font.Normal : Font.DemiBold
                        onTriggered: debugMenu.whatsNewChosen(modelData.style)
                    }
                }
            }
        }
    }
}
