import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Reference.ExplorationKit
import Velmora.Reference.ExploreBanners
import Velmora.Reference.ExploreDashboard
import Velmora.Reference.ExploreNotes
import Velmora.Reference.ExploreRecording
import Velmora.Reference.ExploreTranscript
import Velmora.Reference.States

// The exploration hub: a scrolling column, at most 820 wide at the leading
// edge, of one section per topic in page order, or of one topic alone.
// A section's page is built only while it lies in view or within half a
// view of it: the pages are large, and all of them at once would be more
// than the window ever shows.
Rectangle {
    id: root
    required property DesignMockEnvironment environment
    // -1: every topic.
    property int topic: -1
    readonly property ExplorationHubState hub: hubState
    // The band kept built, in the column's coordinates; none before the
    // column has placed its sections, which all lie at its top till then.
    property bool placed: false
    readonly property real shownTop: placed ? scroller.contentY - column.y - scroller.height / 2 : Infinity
    readonly property real shownBottom: placed ? scroller.contentY - column.y + scroller.height * 3 / 2 : -Infinity

    objectName: "explorationView"
    color: Theme.appBackground

    // The pages that take the hub's update state or its own state.
    Component {
        id: updateBannerPage
        UpdateBannerExplorations { appUpdate: root.environment.appUpdate } // qmllint disable unqualified
    }
    Component {
        id: meetingReminderPage
        MeetingReminderExplorations { hub: hubState } // qmllint disable unqualified
    }
    Component {
        id: backgroundDownloadPage
        BackgroundDownloadExplorations { live: root.environment.backgroundDownload } // qmllint disable unqualified
    }
    Component {
        id: whatsNewModalPage
        WhatsNewModalExplorations { appUpdate: root.environment.appUpdate } // qmllint disable unqualified
    }

    ExplorationHubState {
        id: hubState
        windows: root.environment.floatingWindows
    }
    onVisibleChanged: if (!visible) hubState.leave()

    // A page comes in at its own height, not its stand-in's: when one above
    // the view does (scrolling up after a jump down), what is in view keeps
    // its place on screen. The section at the top of the view is the mark.
    property Item mark: null
    property real markOffset: 0
    function markTop() {
        const top = scroller.contentY - column.y
        for (let i = 0; i < column.children.length; ++i) {
            const item = column.children[i]
            if (item.visible && item.y + item.height > top) {
                mark = item
                markOffset = top - item.y
                return
            }
        }
        mark = null
    }
    function keepMark() {
        if (!mark)
            return
        const want = column.y + mark.y + markOffset
        if (Math.abs(want - scroller.contentY) >= 0.5)
            scroller.contentY = want
    }

    Flickable {
        id: scroller
        objectName: "explorationScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height + 64
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
        onContentYChanged: root.markTop()

        Column {
            id: column
            objectName: "explorationColumn"
            x: 32
            y: 32
            width: Math.min(820, scroller.width) - 64
            spacing: 32
            onPositioningComplete: {
                if (root.placed)
                    root.keepMark()
                root.placed = true
                root.markTop()
            }

            Column {
                objectName: "explorationHeader"
                width: parent.width
                spacing: 6
                Text {
                    objectName: "explorationTitle"
                    textFormat: Text.PlainText
                    text: ExplorationTopic.headerTitle(root.topic)
                    font.family: Theme.brandFamily
                    font.weight: Font.Medium
                    font.pixelSize: 24
                    color: Theme.textPrimary
                }
                Text {
                    width: parent.width
                    textFormat: Text.PlainText
                    text: qsTr("Design variations under consideration. Not live — a scratchpad for comparing options.")
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: Theme.textSecondary
                }
            }

            // In page order, which is not the topics' own order.
            ExplorationSlot {
                width: column.width; shownTopic: root.topic; shownTop: root.shownTop; shownBottom: root.shownBottom
                topic: ExplorationTopic.Value.recordingBar
                page: Component { RecordingBarOptions {} }
            }
            ExplorationSlot {
                width: column.width; shownTopic: root.topic; shownTop: root.shownTop; shownBottom: root.shownBottom
                topic: ExplorationTopic.Value.recordingWidget
                page: Component { RecordingWidgetExplorations {} }
            }
            ExplorationSlot {
                width: column.width; shownTopic: root.topic; shownTop: root.shownTop; shownBottom: root.shownBottom
                topic: ExplorationTopic.Value.noteCard
                page: Component { NoteCardOptions {} }
            }
            ExplorationSlot {
                width: column.width; shownTopic: root.topic; shownTop: root.shownTop; shownBottom: root.shownBottom
                topic: ExplorationTopic.Value.noteIcon
                page: Component { NoteIconExplorations {} }
            }
            ExplorationSlot {
                width: column.width; shownTopic: root.topic; shownTop: root.shownTop; shownBottom: root.shownBottom
                topic: ExplorationTopic.Value.askBar
                page: Component { AskBarExplorations {} }
            }
            ExplorationSlot {
                width: column.width; shownTopic: root.topic; shownTop: root.shownTop; shownBottom: root.shownBottom
                topic: ExplorationTopic.Value.notionPage
                page: Component { NotionNotePageExplorations {} }
            }
            ExplorationSlot {
                width: column.width; shownTopic: root.topic; shownTop: root.shownTop; shownBottom: root.shownBottom
                topic: ExplorationTopic.Value.notionFullPage
                page: Component { NotionFullPageExplorations {} }
            }
            ExplorationSlot {
                width: column.width; shownTopic: root.topic; shownTop: root.shownTop; shownBottom: root.shownBottom
                topic: ExplorationTopic.Value.upcomingEvents
                page: Component { UpcomingEventsExplorations {} }
            }
            ExplorationSlot {
                width: column.width; shownTopic: root.topic; shownTop: root.shownTop; shownBottom: root.shownBottom
                topic: ExplorationTopic.Value.mePrompt
                page: Component { MeNamePromptExplorations {} }
            }
            ExplorationSlot {
                width: column.width; shownTopic: root.topic; shownTop: root.shownTop; shownBottom: root.shownBottom
                topic: ExplorationTopic.Value.meetingPromo
                page: Component { MeetingDetectionPromoExplorations {} }
            }
            ExplorationSlot {
                width: column.width; shownTopic: root.topic; shownTop: root.shownTop; shownBottom: root.shownBottom
                topic: ExplorationTopic.Value.dotSpinner
                page: Component { DotSpinnerExplorations {} }
            }
            ExplorationSlot {
                width: column.width; shownTopic: root.topic; shownTop: root.shownTop; shownBottom: root.shownBottom
                topic: ExplorationTopic.Value.connectCalendar
                page: Component { ConnectCalendarExplorations {} }
            }
            ExplorationSlot {
                width: column.width; shownTopic: root.topic; shownTop: root.shownTop; shownBottom: root.shownBottom
                topic: ExplorationTopic.Value.calendarOnboarding
                page: Component { ConnectCalendarOnboardingExplorations {} }
            }
            ExplorationSlot {
                width: column.width; shownTopic: root.topic; shownTop: root.shownTop; shownBottom: root.shownBottom
                topic: ExplorationTopic.Value.transcriptPanel
                page: Component { TranscriptPanelExplorations {} }
            }
            ExplorationSlot {
                width: column.width; shownTopic: root.topic; shownTop: root.shownTop; shownBottom: root.shownBottom
                topic: ExplorationTopic.Value.backgroundDownload
                page: backgroundDownloadPage
            }
            ExplorationSlot {
                width: column.width; shownTopic: root.topic; shownTop: root.shownTop; shownBottom: root.shownBottom
                topic: ExplorationTopic.Value.updateBanner
                page: updateBannerPage
            }
            ExplorationSlot {
                width: column.width; shownTopic: root.topic; shownTop: root.shownTop; shownBottom: root.shownBottom
                topic: ExplorationTopic.Value.meetingBanner
                page: Component { MeetingBannerExplorations {} }
            }
            ExplorationSlot {
                width: column.width; shownTopic: root.topic; shownTop: root.shownTop; shownBottom: root.shownBottom
                topic: ExplorationTopic.Value.meetingReminder
                page: meetingReminderPage
            }
            ExplorationSlot {
                width: column.width; shownTopic: root.topic; shownTop: root.shownTop; shownBottom: root.shownBottom
                topic: ExplorationTopic.Value.whatsNewModal
                page: whatsNewModalPage
            }
        }
    }
}
