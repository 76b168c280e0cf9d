pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmora.Design
import Velmora.MeetingDetection
import Velmora.Reference.ExploreBanners
import Velmora.Settings
import Velmora.Reference.ExplorationKit
import Velmora.Reference.Kit
import Velmora.Reference.States

// The meeting-reminder gallery: the live-preview controls, which float the
// real reminder banner through the hub, the lead-time exploration, then ten
// numbered banner treatments over fixed sample meetings. The previews are
// pictures: nothing in them reacts, and only the starting capsule's spinner
// turns.
Column {
    id: root
    objectName: "meetingReminderExplorations"
    // Its switch and pickers write the hub's live reminder.
    required property ExplorationHubState hub

    spacing: 14

    readonly property color pulseDividerColor: Theme.adaptive(0xD1D5DB, 0x4A4A4D, 1, Theme.dark)

    component Glyph: Icon {
        property int weight: Font.Normal
        lineWidth: ExplorationGallery.symbolStroke(weight)
    }
    component CloseGlyph: Item {
        objectName: "bannerCloseGlyph"
        implicitWidth: 22
        implicitHeight: 22
        Layout.preferredWidth: 22
        Layout.preferredHeight: 22
        Layout.minimumWidth: 22
        ContinuousRectangle { anchors.fill: parent; capsule: true; color: Theme.chipBackground }
        Glyph { anchors.centerIn: parent; name: "xmark"; size: 10; weight: Font.DemiBold; color: Theme.textMuted }
    }
    // The event's title over its time, each on one line.
    component TitleLines: ColumnLayout {
        id: lines
        property string title
        property string time
        spacing: 2
        Text {
            objectName: "bannerTitle"
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: lines.title
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: Theme.textPrimary
        }
        Text {
            objectName: "bannerTime"
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: lines.time
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 11
            color: Theme.textSecondary
        }
    }
    // The title lines taking the width the row leaves, 8 in from the glyph and 12 before the divider.
    component TitleStack: TitleLines {
        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.rightMargin: 12
    }
    // The divider between the title and the action: 12 short of the row's ends, still at 85 %.
    component PulseDivider: Rectangle {
        objectName: "pulseDivider"
        Layout.preferredWidth: 1
        Layout.fillHeight: true
        Layout.topMargin: 12
        Layout.bottomMargin: 12
        color: root.pulseDividerColor
        opacity: 0.85
    }
    component Capsule: Item {
        id: capsule
        default property alias content: capsuleContent.data
        property real horizontalPadding: 14
        property real verticalPadding: 8
        implicitWidth: capsuleContent.implicitWidth + 2 * horizontalPadding
        implicitHeight: capsuleContent.implicitHeight + 2 * verticalPadding
        ContinuousRectangle { anchors.fill: parent; capsule: true; color: Theme.velmoraBlue }
        Row {
            id: capsuleContent
            anchors.centerIn: parent
            spacing: 7
        }
    }
    component NewNoteAction: Capsule {
        objectName: "newNoteAction"
        Layout.leftMargin: 14
        Layout.rightMargin: 14
        VelmoraSymbol { anchors.verticalCenter: parent.verticalCenter; width: 9; height: 13; tint: "white" }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: qsTr("New note")
            maximumLineCount: 1
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: "white"
        }
    }
    component StartingAction: Capsule {
        objectName: "startingAction"
        horizontalPadding: 16
        verticalPadding: 10
        Layout.leftMargin: 14
        Layout.rightMargin: 10
        KitInlineSpinner {
            objectName: "startingSpinner"
            anchors.verticalCenter: parent.verticalCenter
            color: "white"
            size: 12
            lineWidth: 2
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: qsTr("Starting…")
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: "white"
        }
    }
    // "Join meeting" over "& take note".
    component CompoundJoinAction: ReminderSplitButton {
        objectName: "compoundJoinAction"
        Layout.minimumWidth: implicitWidth
        lead: ReminderSplitButton.Lead.Video
        label: qsTr("Join meeting")
        subtitle: qsTr("& take note")
        leadSpacing: 8
        leadingPadding: 12
        trailingPadding: 10
        ruleInset: 10
        chevronHorizontal: 10
    }
    component SingleLineJoinAction: ReminderSplitButton {
        property bool showsVideoIcon: true
        objectName: "singleLineJoinAction"
        Layout.minimumWidth: implicitWidth
        Layout.rightMargin: 10
        lead: showsVideoIcon ? ReminderSplitButton.Lead.Video : ReminderSplitButton.Lead.Plain
        leadingPadding: showsVideoIcon ? 12 : 14
    }
    component MarkJoinAction: ReminderSplitButton {
        objectName: "markJoinAction"
        Layout.minimumWidth: implicitWidth
        Layout.rightMargin: 10
        lead: ReminderSplitButton.Lead.Symbol
        leadingPadding: 13
    }
    component OutlinedMeetJoinAction: ReminderSplitButton {
        objectName: "outlinedMeetJoinAction"
        Layout.minimumWidth: implicitWidth
        Layout.rightMargin: 10
        outlined: true
        lead: ReminderSplitButton.Lead.MeetMark
        leadSpacing: 8
        leadingPadding: 11
        trailingPadding: 11
        verticalPadding: 11
        ruleInset: 8
        chevronHorizontal: 11
        chevronVertical: 11
    }
    // The fixed blue-grey backdrop every preview sits on.
    component Stage: ExplorationPreviewWell {
        objectName: "bannerStage"
        verticalPadding: 22
        horizontalPadding: 18
        diagonal: true
        topColor: FolderTileStyle.color("C7D2E8")
        bottomColor: FolderTileStyle.color("AEB9D6")
    }
    component Card: ExplorationVariantCard {
        width: root.width
    }
    component Divider: Rectangle {
        width: root.width
        height: 1
        color: Theme.cardBorder
    }
    component RowTitle: Text {
        textFormat: Text.PlainText
        font.pixelSize: 12
        color: Theme.textSecondary
    }

    ExplorationCaption { text: qsTr("Live preview") }

    Item {
        id: livePreview
        objectName: "livePreviewPanel"
        width: root.width
        height: panelRows.height

        ContinuousRectangle {
            anchors.fill: parent
            radius: 14
            color: Theme.calendarCardBackground
            borderColor: Theme.cardBorder
            borderWidth: 1
        }
        Column {
            id: panelRows
            width: parent.width

            Item {
                width: parent.width
                height: triggerRow.implicitHeight + 28
                RowLayout {
                    id: triggerRow
                    x: 14
                    y: 14
                    width: parent.width - 28
                    spacing: 12
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        spacing: 3
                        Text {
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: qsTr("Trigger reminder banner")
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                            color: Theme.textPrimary
                        }
                        Text {
                            objectName: "triggerDescription"
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: qsTr("Force-show the selected variant as a floating banner at your screen's top-right — the way it appears when a meeting is about to start. The chevron dropdown is live; picking a split action (or ✕) dismisses it.")
                            wrapMode: Text.Wrap
                            font.pixelSize: 12
                            color: Theme.textSecondary
                        }
                    }
                    Item { Layout.preferredWidth: 12 }
                    SettingsSwitch {
                        objectName: "liveReminderSwitch"
                        Layout.alignment: Qt.AlignTop
                        Accessible.name: qsTr("Trigger reminder banner")
                        checked: root.hub.showLiveReminder
                        onToggled: value => root.hub.showLiveReminder = value
                    }
                }
            }
            Divider { width: parent.width }
            Item {
                width: parent.width
                height: variantRow.implicitHeight + 28
                RowLayout {
                    id: variantRow
                    x: 14
                    y: 14
                    width: parent.width - 28
                    spacing: 12
                    RowTitle { text: qsTr("Variant to test") }
                    Item { Layout.fillWidth: true; Layout.minimumWidth: 12 }
                    SettingsMenuButton {
                        objectName: "liveReminderStyleMenu"
                        Accessible.name: qsTr("Variant")
                        label: LiveReminderStyle.title(root.hub.liveReminderStyle)
                        menuMinimumWidth: 260
                        // Made as the menu opens: rebuilt under a picked item, the menu would stay open.
                        onAboutToOpen: entries = MeetingReminderGallery.styleEntries(root.hub.liveReminderStyle)
                        onChosen: key => root.hub.liveReminderStyle = key
                    }
                }
            }
            Divider {
                objectName: "providerDivider"
                width: parent.width
                visible: providerRow.visible
            }
            Item {
                id: providerRow
                objectName: "providerRow"
                visible: MeetingReminderGallery.showsProviderPicker(root.hub.liveReminderStyle)
                width: parent.width
                height: providerLayout.implicitHeight + 28
                RowLayout {
                    id: providerLayout
                    x: 14
                    y: 14
                    width: parent.width - 28
                    spacing: 12
                    RowTitle { text: qsTr("Meeting provider") }
                    Item { Layout.fillWidth: true; Layout.minimumWidth: 12 }
                    // A segmented picker: the chosen provider's segment stands out on the track.
                    Item {
                        objectName: "providerPicker"
                        Accessible.role: Accessible.PageTabList
                        Accessible.name: qsTr("Provider")
                        implicitWidth: segments.implicitWidth + 4
                        implicitHeight: segments.implicitHeight + 4
                        ContinuousRectangle { anchors.fill: parent; radius: 7; color: Theme.chipBackground }
                        Row {
                            id: segments
                            x: 2
                            y: 2
                            Repeater {
                                model: MeetingReminderGallery.providerSegments
                                AbstractButton {
                                    id: segment
                                    required property var modelData
                                    readonly property bool selected: root.hub.liveReminderProvider === segment.modelData.provider
                                    objectName: "providerSegment_" + segment.modelData.label
                                    leftPadding: 12
                                    rightPadding: 12
                                    topPadding: 4
                                    bottomPadding: 4
                                    Accessible.role: Accessible.PageTab
                                    Accessible.name: segment.modelData.label
                                    Accessible.selected: segment.selected
                                    background: ContinuousRectangle {
                                        radius: 5
                                        color: segment.selected ? Theme.controlSurface : "transparent"
                                    }
                                    contentItem: Text {
                                        textFormat: Text.PlainText
                                        text: segment.modelData.label
                                        font.pixelSize: 12
                                        font.weight: segment.selected ? Font.DemiBold : Font.Normal
                                        color: Theme.textPrimary
                                    }
                                    onClicked: root.hub.liveReminderProvider = segment.modelData.provider
                                    PointingHandHover {}
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    ExplorationCaption { text: qsTr("Remind-me dropdown") }

    ReminderDropdownExploration { width: root.width }

    ExplorationCaption { text: qsTr("Banner") }

    Card {
        number: 1
        title: "Current — event + join & take note"
        tag: qsTr("CURRENT")
        rationale: "The shipped reminder: white card, dismiss ✕, the event title with its time range beneath, a pulsing divider, and a compound blue button. The primary action joins the meeting and opens a note; the chevron splits into Join / Take note / Notification settings. Auto-dismiss underline counts down."
        Stage {
            ReminderBannerShell {
                objectName: "currentBanner"
                underline: true
                CloseGlyph { Layout.leftMargin: 10 }
                TitleStack { title: "Product Standup"; time: "10:00 AM – 10:30 AM" }
                PulseDivider {}
                CompoundJoinAction { Layout.leftMargin: 14; Layout.rightMargin: 10 }
            }
        }
    }
    Card {
        number: 2
        title: "No meeting link — New note only"
        rationale: "For calendar events without a video link (in-person, focus blocks). Same card, but the compound button collapses to a single “New note” action — there's nothing to join."
        Stage {
            ReminderBannerShell {
                objectName: "noLinkBanner"
                CloseGlyph { Layout.leftMargin: 10 }
                TitleStack { title: "Quarterly planning"; time: "2:00 PM – 3:00 PM" }
                PulseDivider {}
                NewNoteAction {}
            }
        }
    }
    Card {
        number: 3
        title: "Starting… (after Join & take notes)"
        rationale: "The moment after the user clicks: the button swaps its label for an inline spinner and “Starting…” while the recording engine warms up, then the banner hands off to the main window."
        Stage {
            ReminderBannerShell {
                objectName: "startingBanner"
                CloseGlyph { Layout.leftMargin: 10 }
                TitleStack { title: "Product Standup"; time: "10:00 AM – 10:30 AM" }
                PulseDivider {}
                StartingAction {}
            }
        }
    }
    Card {
        number: 4
        title: "Lead time chip"
        rationale: "Surfaces how soon the meeting starts with an “in 1 min” chip beside the title — makes the reminder's urgency legible at a glance without reading the time range."
        Stage {
            ReminderBannerShell {
                objectName: "leadTimeBanner"
                CloseGlyph { Layout.leftMargin: 10 }
                ColumnLayout {
                    objectName: "leadTimeTitleBlock"
                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    Layout.rightMargin: 12
                    spacing: 3
                    RowLayout {
                        objectName: "leadTimeTitleRow"
                        spacing: 6
                        Text {
                            Layout.maximumWidth: implicitWidth
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: qsTr("Product Standup")
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                            color: Theme.textPrimary
                        }
                        Item {
                            objectName: "leadTimeChip"
                            Layout.minimumWidth: implicitWidth
                            implicitWidth: chipText.implicitWidth + 12
                            implicitHeight: chipText.implicitHeight + 4
                            ContinuousRectangle {
                                anchors.fill: parent
                                capsule: true
                                color: Qt.rgba(Theme.velmoraBlue.r, Theme.velmoraBlue.g, Theme.velmoraBlue.b, 0.15)
                            }
                            Text {
                                id: chipText
                                anchors.centerIn: parent
                                textFormat: Text.PlainText
                                text: qsTr("in 1 min")
                                font.pixelSize: 10
                                font.weight: Font.DemiBold
                                color: Theme.velmoraBlue
                            }
                        }
                        Item { Layout.fillWidth: true }
                    }
                    Text {
                        Layout.fillWidth: true
                        textFormat: Text.PlainText
                        text: qsTr("10:00 AM – 10:30 AM")
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pixelSize: 11
                        color: Theme.textSecondary
                    }
                }
                PulseDivider {}
                CompoundJoinAction { Layout.leftMargin: 14; Layout.rightMargin: 10 }
            }
        }
    }
    Card {
        number: 5
        title: "Calendar glyph led"
        rationale: "Leads with a calendar.badge.clock tile so the card reads as a scheduled reminder (not a live detection) before the title is read."
        Stage {
            ReminderBannerShell {
                objectName: "calendarGlyphBanner"
                form: ReminderBannerShell.Form.Padded
                rowSpacing: 12
                Item {
                    objectName: "calendarGlyphTile"
                    Layout.preferredWidth: 34
                    Layout.preferredHeight: 34
                    Layout.minimumWidth: 34
                    ContinuousRectangle {
                        anchors.fill: parent
                        radius: 9
                        color: Qt.rgba(Theme.velmoraBlue.r, Theme.velmoraBlue.g, Theme.velmoraBlue.b, 0.14)
                    }
                    Glyph { anchors.centerIn: parent; name: "calendar.badge.clock"; size: 15; color: Theme.velmoraBlue }
                }
                TitleLines {
                    objectName: "calendarGlyphTitleLines"
                    Layout.maximumWidth: implicitWidth
                    Layout.fillWidth: true
                    title: "Product Standup"
                    time: "Starting now · 10:00 AM"
                }
                Item { Layout.fillWidth: true; Layout.minimumWidth: 12 }
                CompoundJoinAction {}
                CloseGlyph {}
            }
        }
    }

    ExplorationCaption { text: qsTr("Simplified") }

    Card {
        number: 6
        title: "Single-line CTA"
        tag: qsTr("RECOMMENDED")
        tagTint: FolderTileStyle.color("1F9D55")
        rationale: "The current card, decluttered: the stacked “Join meeting / & take note” collapses to one line, and the vertical pulse divider is dropped. Same compound action + chevron split — just calmer and it fits."
        Stage {
            ReminderBannerShell {
                objectName: "singleLineBanner"
                rowSpacing: 12
                CloseGlyph { Layout.leftMargin: 10 }
                TitleLines { Layout.fillWidth: true; title: "Product Standup"; time: "10:00 AM – 10:30 AM" }
                SingleLineJoinAction { label: "Join & take notes" }
            }
        }
    }
    Card {
        number: 7
        title: "Tightest — icon + Join"
        rationale: "Strips the button to a video icon + “Join”; taking a note is the app's default, so the chevron dropdown carries the explicit “Join meeting / Take note” split. The smallest possible CTA."
        Stage {
            ReminderBannerShell {
                objectName: "tightestBanner"
                rowSpacing: 12
                CloseGlyph { Layout.leftMargin: 10 }
                TitleLines { Layout.fillWidth: true; title: "Product Standup"; time: "10:00 AM – 10:30 AM" }
                SingleLineJoinAction { label: "Join" }
            }
        }
    }
    Card {
        number: 8
        title: "Compact row"
        rationale: "A slimmer, shorter card: event and start time share one line, and the action is a plain blue text affordance instead of a filled pill. The lightest, least interruptive treatment."
        Stage {
            ReminderBannerShell {
                objectName: "compactRowBanner"
                form: ReminderBannerShell.Form.Slim
                rowSpacing: 12
                // The title and the start time as one line, never cut.
                Item {
                    objectName: "compactEventLine"
                    Layout.minimumWidth: implicitWidth
                    implicitWidth: compactTitle.implicitWidth + compactTime.implicitWidth
                    implicitHeight: compactTitle.implicitHeight
                    Text {
                        id: compactTitle
                        textFormat: Text.PlainText
                        text: qsTr("Product Standup")
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: Theme.textPrimary
                    }
                    Text {
                        id: compactTime
                        x: compactTitle.implicitWidth
                        anchors.baseline: compactTitle.baseline
                        textFormat: Text.PlainText
                        text: qsTr("  ·  10:00 AM")
                        font.pixelSize: 12
                        color: Theme.textSecondary
                    }
                }
                Item { Layout.fillWidth: true; Layout.minimumWidth: 16 }
                // A plain blue text link, no capsule.
                Row {
                    objectName: "compactJoinLink"
                    Layout.minimumWidth: implicitWidth
                    spacing: 6
                    Glyph { anchors.verticalCenter: parent.verticalCenter; name: "video.fill"; size: 11; weight: Font.DemiBold; color: Theme.velmoraBlue }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        text: qsTr("Join & take notes")
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: Theme.velmoraBlue
                    }
                }
                CloseGlyph {}
            }
        }
    }
    Card {
        number: 9
        title: "Outlined — Google Meet mark"
        rationale: "A lighter treatment: the CTA is a white outlined pill carrying the real Google Meet logo instead of a filled blue button. It reads as “join the Meet” at a glance and sits quieter on the card, while the chevron keeps the split-action dropdown."
        Stage {
            ReminderBannerShell {
                objectName: "outlinedMeetBanner"
                rowSpacing: 12
                CloseGlyph { Layout.leftMargin: 10 }
                TitleLines { Layout.fillWidth: true; title: "Product Standup"; time: "10:00 AM – 10:30 AM" }
                OutlinedMeetJoinAction { label: "Join & take notes" }
            }
        }
    }
    Card {
        number: 10
        title: "Provider mark + Velmora CTA"
        rationale: "The leading mark is the event's meeting provider — Meet, Zoom, or Teams — so you see where the call happens at a glance, while the filled button leads with the Velmora symbol (“this action makes a note”). Shown across all three providers; the chevron keeps the split-action dropdown."
        Stage {
            Column {
                objectName: "providerMarkBanners"
                spacing: 14
                Repeater {
                    model: MeetingReminderGallery.providerBanners
                    ReminderBannerShell {
                        id: providerBanner
                        required property var modelData
                        objectName: "providerMarkBanner"
                        rowSpacing: 12
                        MeetingProviderIcon {
                            objectName: "providerMarkIcon"
                            Layout.leftMargin: 12
                            Layout.preferredWidth: 22
                            Layout.preferredHeight: 22
                            Layout.minimumWidth: 22
                            provider: providerBanner.modelData.provider
                        }
                        TitleLines {
                            Layout.fillWidth: true
                            title: providerBanner.modelData.title
                            time: providerBanner.modelData.time
                        }
                        MarkJoinAction { label: "Join & take notes" }
                    }
                }
            }
        }
    }
}
