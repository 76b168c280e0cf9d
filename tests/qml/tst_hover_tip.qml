import QtQuick
import QtTest
import Velmora.Design

// The hover tooltip: shown only after the pointer rests, hidden as soon as
// it leaves, 13 below its host and no wider than its text column.
Item {
    id: root
    width: 400
    height: 300

    Rectangle {
        id: host
        x: 150
        y: 40
        width: 20
        height: 20
        HoverTip {
            id: tip
            text: "Keep the pill on screen while idle, so it's one key away, even when nothing is being dictated."
            maxWidth: 240
            delay: 120
        }
    }

    TestCase {
        name: "HoverTip"
        when: windowShown

        function test_showsAfterRestingAndHidesOnLeave() {
            const bubble = findChild(tip, "hoverTipBubble")
            mouseMove(root, 10, 10)
            mouseMove(host, 10, 10)
            verify(!tip.shown, "nothing shows at once")
            tryVerify(() => tip.shown, 2000)
            tryVerify(() => bubble.opacity === 1, 2000)
            compare(bubble.y, host.height + 13)
            verify(bubble.width <= 240 + 20)
            compare(bubble.x, (host.width - bubble.width) / 2)
            mouseMove(root, 10, 10)
            tryVerify(() => !tip.shown, 2000)
        }

        function test_turningItOffHidesItAtOnce() {
            mouseMove(root, 10, 10)
            mouseMove(host, 10, 10)
            tryVerify(() => tip.shown, 2000)
            tip.active = false
            verify(!tip.shown)
            tip.active = true
            mouseMove(root, 10, 10)
        }
    }
}
