import QtQuick
import QtTest
import VelmoraTestPaths
import Velmora.Dictation
import Velmora.Design
import VelmoraTest

// The dictation pill in its compact forms, walked through a session: resting
// bars, listening with the hint and the live text, cleaning, the result and
// an error; screenshots of each on the dark appearance the overlay uses.
Item {
    id: root
    width: 470
    height: 200

    DictationPillFixture { id: fixture }

    Rectangle {
        id: backdrop
        anchors.fill: parent
        color: Theme.token("appBackground", light ? false : true)
        property bool light: true
        DictationPill {
            id: pill
            anchors.fill: parent
            model: fixture.model
        }
    }

    TestCase {
        name: "DictationPill"
        when: windowShown

        function find(name) {
            return findChild(pill, name)
        }

        function shoot(name) {
            for (const light of [true, false]) {
                backdrop.light = light
                waitForRendering(pill)
                const image = grabImage(backdrop)
                image.save(TestPaths.screenshotDir + "/dictation-pill-" + name + (light ? "-light" : "-dark") + ".png")
            }
        }

        function cleanup() {
            fixture.reset()
            fixture.alwaysShowPill = false
            fixture.notchFallback = false
        }

        function test_idle() {
            tryCompare(find("pillCapsule").parent, "opacity", 0, 10000, "hidden while idle without the resting pill")
            compare(find("pillBubble").visible, false)
            fixture.alwaysShowPill = true
            tryCompare(find("pillCapsule").parent, "opacity", 1)
            const bars = find("levelBars")
            compare(bars.visible, true)
            compare(bars.children.length >= 6, true)
            compare(bars.children[0].height, 4, "flat levels")
            compare(find("pillCapsule").height, 40, "minimum height")
            compare(find("pillStack").y, 30, "floating top padding")
            shoot("idle")
        }

        function test_listening_cleaning_done() {
            fixture.listen(0.5)
            compare(fixture.model.controller.phase, DictationController.Phase.listening)
            tryCompare(fixture.model, "hasVoice", true)
            tryCompare(find("pillBubbleText"), "text", "Hello world this is the live text")
            compare(find("pillBubble").visible, true)
            shoot("listening")

            fixture.release(true)
            tryCompare(fixture.model.controller, "phase", DictationController.Phase.cleaning)
            compare(find("pillLabel").text, "Cleaning up\u2026")
            compare(find("pillBubble").visible, false)
            shoot("cleaning")

            fixture.fireTimers()
            compare(fixture.model.controller.phase, DictationController.Phase.done)
            compare(find("pillLabel").text, "Typing into Text Editor - Ctrl+V to paste")
            compare(find("pillBubbleText").text, "Hello world this is dictation")
            fixture.model.hovering = true
            compare(find("pillDismiss").visible, true)
            shoot("done")
        }

        function test_copied_only_and_error() {
            fixture.notchFallback = true
            fixture.listen(0.5)
            fixture.release(false)
            tryCompare(fixture.model.controller, "phase", DictationController.Phase.cleaning)
            fixture.fireTimers()
            compare(find("pillLabel").text, "Text Copied - Ctrl+V to paste")
            compare(find("pillCapsule").radius, 18, "the fallback bar's corners")
            compare(find("pillStack").y, 8)
            shoot("copied")
            fixture.reset()

            fixture.showError("Microphone access needed")
            compare(find("pillLabel").text, "Microphone access needed")
            compare(find("pillBadge").visible, true)
            shoot("error")
        }
    }
}
