import QtQuick
import QtTest
import VelmoraTestPaths
import VelmoraReferenceTest
import Velmora.Design
import Velmora.Feedback
import Velmora.Reference.SettingsFeedback
import Velmora.Reference.States

// The reference feedback modal with its own stores: the backdrop closes it
// and it reopens fresh, a forced failure and its retry, the 3.5 s toast that
// outlives the card, closing while a report is on its way; and the page
// layout, which empties itself after a report. Pictured light and dark.
Item {
    id: root
    width: 1100
    height: 820

    property bool presented: false

    Rectangle { anchors.fill: parent; color: Theme.appBackground }

    ReferenceFeedbackModalHost {
        id: host
        anchors.fill: parent
        z: 2
        presented: root.presented
        switches: ReferenceTest.environment.developerSwitches
        onCloseRequested: root.presented = false
    }

    Loader {
        id: pageLoader
        anchors.fill: parent
        active: false
        sourceComponent: ReferenceSendFeedbackPage {
            environment: pageStores.environment
            ReferenceFeedbackStores {
                id: pageStores
                switches: ReferenceTest.environment.developerSwitches
            }
        }
    }

    TestCase {
        name: "ReferenceFeedback"
        when: windowShown

        readonly property DeveloperSwitches switches: ReferenceTest.environment.developerSwitches

        function form() { return findChild(host, "sendFeedbackView") }
        function model() { return form().model }
        function toast() { return findChild(host, "referenceFeedbackToast") }
        function open() {
            root.presented = true
            tryVerify(() => form() !== null)
            waitForRendering(host)
        }
        function shoot(item, name) {
            for (const dark of [false, true]) {
                Theme.appearanceOverride = dark ? Theme.On : Theme.Off
                wait(250) // the entry animation
                waitForRendering(item)
                grabImage(root).save(TestPaths.screenshotDir + "/reference-feedback-" + name + "-" + (dark ? "dark" : "light") + ".png")
            }
            Theme.appearanceOverride = Theme.FollowDesktop
        }
        function cleanup() {
            switches.feedbackForceFailure = false
            root.presented = false
            tryVerify(() => form() === null)
            host.toasts.clear()
            pageLoader.active = false
        }

        function test_1_backdropClosesAndReopensAFreshBugReport() {
            open()
            compare(model().kind, SendFeedbackViewModel.Kind.bug)
            compare(findChild(form(), "attachButton").text, "Attach screenshot or video")
            verify(form().width <= 540 && form().height <= 560)
            // The canned notes of the host's own store.
            verify(model().notes.rowCount() > 0)
            shoot(host, "modal")
            model().title = "Typed before closing"
            mouseClick(findChild(host, "feedbackBackdrop"), 10, 10)
            compare(root.presented, false)
            tryVerify(() => form() === null)
            compare(host.toasts.hasToast, false, "closing sends nothing")
            open()
            compare(model().title, "")
        }

        function test_2_aForcedFailureThenARetryAndTheToast() {
            switches.feedbackForceFailure = true
            open()
            model().message = "It stopped after a minute."
            mouseClick(findChild(form(), "sendFeedbackButton"))
            compare(model().phase, SendFeedbackViewModel.Phase.sending)
            compare(findChild(form(), "feedbackForm").opacity, 0.55)
            tryCompare(model(), "phase", SendFeedbackViewModel.Phase.failed, 10000)
            compare(findChild(form(), "feedbackBannerText").text, "Couldn't send. Check your connection and try again.")
            compare(findChild(form(), "sendFeedbackButton").text, "Try again")
            shoot(host, "modal-failed")

            switches.feedbackForceFailure = false
            mouseClick(findChild(form(), "sendFeedbackButton"))
            tryCompare(root, "presented", false, 10000)
            compare(host.toasts.title, "Your report has been sent")
            compare(host.toasts.duration, 3.5)
            tryVerify(() => form() === null)
            verify(toast().visible && host.toasts.hasToast, "the toast outlives the card")
        }

        function test_3_closingWhileSendingStillDelivers() {
            open()
            model().message = "Closed on the way."
            keyClick(Qt.Key_Return, Qt.ControlModifier)
            compare(model().phase, SendFeedbackViewModel.Phase.sending)
            keyClick(Qt.Key_Escape)
            compare(root.presented, false)
            tryVerify(() => host.toasts.hasToast, 10000)
            compare(host.toasts.title, "Your report has been sent")
            compare(root.presented, false)
        }

        function test_4_thePageEmptiesItselfAndShowsItsOwnToast() {
            pageLoader.active = true
            const page = pageLoader.item
            verify(page !== null)
            waitForRendering(page)
            compare(findChild(page, "feedbackPageTitle").text, "Send feedback")
            verify(findChild(page, "feedbackForm").width <= 640)
            compare(findChild(page, "feedbackForm").x, 0)
            page.model.title = "Page report" // qmllint disable type
            page.model.message = "Sent from the settings page."
            shoot(page, "page")
            mouseClick(findChild(page, "sendFeedbackButton"))
            tryCompare(page.model, "phase", SendFeedbackViewModel.Phase.editing, 10000)
            compare(page.model.title, "")
            compare(page.model.message, "")
            compare(page.toasts.title, "Your report has been sent")
            compare(page.toasts.duration, 3)
        }
    }
}
