pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design
import Velmora.Reference.ExploreBanners
import Velmora.Settings
import Velmora.Reference.ExplorationKit
import Velmora.Reference.Kit

// Three designs of the reminder's lead-time control, each in a working mock
// of the notifications pane's meeting-reminder block. Every mock keeps its
// own values for as long as the view lasts; nothing reaches the settings.
Column {
    id: root
    objectName: "reminderDropdownExploration"
    spacing: 14

    readonly property alias compactMock: compact
    readonly property alias sentenceMock: sentence
    readonly property alias chipsMock: chips

    LeadTimeMock { id: compact; variant: LeadTimeMock.Variant.compactMenu }
    LeadTimeMock { id: sentence; variant: LeadTimeMock.Variant.sentenceMenu }
    LeadTimeMock { id: chips; variant: LeadTimeMock.Variant.chips }

    // A switch row's contents: the title over the subtitle, then the switch.
    component ToggleRow: RowLayout {
        id: toggleRow
        property bool checked
        property string title
        property string subtitle
        property bool primary: true
        signal toggled(bool value)
        spacing: 8
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Text {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: toggleRow.title
                wrapMode: Text.Wrap
                font.pixelSize: toggleRow.primary ? 13 : 12
                font.weight: toggleRow.primary ? Font.DemiBold : Font.Medium
                color: Theme.textPrimary
            }
            Text {
                Layout.fillWidth: true
                textFormat: Text.PlainText
                text: toggleRow.subtitle
                wrapMode: Text.Wrap
                font.pixelSize: toggleRow.primary ? 12 : 11
                color: Theme.textSecondary
            }
        }
        Item { Layout.minimumWidth: 12 }
        SettingsSwitch {
            checked: toggleRow.checked
            onToggled: value => toggleRow.toggled(value)
        }
    }
    component RowTitle: Text {
        textFormat: Text.PlainText
        font.pixelSize: 12
        color: Theme.textSecondary
    }
    // "Remind me before" / "Remind me" and a menu whose button shows the current choice.
    component MenuRow: RowLayout {
        id: menuRow
        required property LeadTimeMock mock
        property string title
        spacing: 8
        RowTitle { text: menuRow.title }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 12 }
        SettingsMenuButton {
            objectName: "leadMenu"
            label: menuRow.mock.menuLabel
            // The menu marks no item: only its button shows the choice.
            entries: menuRow.mock.items.map(item => ({ key: item.minutes, title: item.label })) // qmllint disable type
            onChosen: key => menuRow.mock.choose(key)
        }
    }
    component ChipsRow: RowLayout {
        id: chipsRow
        required property LeadTimeMock mock
        spacing: 8
        RowTitle { text: qsTr("Remind me") }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 12 }
        Row {
            objectName: "leadChips"
            Layout.minimumWidth: implicitWidth
            spacing: 6
            Repeater {
                model: chipsRow.mock.items
                AbstractButton {
                    id: chip
                    required property var modelData
                    readonly property bool selected: chip.modelData.minutes === chipsRow.mock.lead
                    objectName: "leadChip_" + chip.modelData.minutes
                    leftPadding: 10
                    rightPadding: 10
                    topPadding: 5
                    bottomPadding: 5
                    Accessible.name: chip.modelData.label
                    Accessible.checkable: true
                    Accessible.checked: chip.selected
                    background: ContinuousRectangle {
                        capsule: true
                        color: chip.selected ? Theme.velmoraBlue : Theme.chipBackground
                    }
                    contentItem: Text {
                        textFormat: Text.PlainText
                        text: chip.modelData.label
                        font.pixelSize: 12
                        font.weight: chip.selected ? Font.DemiBold : Font.Normal
                        color: chip.selected ? "white" : Theme.textBody
                    }
                    onClicked: chipsRow.mock.choose(chip.modelData.minutes)
                    PointingHandHover {}
                }
            }
        }
    }
    // The notifications block: the master switch, and while it is on the
    // lead-time row and the meeting-link switch, between dividers. They fold
    // away and come back with the values they had.
    component SettingsMock: Item {
        id: settingsMock
        required property LeadTimeMock mock
        // The design under test, laid out to the row's inner width.
        default property alias leadRow: leadSlot.data
        objectName: "notifySettingsMock"
        width: parent ? parent.width : 0
        height: master.height + folding.height

        ContinuousRectangle {
            anchors.fill: parent
            radius: 12
            color: Theme.appBackground
            borderColor: Theme.cardBorder
            borderWidth: 1
        }
        Item {
            id: master
            width: parent.width
            height: masterRow.implicitHeight + 40
            ToggleRow {
                id: masterRow
                objectName: "masterSwitchRow"
                x: 20
                y: 20
                width: parent.width - 40
                title: qsTr("Notify before a meeting starts")
                subtitle: qsTr("Get a reminder before upcoming calendar meetings.")
                checked: settingsMock.mock.enabled
                onToggled: value => settingsMock.mock.enabled = value
            }
        }
        Item {
            id: folding
            objectName: "foldingRows"
            y: master.height
            width: parent.width
            height: settingsMock.mock.enabled ? foldingColumn.height : 0
            visible: height > 0
            clip: true
            Behavior on height {
                NumberAnimation { duration: settingsMock.mock.collapseDuration; easing.type: Easing.InOutQuad }
            }
            Column {
                id: foldingColumn
                width: parent.width
                Rectangle { width: parent.width; height: 1; color: Theme.cardBorder }
                Item {
                    width: parent.width
                    height: leadSlot.childrenRect.height + 40
                    Item {
                        id: leadSlot
                        objectName: "leadRow"
                        x: 20
                        y: 20
                        width: parent.width - 40
                        height: childrenRect.height
                    }
                }
                Rectangle { width: parent.width; height: 1; color: Theme.cardBorder }
                Item {
                    width: parent.width
                    height: linkRow.implicitHeight + 40
                    ToggleRow {
                        id: linkRow
                        objectName: "linkSwitchRow"
                        x: 20
                        y: 20
                        width: parent.width - 40
                        primary: false
                        title: qsTr("Only events with a meeting link")
                        subtitle: qsTr("Skip focus time, lunch, and other events without a video link.")
                        checked: settingsMock.mock.linkOnly
                        onToggled: value => settingsMock.mock.linkOnly = value
                    }
                }
            }
        }
    }

    ExplorationVariantCard {
        objectName: "leadTimeCard1"
        width: root.width
        number: 1
        title: qsTr("Current — compact menu")
        tag: "CURRENT"
        rationale: "The shipped section: “Remind me before” with terse 1 / 5 / 10 / 15 min options. Smallest footprint, but the label + value read as a broken sentence and there's no 0 or 2 minute choice."
        SettingsMock {
            mock: compact
            MenuRow { width: parent.width; mock: compact; title: "Remind me before" }
        }
    }
    ExplorationVariantCard {
        objectName: "leadTimeCard2"
        width: root.width
        number: 2
        title: qsTr("Full sentence — “minutes before the event”")
        tag: "RECOMMENDED"
        tagTint: FolderTileStyle.color("1F9D55")
        rationale: "The TKT-48127 revision: a static “Remind me” label and options that read as complete sentences — 0 / 1 / 2 / 5 / 10 / 15 minutes before the event. Unambiguous, matches Google Calendar's wording, and adds the 0 and 2 minute choices."
        SettingsMock {
            mock: sentence
            MenuRow { width: parent.width; mock: sentence; title: "Remind me" }
        }
    }
    ExplorationVariantCard {
        objectName: "leadTimeCard3"
        width: root.width
        number: 3
        title: qsTr("Chips row — one-click choices")
        rationale: "Drops the menu entirely: all six lead times sit inline as selectable chips (“At start” for 0). Every option is visible and one click away — no disclosure — at the cost of a wider row."
        SettingsMock {
            mock: chips
            ChipsRow { width: parent.width; mock: chips }
        }
    }
}
