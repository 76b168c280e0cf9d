import QtQuick
import QtTest
import VelmoraTestPaths
import VelmoraReferenceTest
import Velmora.Calendar
import Velmora.Design
import Velmora.Mocks
import Velmora.Onboarding
import Velmora.Reference.OnboardingPages
import Velmora.Reference.States

// The reference onboarding over the mock environment, as "Back to Welcome"
// brings it up: the welcome page on its stage, then settled, "Get started"
// past the granted permissions to the simulated download, and on past the
// connected sample calendar to completion. The two pages the mock stores
// pass over are pictured over stores that need them. Each step light and dark.
Item {
    id: root
    width: 1280
    height: 800

    Loader {
        id: loader
        anchors.fill: parent
        active: false
        sourceComponent: ReferenceOnboardingPage { environment: ReferenceTest.environment }
    }
    MockPermissions { id: missing }
    MockCalendarConnection { id: noCalendar }
    Component {
        id: permissionsPage
        PermissionsOnboardingView { anchors.fill: parent; permissions: missing } // qmllint disable unqualified
    }
    Component {
        id: calendarPage
        ConnectCalendarOnboardingView {
            anchors.fill: parent
            calendar: noCalendar // qmllint disable unqualified
            badge: Component { GoogleCalendarBadge {} }
        }
    }

    TestCase {
        name: "ReferenceOnboarding"
        when: windowShown

        function page() { return findChild(loader.item, "onboardingPage").item }
        function shoot(item, name) {
            for (const dark of [false, true]) {
                Theme.appearanceOverride = dark ? Theme.On : Theme.Off
                // The buttons' colours ease into the new appearance.
                wait(300)
                waitForRendering(item)
                grabImage(root).save(TestPaths.screenshotDir + "/reference-onboarding-" + name + "-" + (dark ? "dark" : "light") + ".png")
            }
            Theme.appearanceOverride = Theme.FollowDesktop
        }
        function cleanup() {
            loader.active = false
        }

        function test_1_backToWelcomeWalksToTheMainView() {
            const env = ReferenceTest.environment
            tryVerify(() => env.calendarConnection.hasConnectedAccount, 10000, "the sample account signs in")
            env.restartOnboarding()
            verify(!env.onboarding.isComplete)
            loader.active = true
            tryVerify(() => page() !== null && page().objectName === "welcomePage")
            const welcome = page()
            verify(!welcome.settled)
            const stage = findChild(welcome, "welcomeStage")
            compare(stage.width, root.width)
            compare(welcome.termsURL.toString().indexOf("/terms-of-service/") > 0, true)
            compare(welcome.privacyURL.toString().indexOf("/privacy-policy/") > 0, true)
            // The title has risen in by then; the page holds its stage.
            wait(1800)
            verify(!welcome.settled)
            shoot(welcome, "welcome-intro")

            tryVerify(() => welcome.settled, 10000, "settles five seconds after it is shown")
            tryVerify(() => Math.abs(stage.width - 691.2) < 0.01, 10000, "the panel takes 54 % of 1280")
            tryCompare(stage, "y", 20)
            wait(900)
            shoot(welcome, "welcome")

            mouseClick(findChild(welcome, "getStarted"))
            tryVerify(() => page().objectName === "modelDownloadPage", 10000, "past the granted permissions")
            const download = page()
            verify(!findChild(download, "optionalNote").visible)
            tryVerify(() => findChild(findChild(download, "engineRow0"), "byteText").visible, 10000)
            const bytes = findChild(findChild(download, "engineRow0"), "byteText").text
            verify(bytes.indexOf(" of 482 MB") > 0, bytes)
            verify(bytes.indexOf("left") < 0, "no time left: " + bytes)
            shoot(download, "download")

            mouseClick(findChild(download, "pauseDownload"))
            tryVerify(() => env.modelDownload.isPaused)
            tryCompare(findChild(download, "pauseDownload"), "text", "Resume")
            shoot(download, "download-paused")
            mouseClick(findChild(download, "pauseDownload"))

            // The completion fades the page; the connected sample calendar
            // passes the last step, and onboarding is complete.
            tryVerify(() => env.modelDownload.isComplete, 20000)
            tryVerify(() => env.onboarding.isComplete, 10000)
            compare(env.onboarding.step, OnboardingState.Step.connectCalendar)
            compare(env.root.page, ComponentsRootModel.Page.Main)
        }

        function test_2_underReducedMotionTheWelcomePageSettlesAtOnce() {
            const env = ReferenceTest.environment
            Theme.reduceMotionOverride = Theme.On
            env.restartOnboarding()
            loader.active = true
            tryVerify(() => page() !== null && page().objectName === "welcomePage")
            verify(page().settled)
            const card = findChild(page(), "summaryCard")
            tryVerify(() => card !== null)
            verify(!card.animated)
            shoot(page(), "welcome-reduced-motion")
            loader.active = false
            Theme.reduceMotionOverride = Theme.FollowDesktop
            env.modelDownload.resume()
            tryVerify(() => env.modelDownload.isComplete, 20000)
            env.onboarding.complete()
        }

        function test_3_thePagesTheMockStoresPassOver() {
            missing.setStatus(Permissions.Permission.microphone, Permissions.Status.granted)
            missing.setStatus(Permissions.Permission.systemAudio, Permissions.Status.denied)
            const permissions = createTemporaryObject(permissionsPage, root)
            verify(permissions)
            compare(findChild(permissions, "continuePermissions").enabled, false)
            shoot(permissions, "permissions")
            permissions.destroy()
            const calendar = createTemporaryObject(calendarPage, root)
            verify(calendar)
            shoot(calendar, "calendar")
        }
    }
}
