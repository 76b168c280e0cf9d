import QtQuick
import QtTest
import VelmoraTestPaths
import Velmora.Design

// The toast layer over a window-like host, with and without a second line,
// over light and dark hosts.
Item {
    id: root
    width: 400
    height: 140

    Rectangle {
        id: host
        anchors.fill: parent
        color: Theme.appBackground

        ToastState { id: toasts }
        ToastOverlay {
            id: overlay
            anchors.fill: parent
            toasts: toasts
            animated: false
        }
        PillButton { id: follower; x: 10; y: 100; text: "Follows"; animated: false }
    }

    TestCase {
        name: "Toast"
        when: windowShown

        function pixelIn(item, x, y) {
            var p = item.mapToItem(root, x, y)
            return grabImage(root).pixel(Math.round(p.x), Math.round(p.y))
        }
        function near(a, b, what) {
            b = Qt.lighter(b, 1.0)
            verify(Math.abs(a.r - b.r) < 0.03 && Math.abs(a.g - b.g) < 0.03 && Math.abs(a.b - b.b) < 0.03,
                   what + ": " + a + " vs " + b)
        }
        function cleanup() {
            toasts.clear()
            Theme.appearanceOverride = Theme.FollowDesktop
        }

        function test_cardSitsAtTheTopCentre() {
            toasts.show("checkmark", "Note saved")
            var card = overlay.card
            waitForRendering(host)
            tryCompare(card, "height", 48)
            compare(card.width, 320)
            compare(card.y, 18)
            compare(card.x, 40)
            // One line: 10 + the 28-point circle + 10.
            compare(card.height, 48)
            near(pixelIn(card, 60, 6), "#18181B", "card fill")
            grabImage(root).save(TestPaths.screenshotDir + "/design-toast-light.png")
        }

        function test_secondLineAndDarkHost() {
            Theme.appearanceOverride = Theme.On
            toasts.show("doc.on.doc", "Transcript copied", "Plain text with timestamps.")
            waitForRendering(host)
            tryVerify(function() { return overlay.card.height > 48 }, 5000, "card height " + overlay.card.height)
            near(pixelIn(host, 5, 130), "#1C1C1E", "dark host")
            grabImage(root).save(TestPaths.screenshotDir + "/design-toast-dark.png")
        }

        function test_narrowHostAndClearing() {
            root.width = 260
            toasts.show("xmark", "Removed")
            compare(overlay.card.width, 260)
            toasts.clear()
            verify(!overlay.showing)
            verify(overlay.card.y < 0)
            root.width = 400
        }

        // The card's shadow is a picture of its shape: it fills the card,
        // darkens the host just below it and is gone beyond the blur's reach.
        function test_shadowUnderTheCard() {
            // Shown for as long as the test looks at it.
            const duration = toasts.duration
            toasts.duration = 60
            toasts.show("checkmark", "Note saved")
            var card = overlay.card
            var shadow = findChild(card, "toastShadow")
            verify(shadow !== null)
            tryCompare(card, "height", 48)
            compare(shadow.width, card.width)
            compare(shadow.height, card.height)
            compare(shadow.radius, 12)
            tryCompare(card, "y", 18)
            waitForRendering(host)
            near(pixelIn(card, 60, 6), "#18181B", "card fill")
            var below = pixelIn(card, card.width / 2, card.height + 4)
            var ground = pixelIn(card, card.width / 2, card.height + 44)
            verify(below.r < ground.r, "just below the card: " + below.r + ", the host: " + ground.r)
            near(ground, Theme.appBackground, "beyond the shadow")
            toasts.duration = duration
        }

        function test_themeSwitchRecoloursLive() {
            Theme.appearanceOverride = Theme.Off
            compare(follower.fillColor, Theme.token("textPrimary", false))
            Theme.appearanceOverride = Theme.On
            compare(follower.fillColor, Theme.token("textPrimary", true))
            compare(host.color, Theme.token("appBackground", true))
        }
    }
}
