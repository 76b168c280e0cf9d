import QtQuick
import QtTest
import VelmoraTestPaths
import Velmora.Dictation
import Velmora.Design
import VelmoraTest

// The pill as the notch bar over the virtual notch of a screen without one,
// walked through a session: hidden while idle, the resting prompt, listening
// without and with voice, cleaning, the result with hover and an error;
// screenshots of each.
Item {
    id: root
    // The overlay's window for a 160-wide notch: 160 + 400 + 38 + 80 by 340.
    width: 678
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
        name: "DictationNotchBar"
        when: windowShown

        function find(name) {
            return findChild(pill, name)
        }

        function shoot(name) {
            for (const light of [true, false]) {
                backdrop.light = light
                waitForRendering(pill)
                grabImage(backdrop).save(TestPaths.screenshotDir + "/dictation-notch-" + name + (light ? "-light" : "-dark") + ".png")
            }
        }

        // Waits out the bar's own motion and the zones' dissolves.
        function settle() {
            const fill = find("notchBarFill")
            tryCompare(fill, "bodyWidth", fixture.model.barBodyWidth, 10000)
            tryCompare(fill, "barHeight", fixture.model.barHeight, 10000)
            tryVerify(() => find("notchLeftZone").children.length === 1 && find("notchRightZone").children.length === 1,
                      3000, "the old zone contents have dissolved")
        }

        function leftText() { return findChild(find("notchLeftZone"), "notchLeftText") }
        // The left zone's orb is shown with the phase's settings.
        function compareOrb(expected) {
            const zone = find("notchLeftZone")
            compare(findChild(zone, "notchOrb").visible, true, "the orb is shown")
            const config = findChild(zone, "notchOrbView").config
            for (const key in expected) {
                if (key.endsWith("Color"))
                    verify(Qt.colorEqual(config[key], expected[key]), key)
                else
                    compare(config[key], expected[key], key)
            }
        }
        function rightText() { return findChild(find("notchRightZone"), "notchRightText") }

        function init() {
            fixture.notchBar = true
        }

        function cleanup() {
            fixture.reset()
            fixture.alwaysShowPill = false
            fixture.model.hovering = false
            fixture.notchBar = false
        }

        function test_idle_and_resting_prompt() {
            const bar = find("notchBar")
            compare(bar.visible, true)
            compare(find("pillCapsule").parent.visible, false, "no compact pill beside the bar")
            // Collapsed over the virtual notch, where no notch hides it.
            tryCompare(bar, "opacity", 0, 10000)
            compare(pill.barShown, false)
            settle()
            compare(find("notchBarFill").bodyWidth, 160)
            compare(find("notchBarFill").barHeight, 32)
            compare(find("pillStack").y, 0, "the bar hangs from the top edge")
            compare(bar.mapToItem(pill, 0, 0).x, 12, "centred in the panel")

            fixture.alwaysShowPill = true
            tryCompare(bar, "opacity", 1, 10000)
            settle()
            compare(pill.barShown, true)
            // 160 + 400 wide, plus a 19-point shoulder either side at the top.
            const outline = find("notchBarFill")
            compare(outline.bodyWidth, 560)
            compare(outline.cove, 19)
            compare(outline.bottomRadius, 16)
            // The bar is 654 wide (room for the shoulders and the shadow);
            // the top edge runs from 327 - 299 to 327 + 299.
            compare(outline.contains(Qt.point(42, 2)), true, "the shoulder meets the top edge")
            compare(outline.contains(Qt.point(31, 15)), false, "under the left shoulder's curve")
            compare(outline.contains(Qt.point(327, 46)), true)
            compare(outline.contains(Qt.point(327, 48)), false)
            compare(leftText().text, "Hold Right Ctrl to dictate")
            compare(findChild(find("notchRightZone"), "notchRightRow").visible, true)
            shoot("idle-prompt")
        }

        function test_listening_cleaning_done() {
            fixture.listen(0.0)
            tryCompare(fixture.model.controller, "phase", DictationController.Phase.listening)
            settle()
            compare(leftText().text, "Start speaking")
            // The live text hangs under the bar, 12 below its 75-point frame.
            tryCompare(find("pillBubble"), "visible", true)
            compare(find("pillBubble").y, 87)
            shoot("listening-quiet")

            fixture.reset()
            fixture.listen(0.5)
            tryCompare(fixture.model, "hasVoice", true)
            settle()
            compare(leftText().text, "Listening\u2026")
            compareOrb({ speed: 40, coreGlowIntensity: 0.75, glowColor: "white", showParticles: false, showWavyBlobs: true })
            shoot("listening")

            // A tap on the bar while listening ends the session.
            fixture.holdLonger(true)
            mouseClick(find("notchBarHitArea"), 327, 20)
            tryCompare(fixture.model.controller, "phase", DictationController.Phase.cleaning)
            settle()
            compare(leftText().text, "Cleaning up\u2026")
            compareOrb({ speed: 75, coreGlowIntensity: 1.0, glowColor: "#64D2FF", showParticles: false, showWavyBlobs: true })
            compare(rightText().visible, false, "the spinner has no text")
            shoot("cleaning")

            fixture.fireTimers()
            compare(fixture.model.controller.phase, DictationController.Phase.done)
            settle()
            compare(leftText().text, "Typing into Text Editor")
            compare(rightText().text, "Ctrl+V to paste")
            const before = find("notchBarFill").bodyWidth
            // Pointer over the bar: the dismiss button joins "Ctrl+V to paste".
            mouseMove(find("notchBarHitArea"), 327, 20)
            tryCompare(fixture.model, "hovering", true)
            const dismiss = findChild(find("notchRightZone"), "notchDismiss")
            tryCompare(dismiss, "opacity", 1)
            compare(find("notchBarFill").bodyWidth, before, "hovering does not move the bar")
            shoot("done")
            // A tap on the bar does nothing now; the dismiss button ends it.
            mouseClick(find("notchBarHitArea"), 327, 20)
            compare(fixture.model.controller.phase, DictationController.Phase.done)
            mouseClick(dismiss)
            tryCompare(fixture.model.controller, "phase", DictationController.Phase.idle)
            tryCompare(find("notchBar"), "opacity", 0, 10000)
        }

        function test_error_is_cut_in_the_middle() {
            fixture.showError("The microphone could not be opened because another program is holding it open")
            settle()
            const label = leftText()
            verify(label.width <= 164 - 28, "what the icon and spacing leave of the zone")
            compare(label.elide, Text.ElideMiddle)
            compare(label.truncated, true)
            compare(rightText().text, "try again")
            // The error disc in the error red of the dark appearance.
            compare(Qt.colorEqual(findChild(find("notchLeftZone"), "notchBadge").color, "#F97066"), true)
            shoot("error")
        }
    }
}
