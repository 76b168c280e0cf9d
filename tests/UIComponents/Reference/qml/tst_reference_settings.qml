import QtQuick
import QtTest
import VelmoraTestPaths
import VelmoraReferenceTest
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Feedback
import Velmora.Settings
import Velmora.Reference.SettingsFeedback

// The reference settings page over the mock environment: the navigation and
// what each tab shows, the detection page's switches, the calendar page's
// rows, feedback asked for from a page reaching the form prefilled, the
// profile header and the Back to Welcome confirmation. Every page is
// pictured light and dark.
Item {
    id: root
    width: 1200
    height: 860

    Loader {
        id: loader
        anchors.fill: parent
        active: false
        sourceComponent: ReferenceSettingsView { environment: ReferenceTest.environment }
    }

    TestCase {
        name: "ReferenceSettings"
        when: windowShown

        function view() { return loader.item }
        function shell() { return view().shell }
        function detail() { return findChild(view(), "referenceSettingsDetail").item }
        function row(tab) { return findChild(view(), "settingsNav_" + tab) }
        function choose(tab) {
            const r = row(tab)
            verify(r, "a row for tab " + tab)
            // The list is taller than the window: bring the row into view first.
            const flick = findChild(view(), "settingsNavScroller")
            const at = r.mapToItem(flick.contentItem, 0, 0)
            flick.contentY = Math.max(0, Math.min(at.y - 40, flick.contentHeight - flick.height))
            waitForRendering(view())
            mouseClick(r)
            compare(shell().activeTab, tab)
            waitForRendering(view())
        }
        function shoot(name) {
            for (const dark of [false, true]) {
                Theme.appearanceOverride = dark ? Theme.On : Theme.Off
                waitForRendering(view())
                grabImage(root).save(TestPaths.screenshotDir + "/reference-settings-" + name + "-" + (dark ? "dark" : "light") + ".png")
            }
            Theme.appearanceOverride = Theme.FollowDesktop
        }
        function init() {
            loader.active = true
            tryVerify(() => view() !== null)
        }
        function cleanup() {
            loader.active = false
        }

        function test_1_opensOnPreferencesAndSwitchesDetection() {
            const detection = ReferenceTest.environment.meetingDetection
            const wasOn = detection.enabled
            compare(shell().activeTab, SettingsShellModel.Tab.preferences)
            verify(row(SettingsShellModel.Tab.preferences).active)
            const page = detail()
            compare(page.objectName, "detectionPreferencesPage")
            verify(page.model.polling)

            detection.enabled = false
            verify(!findChild(page, "watchCard").visible)
            mouseClick(findChild(page, "detectionSwitch"))
            verify(detection.enabled)
            verify(findChild(page, "watchCard").visible)
            // Two to a row: Zoom and Teams first, the browsers below them.
            const zoom = findChild(page, "watchedApp_us.zoom.xos")
            const chrome = findChild(page, "watchedApp_com.google.Chrome")
            verify(zoom && chrome)
            verify(chrome.y > zoom.y)
            verify(findChild(chrome, "accessBadge").visible)
            verify(!findChild(zoom, "accessBadge").visible)
            const before = detection.isAppEnabled("com.google.Chrome")
            mouseClick(findChild(chrome, "appSwitch"))
            compare(detection.isAppEnabled("com.google.Chrome"), !before)
            shoot("preferences")

            detection.enabled = wasOn
        }

        function test_2_everyTabShowsItsPage() {
            const cases = [
                { tab: SettingsShellModel.Tab.calendar, page: "calendarSettingsView", shot: "calendar" },
                { tab: SettingsShellModel.Tab.keyboardShortcuts, page: "shortcutsSettingsView", shot: "shortcuts" },
                { tab: SettingsShellModel.Tab.general, page: "referenceGeneralPage", shot: "general" },
                { tab: SettingsShellModel.Tab.spaces, page: "comingSoonView", shot: "coming-soon" },
                { tab: SettingsShellModel.Tab.designSystem, page: "designSystemView", shot: "design-system" },
                { tab: SettingsShellModel.Tab.exploration, page: "explorationHubHost", shot: "" },
                { tab: SettingsShellModel.Tab.explorationNoteIcon, page: "explorationHubHost", shot: "exploration" },
                { tab: SettingsShellModel.Tab.sendFeedback, page: "referenceSendFeedbackPage", shot: "feedback" },
            ]
            for (const c of cases) {
                choose(c.tab)
                compare(detail().objectName, c.page, "tab " + c.tab)
                // Only the chosen row is highlighted, children included.
                verify(row(c.tab).active)
                if (c.tab === SettingsShellModel.Tab.explorationNoteIcon) {
                    verify(!row(SettingsShellModel.Tab.exploration).active)
                    compare(findChild(detail(), "explorationTitle").text, "Note icon")
                }
                if (c.tab === SettingsShellModel.Tab.exploration)
                    compare(findChild(detail(), "explorationTitle").text, "Exploration")
                if (c.shot !== "")
                    shoot(c.shot)
            }
            choose(SettingsShellModel.Tab.spaces)
            compare(detail().subtitle, "Organize notes into folders for each team or project.")
            // A child row's icon sits 18 further in than a top-level row's.
            const top = row(SettingsShellModel.Tab.exploration)
            const child = row(SettingsShellModel.Tab.explorationNoteIcon)
            compare(child.indented, true)
            compare(top.indented, false)
            // A label longer than its row ends in an ellipsis at the row's edge.
            for (const tab of [SettingsShellModel.Tab.explorationMeetingPromo, SettingsShellModel.Tab.explorationConnectCalendar]) {
                const label = findChild(row(tab), "settingsNavLabel")
                verify(label.truncated, "row " + tab)
                verify(label.mapToItem(row(tab), label.width, 0).x <= row(tab).width, "row " + tab)
            }
            verify(!findChild(top, "settingsNavLabel").truncated)
        }

        function test_2b_calendarAccountsAndANewPrimary() {
            choose(SettingsShellModel.Tab.calendar)
            const page = detail()
            const pane = page.model
            // The preview signs in to its sample accounts one after another.
            tryVerify(() => !pane.isConnecting, 10000)
            while (pane.accounts.length < 2) {
                const before = pane.accounts.length
                if (before === 0)
                    mouseClick(findChild(page, "calendarConnectButton"))
                else
                    mouseClick(findChild(page, "calendarAddButton"))
                tryVerify(() => pane.accounts.length === before + 1, 10000)
            }
            waitForRendering(page)
            shoot("calendar-accounts")
            const primary = pane.accounts.find(a => a.isPrimaryAccount)
            verify(primary, "one account is primary")
            // The row's Disconnect button.
            pane.requestDisconnect(primary.email)
            compare(pane.pendingDisconnectEmail, primary.email)
            const other = pane.pickerAccounts[0]
            const picker = findChild(page, "primaryPicker")
            verify(picker, "the primary picker")
            tryVerify(() => picker.opened)
            const choice = findChild(picker.contentItem, "pickerChoice_" + other.email)
            verify(choice)
            waitForRendering(page)
            shoot("calendar-picker")
            mouseClick(choice)
            // Until the old primary has gone the choices take no second pick.
            verify(pane.pickerBusy)
            verify(!choice.enabled)
            tryVerify(() => pane.pendingDisconnectEmail === "", 10000)
            verify(!pane.accounts.some(a => a.email === primary.email))
            verify(pane.accounts.find(a => a.email === other.email).isPrimaryAccount)
        }

        function test_3_feedbackFromAPageReachesTheFormOnce() {
            choose(SettingsShellModel.Tab.notifications)
            const soon = detail()
            compare(soon.subtitle, "When Velmora pings you \u2014 recording stopped, summary ready, storage full.")
            soon.feedback()
            compare(shell().activeTab, SettingsShellModel.Tab.sendFeedback)
            tryVerify(() => detail() && detail().objectName === "referenceSendFeedbackPage")
            const form = detail().model
            compare(form.kind, SendFeedbackViewModel.Kind.feature)
            compare(form.message, "Re: Notifications \u2014 ")

            choose(SettingsShellModel.Tab.general)
            detail().feedback()
            tryVerify(() => detail().objectName === "referenceSendFeedbackPage")
            compare(detail().model.message, "Re: General \u2014 ")

            // From the sidebar after another tab: an empty bug report.
            choose(SettingsShellModel.Tab.calendar)
            choose(SettingsShellModel.Tab.sendFeedback)
            compare(detail().model.message, "")
            compare(detail().model.kind, SendFeedbackViewModel.Kind.bug)
        }

        function test_4_profileAndBackToWelcome() {
            const names = ReferenceTest.environment.userNameStore
            const old = names.displayName
            names.displayName = "  sam   rivera "
            compare(findChild(view(), "profileName").text, "sam   rivera")
            compare(findChild(view(), "profileInitial").text, "S")
            verify(findChild(view(), "profileEmail").text.startsWith("sam@"))
            names.displayName = ""
            compare(findChild(view(), "profileInitial").text, "M")
            names.displayName = old

            const wasComplete = ReferenceTest.environment.onboarding.isComplete
            mouseClick(findChild(view(), "backToWelcomeRow"))
            const alert = findChild(view(), "backToWelcomeAlert")
            tryVerify(() => alert.opened)
            compare(alert.title, "Back to Welcome?")
            compare(alert.message, "You'll be returned to the first-run flow, including the model download step.")
            grabImage(root).save(TestPaths.screenshotDir + "/reference-settings-back-to-welcome-light.png")
            mouseClick(findChild(alert.contentItem, "dialogButtonCancel"))
            tryVerify(() => !alert.visible)
            compare(ReferenceTest.environment.onboarding.isComplete, wasComplete)
        }
    }
}
