import QtQuick
import Velmora.NoteScreen
import Velmora.Updates
import Velmora.Design
import Velmora.Participants
import Velmora.MeetingDetection
import Velmora.Mocks
import Velmora.Reference.AskAIWindows
import Velmora.Reference.DashboardPage
import Velmora.Reference.Kit
import Velmora.Reference.SidebarFolders
import Velmora.Reference.States
import Velmora.Reference.WhatsNew

// Every atom of the design kit, over the kit's tokens, in the window's
// appearance; the developer menu opens it over the main view.
Rectangle {
    id: view
    objectName: "designKitPage"
    required property DesignMockEnvironment environment
    signal closeRequested()
    // The application's shared views over the reference stores, in place of the kit.
    property bool showSharedViews: false
    // The application's note page over the mock recording.
    property bool showNotePage: false
    // The sidebar and folders over the mock stores.
    property bool showSidebar: false
    color: Theme.appBackground

    ListModel {
        id: transcriptLines
        ListElement { time: "00:02"; text: "Shall we start with the launch date?"; isMe: false }
        ListElement { time: "00:07"; text: "Yes, the ninth still works for us, as long as the release notes are ready by Friday."; isMe: true }
        ListElement { time: "00:15"; text: "Great, I'll tell the team."; isMe: false }
    }

    component SectionTitle: Text {
        textFormat: Text.PlainText
        font.family: Theme.brandFamily
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: Theme.textMuted
    }

    Loader {
        anchors.fill: parent
        active: view.showSharedViews
        visible: active
        z: 1
        sourceComponent: ReferenceSharedViews {
            environment: view.environment // qmllint disable unqualified
            onBackRequested: view.showSharedViews = false // qmllint disable unqualified
        }
    }

    Loader {
        anchors.fill: parent
        active: view.showSidebar
        visible: active
        z: 1
        sourceComponent: ReferenceSidebarPage {
            environment: view.environment // qmllint disable unqualified
            onBackRequested: view.showSidebar = false // qmllint disable unqualified
        }
    }

    Loader {
        anchors.fill: parent
        active: view.showNotePage
        visible: active
        z: 1
        sourceComponent: Item {
            objectName: "referenceNotePage"
            NotePage {
                anchors.fill: parent
                model: view.environment.notePage // qmllint disable unqualified
            }
            KitPillButton {
                objectName: "backFromNotePage"
                x: 16
                y: 10
                variant: PillButton.Secondary
                text: qsTr("Design kit")
                onClicked: view.showNotePage = false // qmllint disable unqualified
            }
        }
    }

    // The in-page update notice above the page while a notice is wanted.
    AppUpdateBannerHost {
        id: bannerHost
        width: parent.width
        appUpdate: view.environment.appUpdate
    }

    Flickable {
        anchors.fill: parent
        anchors.topMargin: bannerHost.height
        visible: !view.showSharedViews && !view.showNotePage && !view.showSidebar
        contentHeight: page.height + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Row {
            id: page
            x: 24
            y: 24
            spacing: 32

            Column {
                id: leftColumn
                width: 600
                spacing: 12

                Row {
                    spacing: 16
                    VelmoraWordmark { objectName: "wordmark"; width: 128; height: 33 }
                    KitPillButton {
                        objectName: "accentToggle"
                        anchors.verticalCenter: parent.verticalCenter
                        variant: PillButton.Secondary
                        text: view.environment.root.buttonAccent === ComponentsRootModel.ButtonAccentStyle.Velmora
                              ? qsTr("Dark accent") : qsTr("Velmora accent")
                        onClicked: view.environment.root.buttonAccent =
                                   view.environment.root.buttonAccent === ComponentsRootModel.ButtonAccentStyle.Velmora
                                   ? ComponentsRootModel.ButtonAccentStyle.Dark : ComponentsRootModel.ButtonAccentStyle.Velmora
                    }
                    KitPillButton {
                        objectName: "closeDesignKit"
                        anchors.verticalCenter: parent.verticalCenter
                        variant: PillButton.Secondary
                        text: qsTr("Main view")
                        onClicked: view.closeRequested()
                    }
                    KitPillButton {
                        objectName: "backToWelcome"
                        anchors.verticalCenter: parent.verticalCenter
                        variant: PillButton.Secondary
                        text: qsTr("Back to Welcome")
                        onClicked: view.environment.restartOnboarding()
                    }
                    KitPillButton {
                        objectName: "showSharedViews"
                        anchors.verticalCenter: parent.verticalCenter
                        variant: PillButton.Secondary
                        text: qsTr("Shared views")
                        onClicked: view.showSharedViews = true
                    }
                    KitPillButton {
                        objectName: "showSidebar"
                        anchors.verticalCenter: parent.verticalCenter
                        variant: PillButton.Secondary
                        text: qsTr("Sidebar")
                        onClicked: view.showSidebar = true
                    }
                }

                SectionTitle { text: qsTr("Tokens") }
                Flow {
                    objectName: "tokenSwatches"
                    width: parent.width
                    spacing: 6
                    Repeater {
                        model: view.environment.colorTokens
                        Rectangle {
                            required property string modelData
                            width: 69.75
                            height: 26
                            radius: 6
                            color: Theme.token(modelData, Theme.dark)
                            border.width: 1
                            border.color: Theme.border
                            Text {
                                anchors.fill: parent
                                anchors.margins: 3
                                verticalAlignment: Text.AlignBottom
                                text: parent.modelData
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pixelSize: 7
                                color: Theme.textBody
                                style: Text.Outline
                                styleColor: Theme.appBackground
                            }
                        }
                    }
                }

                SectionTitle { text: qsTr("Type") }
                Row {
                    spacing: 14
                    Repeater {
                        model: [Font.Light, Font.Normal, Font.Medium, Font.DemiBold, Font.Bold]
                        Text {
                            required property int modelData
                            text: AppFonts.weightName(modelData)
                            textFormat: Text.PlainText
                            font: AppFonts.font(modelData, 20)
                            color: Theme.textPrimary
                        }
                    }
                }

                SectionTitle { text: qsTr("Pill buttons") }
                Grid {
                    objectName: "pills"
                    columns: 4
                    spacing: 10
                    verticalItemAlignment: Grid.AlignVCenter
                    KitPillButton { text: qsTr("Primary"); variant: PillButton.Primary }
                    KitPillButton { text: qsTr("Secondary"); variant: PillButton.Secondary }
                    KitPillButton { text: qsTr("Destructive"); variant: PillButton.Destructive }
                    KitPillButton { text: qsTr("Tinted"); variant: PillButton.Tinted }
                    KitPillButton { text: qsTr("Primary"); variant: PillButton.Primary; size: PillButton.Large; iconBadge: "plus" }
                    KitPillButton { text: qsTr("Secondary"); variant: PillButton.Secondary; size: PillButton.Large }
                    KitPillButton { text: qsTr("Disabled"); variant: PillButton.Primary; enabled: false }
                    KitPillButton { text: qsTr("Badge"); variant: PillButton.Tinted; iconBadge: "plus" }
                }

                SectionTitle { text: qsTr("Call to action") }
                Row {
                    spacing: 24
                    VelmoraCTAButton { objectName: "ctaRegular"; text: qsTr("Get started"); systemImage: "sparkles" }
                    VelmoraCTAButton { objectName: "ctaCompact"; anchors.verticalCenter: parent.verticalCenter; size: VelmoraCTAStyle.Compact; text: qsTr("Compact"); systemImage: "" }
                    VelmoraCTAButton { anchors.verticalCenter: parent.verticalCenter; text: qsTr("Disabled"); systemImage: ""; enabled: false }
                }

                SectionTitle { text: qsTr("Spinners") }
                Flow {
                    objectName: "spinners"
                    width: parent.width
                    spacing: 14
                    KitInlineSpinner { size: 14; color: Theme.textPrimary }
                    KitInlineSpinner { size: 12; color: Theme.velmoraBlue }
                    Repeater {
                        model: [
                            { style: DotSpinnerTicker.Braille, label: "Braille" },
                            { style: DotSpinnerTicker.BrailleDouble, label: "Double" },
                            { style: DotSpinnerTicker.Dots, label: "Dots" },
                            { style: DotSpinnerTicker.Bounce, label: "Bounce" },
                            { style: DotSpinnerTicker.Line, label: "Line" },
                            { style: DotSpinnerTicker.Bar, label: "Bar" },
                            { style: DotSpinnerTicker.Pulse, label: "Pulse" },
                        ]
                        KitDotSpinner {
                            required property var modelData
                            style: modelData.style
                            label: modelData.label
                            size: 13
                            color: Theme.textPrimary
                        }
                    }
                }

                Row {
                    spacing: 40
                    Column {
                        spacing: 12
                        SectionTitle { text: qsTr("Avatars") }
                        Row {
                            objectName: "avatars"
                            spacing: 10
                            Avatar { name: "Ada Lovelace"; size: 40; anchors.verticalCenter: parent.verticalCenter }
                            Avatar { name: "Grace Hopper"; size: 28; anchors.verticalCenter: parent.verticalCenter }
                            Avatar { name: "Alan Turing"; size: 20; anchors.verticalCenter: parent.verticalCenter }
                            Avatar { name: "abc"; size: 32; anchors.verticalCenter: parent.verticalCenter }
                            Avatar { name: ""; size: 32; anchors.verticalCenter: parent.verticalCenter }
                            Avatar { name: "Me Myself"; isMe: true; size: 40; anchors.verticalCenter: parent.verticalCenter }
                        }
                    }
                    Column {
                        spacing: 12
                        SectionTitle { text: qsTr("Brand marks") }
                        Row {
                            objectName: "marks"
                            spacing: 14
                            VelmoraSymbol { width: 40; height: 40 }
                            VelmoraSymbol { width: 40; height: 40; tint: Theme.textPrimary }
                            VelmoraWordmark { width: 155; height: 40 }
                        }
                    }
                }

                SectionTitle { text: qsTr("Folders") }
                Row {
                    spacing: 10
                    KitPillButton {
                        objectName: "newFolder"
                        variant: PillButton.Secondary
                        iconBadge: "plus"
                        text: qsTr("New folder")
                        onClicked: view.environment.folderStore.createFolderNamed(qsTr("Folder %1").arg(view.environment.folderStore.count + 1))
                    }
                    KitPillButton {
                        objectName: "detectionSwitch"
                        variant: PillButton.Tinted
                        text: view.environment.meetingDetection.enabled ? qsTr("Meeting detection on") : qsTr("Meeting detection off")
                        onClicked: view.environment.meetingDetection.enabled = !view.environment.meetingDetection.enabled
                    }
                }
                ListView {
                    objectName: "folderList"
                    width: 600
                    height: Math.max(1, count) * 30
                    interactive: false
                    model: view.environment.folderStore
                    delegate: Row {
                        id: folderRow
                        required property int index
                        required property string folderId
                        required property string name
                        required property string colorHex
                        required property string symbol
                        required property string emoji
                        height: 30
                        spacing: 8
                        FolderIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            size: 22
                            colorHex: folderRow.colorHex
                            symbol: folderRow.symbol
                            emoji: folderRow.emoji
                        }
                        Text {
                            width: 300
                            anchors.verticalCenter: parent.verticalCenter
                            text: folderRow.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 13
                            color: Theme.textPrimary
                        }
                        Repeater {
                            model: [
                                { label: qsTr("Up"), act: function() { view.environment.folderStore.moveUp(folderRow.index) } },
                                { label: qsTr("Down"), act: function() { view.environment.folderStore.moveDown(folderRow.index) } },
                                { label: qsTr("Delete"), act: function() { view.environment.deleteFolder(folderRow.folderId) } },
                            ]
                            KitPillButton {
                                required property var modelData
                                anchors.verticalCenter: parent.verticalCenter
                                variant: PillButton.Secondary
                                text: modelData.label
                                onClicked: modelData.act()
                            }
                        }
                    }
                }

                SectionTitle { text: qsTr("Model download") }
                Row {
                    spacing: 10
                    readonly property MockDownloadProgress download: view.environment.modelDownload
                    KitPillButton {
                        objectName: "downloadFresh"
                        text: qsTr("Download again")
                        onClicked: { parent.download.resetForFreshStart(); parent.download.resume() }
                    }
                    KitPillButton {
                        objectName: "downloadPause"
                        variant: PillButton.Secondary
                        enabled: !parent.download.isComplete
                        text: parent.download.isPaused ? qsTr("Resume") : qsTr("Pause")
                        onClicked: parent.download.isPaused ? parent.download.resume() : parent.download.pause()
                    }
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 200
                        height: 6
                        radius: 3
                        color: Theme.surfaceMuted
                        Rectangle {
                            objectName: "downloadBar"
                            width: parent.width * view.environment.modelDownload.overallProgress
                            height: parent.height
                            radius: 3
                            color: Theme.velmoraBlue
                        }
                    }
                    Text {
                        objectName: "downloadStatus"
                        anchors.verticalCenter: parent.verticalCenter
                        text: parent.download.transcriptionStatusName + " · " + parent.download.summaryStatusName
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        color: Theme.textBody
                    }
                }

                SectionTitle { text: qsTr("Update notice") }
                Row {
                    spacing: 10
                    readonly property AppUpdateState update: view.environment.appUpdate
                    Repeater {
                        model: [
                            { label: qsTr("No update"), sample: AppUpdateState.Sample.none },
                            { label: qsTr("Optional"), sample: AppUpdateState.Sample.optional },
                            { label: qsTr("Required"), sample: AppUpdateState.Sample.required },
                        ]
                        KitPillButton {
                            required property var modelData
                            objectName: "updateSample" + modelData.sample
                            variant: PillButton.Secondary
                            text: modelData.label
                            onClicked: parent.update.apply(modelData.sample)
                        }
                    }
                    Text {
                        objectName: "updateStatus"
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Version %1").arg(parent.update.currentVersion)
                              + (parent.update.hasUpdate ? " → " + parent.update.availableVersion : "")
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        color: Theme.textBody
                    }
                }
                UpdateGentleCard {
                    objectName: "updateCard"
                    visible: view.environment.appUpdate.showsBanner
                    version: view.environment.appUpdate.availableVersion
                    summary: view.environment.appUpdate.headline
                    dark: Theme.dark
                    onLater: view.environment.appUpdate.dismiss()
                    onUpdateRequested: view.environment.toasts.show("arrow.down.circle", qsTr("Nothing is downloaded in the reference build"))
                }

                Flow {
                    objectName: "bannerStyles"
                    width: 600
                    spacing: 8
                    Repeater {
                        model: [AppUpdateState.BannerStyle.thinStrip, AppUpdateState.BannerStyle.gentleCard, AppUpdateState.BannerStyle.toolbarChip]
                        KitPillButton {
                            required property int modelData
                            objectName: "bannerStyle" + modelData
                            variant: view.environment.appUpdate.bannerStyle === modelData ? PillButton.Tinted : PillButton.Secondary // qmllint disable unqualified
                            text: view.environment.appUpdate.bannerStyleTitle(modelData) // qmllint disable unqualified
                            onClicked: view.environment.appUpdate.bannerStyle = modelData // qmllint disable unqualified
                        }
                    }
                    AppUpdateToolbarChip { appUpdate: view.environment.appUpdate }
                }

                SectionTitle { text: qsTr("What's new") }
                Flow {
                    objectName: "whatsNewStyles"
                    width: 600
                    spacing: 8
                    Repeater {
                        model: WhatsNewSamples.styles
                        KitPillButton {
                            required property var modelData
                            objectName: "whatsNewStyle" + modelData.style
                            variant: PillButton.Secondary
                            text: modelData.title
                            onClicked: view.environment.appUpdate.previewWhatsNew(modelData.style) // qmllint disable unqualified
                        }
                    }
                }

                SectionTitle { text: qsTr("Upcoming events") }
                ComingUpSection {
                    objectName: "referenceComingUp"
                    width: 600
                    events: view.environment.upcomingEvents
                    Connections {
                        target: view.environment.upcomingEvents.card
                        function onEventOpened() { view.environment.toasts.show("calendar", qsTr("The event's note opens in the application")) }
                    }
                }
            }

            Column {
                width: 600
                spacing: 12

                SectionTitle { text: qsTr("Toast") }
                Row {
                    spacing: 16
                    ToastView {
                        objectName: "toastSpecimen"
                        icon: "checkmark"
                        title: qsTr("Note starred")
                        subtitle: qsTr("You'll find it under Starred.")
                        hasSubtitle: true
                    }
                    KitPillButton {
                        objectName: "raiseToast"
                        anchors.verticalCenter: parent.verticalCenter
                        variant: PillButton.Secondary
                        text: qsTr("Show a toast")
                        onClicked: view.environment.toasts.show("doc.on.doc", qsTr("Summary copied"))
                    }
                }

                SectionTitle { text: qsTr("Mock recording") }
                Row {
                    spacing: 10
                    readonly property MockRecordingSurface recording: view.environment.recording
                    KitPillButton {
                        objectName: "recordStart"
                        text: qsTr("Start")
                        iconBadge: "play.fill"
                        onClicked: parent.recording.startRecording()
                    }
                    KitPillButton {
                        objectName: "recordPause"
                        variant: PillButton.Secondary
                        text: parent.recording.statusName === "paused" ? qsTr("Resume") : qsTr("Pause")
                        enabled: parent.recording.statusName === "recording" || parent.recording.statusName === "paused"
                        onClicked: parent.recording.togglePauseRecording()
                    }
                    KitPillButton {
                        objectName: "recordStop"
                        variant: PillButton.Destructive
                        text: qsTr("Stop")
                        enabled: parent.recording.statusName !== "idle" && parent.recording.statusName !== "summarizing"
                        onClicked: parent.recording.stopRecording()
                    }
                    KitPillButton {
                        objectName: "recordDismiss"
                        variant: PillButton.Tinted
                        text: qsTr("Dismiss")
                        enabled: parent.recording.statusName === "summarizing"
                        onClicked: parent.recording.dismissSession()
                    }
                    KitPillButton {
                        objectName: "showNotePage"
                        variant: PillButton.Secondary
                        text: qsTr("Note page")
                        onClicked: view.showNotePage = true
                    }
                }
                Row {
                    spacing: 12
                    Text {
                        objectName: "recordStatus"
                        anchors.verticalCenter: parent.verticalCenter
                        text: view.environment.recording.statusName
                              + (view.environment.recording.speakingSpeaker !== "" ? " · " + view.environment.recording.speakingSpeaker : "")
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: Theme.textPrimary
                    }
                    Row {
                        objectName: "levelBars"
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        Repeater {
                            model: view.environment.recording.audioLevels
                            Rectangle {
                                required property real modelData
                                anchors.verticalCenter: parent.verticalCenter
                                width: 3
                                height: Math.max(2, 24 * modelData)
                                radius: 1.5
                                color: Theme.velmoraBlue
                            }
                        }
                    }
                    KitDotSpinner {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: view.environment.recording.statusName === "summarizing" && !view.environment.recording.hasSummary
                        size: 13
                        color: Theme.textSecondary
                        label: qsTr("Summarizing")
                    }
                    Text {
                        objectName: "summaryTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: view.environment.recording.hasSummary
                        text: qsTr("Summary: %1").arg(view.environment.recording.summaryTitle)
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        color: Theme.textBody
                    }
                }
                Rectangle {
                    width: 600
                    height: 72
                    radius: 10
                    color: Theme.surfaceMuted
                    border.width: 1
                    border.color: Theme.border
                    clip: true
                    Text {
                        objectName: "streamedLines"
                        anchors.fill: parent
                        anchors.margins: 10
                        text: view.environment.recording.transcript
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        verticalAlignment: Text.AlignBottom
                        font.pixelSize: 12
                        color: Theme.textBody
                    }
                }

                SectionTitle { text: qsTr("Notes") }
                GridView {
                    objectName: "notesList"
                    width: 600
                    height: 5 * cellHeight
                    cellWidth: 300
                    cellHeight: 34
                    interactive: false
                    model: view.environment.notesStore
                    delegate: Column {
                        required property string title
                        required property string time
                        required property string dateGroup
                        required property bool starred
                        width: 292
                        Text {
                            width: parent.width
                            text: (parent.starred ? "\u2605 " : "") + parent.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 12
                            color: Theme.textPrimary
                        }
                        Text {
                            text: parent.dateGroup + " · " + parent.time
                            textFormat: Text.PlainText
                            font.pixelSize: 10
                            color: Theme.textMuted
                        }
                    }
                }

                SectionTitle { text: qsTr("Meeting reminder") }
                Flow {
                    id: reminderStyles
                    objectName: "reminderStyles"
                    width: 600
                    spacing: 8
                    property bool up: false
                    property int style: LiveReminderStyle.Value.currentFilled
                    property int provider: MeetingDetectedBannerViewState.Provider.googleMeet
                    Repeater {
                        model: [
                            LiveReminderStyle.Value.outlinedMeet, LiveReminderStyle.Value.currentFilled,
                            LiveReminderStyle.Value.singleLine, LiveReminderStyle.Value.tightestJoin,
                            LiveReminderStyle.Value.providerLed,
                        ]
                        KitPillButton {
                            required property int modelData
                            objectName: "reminderStyle" + modelData
                            variant: reminderStyles.up && reminderStyles.style === modelData ? PillButton.Tinted : PillButton.Secondary // qmllint disable unqualified
                            text: LiveReminderStyle.title(modelData)
                            // A new card each time, so its countdown starts afresh.
                            onClicked: { reminderStyles.up = false; reminderStyles.style = modelData; reminderStyles.up = true } // qmllint disable unqualified
                        }
                    }
                    KitPillButton {
                        objectName: "reminderProvider"
                        variant: PillButton.Secondary
                        text: reminderStyles.provider === MeetingDetectedBannerViewState.Provider.googleMeet ? "Meet"
                            : reminderStyles.provider === MeetingDetectedBannerViewState.Provider.zoom ? "Zoom" : "Teams"
                        onClicked: reminderStyles.provider = reminderStyles.provider === MeetingDetectedBannerViewState.Provider.teams
                                   ? MeetingDetectedBannerViewState.Provider.googleMeet : reminderStyles.provider + 1
                    }
                }
                Item {
                    width: 600
                    height: 144
                    Loader {
                        objectName: "reminderHost"
                        x: 40
                        y: 40
                        active: reminderStyles.up
                        sourceComponent: LiveMeetingReminderBanner {
                            model: LiveMeetingReminderBannerModel {
                                style: reminderStyles.style // qmllint disable unqualified
                                provider: reminderStyles.provider // qmllint disable unqualified
                                // Closing twice is closing once.
                                onCloseRequested: reminderStyles.up = false // qmllint disable unqualified
                            }
                        }
                    }
                }

                SectionTitle { text: qsTr("Transcript panel") }
                TranscriptPanel {
                    objectName: "transcriptSpecimen"
                    width: 600
                    height: implicitHeight
                    entries: transcriptLines
                    liveIndicator: true
                    actions: [{ icon: "doc.on.doc", label: qsTr("Copy") }]
                }
                SectionTitle { text: qsTr("Welcome") }
                Item {
                    objectName: "welcomeSpecimen"
                    width: 600
                    height: 220
                    clip: true
                    Rectangle { anchors.fill: parent; radius: 12; color: Theme.dark ? "#0A1020" : "#FFFFFF" }
                    WelcomeBackgroundShapes {
                        objectName: "welcomeShapes"
                        anchors.fill: parent
                        palette: WelcomeBackgroundShapes.Adaptive
                    }
                    LiquidGlassText {
                        objectName: "glassHeadline"
                        anchors.centerIn: parent
                        text: "Velmora"
                        size: 64
                        weight: Font.Medium
                        tracking: 1
                    }
                    LottieLoader {
                        objectName: "welcomeAnimation"
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        anchors.margins: 12
                        width: 118
                        height: 66
                        resource: "wavy-dotted-line"
                    }
                }
            }
        }
    }

    WhatsNewPresentation {
        anchors.fill: parent
        z: 2
        appUpdate: view.environment.appUpdate
    }
}
