import QtQuick
import QtTest
import VelmoraTestPaths
import Velmora.Design
import Velmora.Feedback
import Velmora.Mocks

// The feedback modal over a mock environment: defaults and presets, the kind
// switch, validation, a failed and a delivered send, the reopen case, the
// notes picker, and the form in light and dark.
Item {
    id: root
    width: 1100
    height: 860

    MockFeedbackEnvironment { id: env }

    property bool presented: false
    property string prefillKind: ""
    property string prefillBody: ""
    property var toasts: []

    Rectangle { anchors.fill: parent; color: Theme.appBackground }
    // What lies beneath the modal, as the dashboard's rows do.
    MouseArea { id: beneath; anchors.fill: parent; hoverEnabled: true }

    SendFeedbackModalHost {
        id: host
        anchors.fill: parent
        presented: root.presented
        environment: env
        initialKind: root.prefillKind
        initialBody: root.prefillBody
        onCloseRequested: root.presented = false
        onSent: (icon, title, subtitle) => root.toasts = root.toasts.concat([title])
    }

    TestCase {
        name: "Feedback"
        when: windowShown

        function form() { return findChild(host, "sendFeedbackView") }
        function model() { return form().model }
        // The picker's rows live in its popover, outside the form's visual tree.
        function noteRow(id) { return findChild(findChild(form(), "notesList"), "noteRow_" + id) }
        function open(kind, body) {
            root.prefillKind = kind || ""
            root.prefillBody = body || ""
            root.presented = true
            tryVerify(() => form() !== null && form().opacity !== undefined)
            waitForRendering(host)
        }
        function close() {
            root.presented = false
            tryVerify(() => form() === null)
        }
        function shoot(name) {
            for (const dark of [false, true]) {
                Theme.appearanceOverride = dark ? Theme.On : Theme.Off
                wait(250) // the entry animation
                waitForRendering(host)
                grabImage(root).save(TestPaths.screenshotDir + "/feedback-" + name + "-" + (dark ? "dark" : "light") + ".png")
            }
            Theme.appearanceOverride = Theme.FollowDesktop
        }
        function cleanup() {
            env.succeed = true
            env.completeSends()
            if (root.presented)
                close()
            root.toasts = []
        }

        function test_1_defaultsPresetsAndKindTexts() {
            open()
            compare(model().kind, SendFeedbackViewModel.Kind.bug)
            compare(model().message, "")
            verify(findChild(form(), "attachNotesSection").visible)
            compare(findChild(form(), "sendFeedbackButton").text, "Send report")
            verify(form().width <= 540 && form().height <= 560)
            // Neither the form nor the dimmed area lets the view beneath light up.
            mouseMove(findChild(form(), "feedbackSubtitle"))
            mouseMove(host, 10, 10)
            verify(!beneath.containsMouse, "the view beneath the modal reacts to the pointer")
            shoot("bug")
            mouseClick(findChild(form(), "kind_1"))
            compare(model().kind, SendFeedbackViewModel.Kind.feature)
            verify(!findChild(form(), "attachNotesSection").visible)
            compare(findChild(form(), "feedbackSubtitle").text, "Have an idea to make Velmora better? We'd love to hear it.")
            close()

            open("feature", "Re: Models \u2014 ")
            compare(model().kind, SendFeedbackViewModel.Kind.feature)
            compare(model().message, "Re: Models \u2014 ")
            shoot("idea-prefilled")
        }

        function test_2_validationThenFailureThenRetry() {
            open()
            env.succeed = false
            mouseClick(findChild(form(), "sendFeedbackButton"))
            verify(findChild(form(), "messageError").visible)
            compare(findChild(form(), "feedbackBannerText").text, "Please fix the highlighted fields before sending.")
            shoot("validation")
            model().message = "It stops after a minute."
            verify(!findChild(form(), "feedbackBanner").visible)
            mouseClick(findChild(form(), "sendFeedbackButton"))
            compare(model().phase, SendFeedbackViewModel.Phase.sending)
            compare(env.pendingCount, 1)
            env.completeSends()
            compare(model().phase, SendFeedbackViewModel.Phase.failed)
            compare(findChild(form(), "sendFeedbackButton").text, "Try again")
            compare(findChild(form(), "feedbackBannerText").text, "Couldn't send. Check your connection and try again.")
            // Beside the button too, in view however far the form is scrolled.
            const besideButton = findChild(form(), "feedbackSendError")
            verify(besideButton.visible)
            compare(besideButton.text, "Couldn't send. Check your connection and try again.")
            const button = findChild(form(), "sendFeedbackButton")
            verify(besideButton.mapToItem(form(), 0, 0).x + besideButton.width <= button.mapToItem(form(), 0, 0).x)
            shoot("failed")
            env.succeed = true
            mouseClick(findChild(form(), "sendFeedbackButton"))
            verify(!findChild(form(), "feedbackSendError").visible)
            env.completeSends()
            tryVerify(() => !root.presented)
            compare(root.toasts, ["Your report has been sent"])
        }

        function test_3_aLateCompletionLeavesTheReopenedFormAlone() {
            open()
            model().message = "The first report."
            mouseClick(findChild(form(), "sendFeedbackButton"))
            close()
            open()
            model().message = "Half written"
            env.completeSends()
            verify(root.presented, "the new form stays open")
            compare(model().message, "Half written")
            compare(model().phase, SendFeedbackViewModel.Phase.editing)
            compare(env.toasts.length + root.toasts.length, 1, "the first report's toast still shows once")
        }

        // Where the desktop offers no file dialog of its own, Qt draws its
        // own; without the modules it is made of, opening it crashed.
        function test_attachOpensAFileDialog() {
            open()
            const picker = findChild(form(), "attachPicker")
            verify(picker)
            mouseClick(findChild(form(), "attachButton"))
            tryVerify(() => picker.visible)
            picker.reject()
            tryVerify(() => !picker.visible)
            verify(form() !== null)
        }

        function test_4_notesPicker() {
            const a = env.addNote("Weekly sync", "9:30 AM", "Today", "", ["Decisions: Ship it"])
            const b = env.addNote("Design review", "Mon", "This week", "Went well")
            open()
            // The section sits below the fold of the form: scroll to it as a user would.
            const scroller = findChild(form(), "feedbackScroller")
            scroller.contentY = scroller.contentHeight - scroller.height
            waitForRendering(host)
            mouseClick(findChild(form(), "notesTrigger"))
            const picker = model().notes
            verify(picker.popoverOpen)
            tryVerify(() => noteRow(b) !== null)
            mouseClick(noteRow(b))
            mouseClick(noteRow(a))
            verify(picker.popoverOpen, "ticking keeps the popover open")
            compare(findChild(form(), "notesTriggerText").text, "2 notes selected")
            shoot("notes-popover")
            picker.search = "zzz"
            tryVerify(() => findChild(form(), "notesNoMatch").visible)
            picker.search = ""
            picker.popoverOpen = false
            const chip = findChild(form(), "noteChip_" + a)
            verify(chip.visible)
            mouseClick(findChild(chip, "chipRemove"))
            compare(findChild(form(), "notesTriggerText").text, "1 note selected")
            model().message = "Attached one note."
            mouseClick(findChild(form(), "sendFeedbackButton"))
            verify(env.lastBody.indexOf("\u2022 Design review (Mon)\n  Summary: Went well") >= 0, env.lastBody)
            env.removeNote(a)
            env.removeNote(b)
        }
    }
}
