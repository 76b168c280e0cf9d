import QtQuick
import QtTest
import VelmoraTestPaths
import Velmora.Design
import Velmora.Settings
import VelmoraTest

// The settings screen over its fixture: the navigation, the two requests,
// the panes' controls writing their stores, and each pane in light and dark.
Item {
    id: root
    width: 1100
    height: 900

    SettingsViewFixture { id: fixture }

    SettingsView {
        id: view
        anchors.fill: parent
        navigation: SettingsNavigation { id: nav }
        dictation: fixture.dictation
        notifications: fixture.notifications
        general: fixture.general
        calendar: fixture.calendar
        models: ModelsPaneModel { downloads: fixture.downloads }
        Component.onCompleted: fixture.attach(nav)
    }

    TestCase {
        name: "Settings"
        when: windowShown

        function pane() { return findChild(view, "settingsPane").item }
        function row(tab) { return findChild(view, "navRow_" + tab) }
        function open(tab) {
            mouseClick(row(tab))
            tryVerify(() => nav.activeTab === tab)
            waitForRendering(view)
        }
        function shoot(name) {
            for (const dark of [false, true]) {
                Theme.appearanceOverride = dark ? Theme.On : Theme.Off
                waitForRendering(view)
                grabImage(view).save(TestPaths.screenshotDir + "/settings-" + name + "-" + (dark ? "dark" : "light") + ".png")
            }
            Theme.appearanceOverride = Theme.FollowDesktop
        }

        function test_1_opensOnGeneralWithTheColumn220Wide() {
            compare(nav.activeTab, SettingsNavigation.Tab.general)
            compare(pane().objectName, "generalSettingsView")
            compare(findChild(view, "settingsNavigation").width, 220)
            compare(findChild(pane(), "settingsPageTitle").text, "General")
            shoot("general")
        }

        function test_2_rowsSwitchPanesAndSendFeedbackKeepsThePane() {
            const panes = [[SettingsNavigation.Tab.notifications, "notificationsSettingsView"],
                           [SettingsNavigation.Tab.calendar, "calendarSettingsView"],
                           [SettingsNavigation.Tab.preferences, "preferencesView"],
                           [SettingsNavigation.Tab.models, "modelsSettingsView"]]
            for (const [tab, name] of panes) {
                open(tab)
                compare(pane().objectName, name)
            }
            mouseClick(row(SettingsNavigation.Tab.sendFeedback))
            compare(nav.activeTab, SettingsNavigation.Tab.models)
            compare(fixture.feedback[fixture.feedback.length - 1], "|")
        }

        function test_3_requestsSwitchPanes() {
            open(SettingsNavigation.Tab.models)
            fixture.post("velmora.openCalendarSettings")
            compare(nav.activeTab, SettingsNavigation.Tab.calendar)
            fixture.post("velmora.openMeetingDetectionSettings")
            compare(nav.activeTab, SettingsNavigation.Tab.notifications)
        }

        function test_4_dictationSwitchAndHoldKey() {
            open(SettingsNavigation.Tab.preferences)
            verify(!findChild(pane(), "holdKeyMenu").visible)
            shoot("dictation-off")
            mouseClick(findChild(pane(), "dictationEnabledSwitch"))
            verify(fixture.storedBool("dictation.enabled.v1"))
            tryVerify(() => findChild(pane(), "holdKeyMenu").visible)
            fixture.dictation.holdKey = "Alt_R"
            compare(fixture.storedString("dictation.holdKey.v1"), "Alt_R")
            compare(findChild(pane(), "holdKeyMenu").label, "Right Alt")
            shoot("dictation")
        }

        function test_4b_shareCardOpensFromTheStatisticsCard() {
            open(SettingsNavigation.Tab.preferences)
            if (!fixture.dictation.dictationEnabled)
                mouseClick(findChild(pane(), "dictationEnabledSwitch"))
            tryVerify(() => findChild(pane(), "shareStatsButton") !== null && findChild(pane(), "shareStatsButton").visible)
            const rings = findChild(pane(), "statsRings")
            verify(rings.children.length >= 2)
            mouseClick(findChild(pane(), "shareStatsButton"))
            const sheet = findChild(pane(), "shareSheet")
            tryVerify(() => sheet.opened)
            const card = sheet.contentItem
            compare(findChild(card, "shareHeroWpm").text, findChild(card, "shareFigure_WPM").text)
            verify(card.width <= 380)
            for (const dark of [false, true]) {
                Theme.appearanceOverride = dark ? Theme.On : Theme.Off
                waitForRendering(view)
                grabImage(root).save(TestPaths.screenshotDir + "/settings-share-card-" + (dark ? "dark" : "light") + ".png")
            }
            Theme.appearanceOverride = Theme.FollowDesktop
            const picture = findChild(card, "shareCardPicture")
            compare(picture.width, 380)
            mouseClick(findChild(card, "shareCardClose"))
            tryVerify(() => !sheet.visible)
        }

        function test_5_notifications() {
            open(SettingsNavigation.Tab.notifications)
            mouseClick(findChild(pane(), "summaryReadySwitch"))
            verify(!fixture.notifications.summaryReadyEnabled)
            shoot("notifications")
        }

        function test_6_modelsFollowTheDownloadState() {
            open(SettingsNavigation.Tab.models)
            const speech = findChild(pane(), "modelCard_0")
            const summary = findChild(pane(), "modelCard_1")
            compare(findChild(speech, "modelStatus").text, "42%")
            compare(findChild(summary, "modelStatus").text, "Not downloaded")
            compare(findChild(summary, "modelSize").text, "3.6 GB")
            verify(!findChild(summary, "deleteModelButton").visible)
            fixture.completeSummaryModel()
            tryCompare(findChild(summary, "modelStatus"), "text", "Downloaded")
            verify(findChild(summary, "deleteModelButton").visible)
            shoot("models")
            verify(pane().model.deleteModel(1))
            tryCompare(findChild(summary, "modelStatus"), "text", "Not downloaded")
            verify(findChild(summary, "downloadModelButton").visible)
        }

        function test_7_calendarAndComingSoon() {
            open(SettingsNavigation.Tab.calendar)
            verify(findChild(pane(), "calendarAccount_1") !== null)
            shoot("calendar")
            nav.initialTab = "helpCenter"
            tryCompare(pane(), "objectName", "comingSoonView")
            const art = findChild(pane(), "comingSoonIllustration")
            compare(art.width, 200)
            verify(art.children.length > 5, "the illustration's paths are drawn")
            shoot("coming-soon")
        }

        function test_8_general() {
            open(SettingsNavigation.Tab.general)
            const tabs = findChild(pane(), "summaryModeTabs")
            mouseClick(findChild(tabs, "tab_true"))
            verify(fixture.general.autoSummarize)
            verify(fixture.storedBool("summarization.autoSummarize"))
        }
    }
}
