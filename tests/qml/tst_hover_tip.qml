import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Velmora.Design

// The hover tooltip: shown only after the pointer rests, hidden as soon as
// it leaves, 13 below its host, its text column exactly as wide as asked, and
// shown for a disabled button from beside it.
Item {
    id: root
    width: 500
    height: 360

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
    Rectangle {
        id: wordHost
        x: 380
        y: 40
        width: 40
        height: 20
        HoverTip { id: wordTip; text: "Help"; delay: 60 }
    }
    Button {
        id: disabledButton
        x: 40
        y: 200
        width: 120
        height: 30
        text: "New note"
        enabled: false
    }
    // A host whose later neighbour lies where its tip hangs (an inline
    // field under a sidebar row, say), inside a box that clips.
    Item {
        x: 260
        y: 110
        width: 200
        height: 40
        clip: true
        Rectangle {
            id: coveredHost
            x: 40
            width: 40
            height: 20
            HoverTip { id: coveredTip; text: "Folder settings"; delay: 60 }
        }
    }
    Rectangle {
        id: neighbour
        x: 240
        y: 125
        width: 200
        height: 60
        color: "lime"
    }
    HoverTip {
        id: disabledTip
        anchors.fill: disabledButton
        text: "Available once the transcription engine finishes downloading."
        delay: 60
    }

    TestCase {
        name: "HoverTip"
        when: windowShown

        function rest(host, t) {
            mouseMove(root, 1, 1)
            tryVerify(() => !t.shown, 10000)
            mouseMove(host, host.width / 2, host.height / 2)
            tryVerify(() => t.shown, 10000)
            tryVerify(() => findChild(t, "hoverTipBubble").opacity === 1, 10000)
            return findChild(t, "hoverTipBubble")
        }

        function test_showsAfterRestingAndHidesOnLeave() {
            mouseMove(root, 10, 10)
            mouseMove(host, 10, 10)
            verify(!tip.shown, "nothing shows at once")
            const bubble = rest(host, tip)
            compare(bubble.y, host.height + 13)
            compare(bubble.x, (host.width - bubble.width) / 2)
            verify(bubble.height > 40, "the long text wraps onto several lines")
            mouseMove(root, 10, 10)
            tryVerify(() => !tip.shown, 10000)
        }

        function test_turningItOffHidesItAtOnce() {
            rest(host, tip)
            tip.active = false
            verify(!tip.shown)
            tip.active = true
            mouseMove(root, 10, 10)
        }

        // A given width is the text column's own, whatever the text; without
        // one the bubble is the text's line plus its padding.
        function test_widths_data() {
            return [
                { tag: "one word in a 240 column", maxWidth: 240, width: 260 },
                { tag: "natural line", maxWidth: 0, width: -1 },
            ]
        }
        function test_widths(data) {
            wordTip.maxWidth = data.maxWidth
            const bubble = rest(wordHost, wordTip)
            const label = findChild(wordTip, "hoverTipText")
            compare(bubble.width, data.width > 0 ? data.width : label.implicitWidth + 20)
            mouseMove(root, 1, 1)
            wordTip.maxWidth = 0
        }

        function test_alignment_data() {
            return [
                { tag: "leading, inset 8", alignment: Qt.AlignLeft, x: (b) => 8 },
                { tag: "trailing, inset 8", alignment: Qt.AlignRight, x: (b) => wordHost.width - b.width - 8 },
                { tag: "centre", alignment: Qt.AlignHCenter, x: (b) => (wordHost.width - b.width) / 2 },
            ]
        }
        function test_alignment(data) {
            wordTip.alignment = data.alignment
            wordTip.edgeInset = 8
            const bubble = rest(wordHost, wordTip)
            compare(bubble.x, data.x(bubble))
            mouseMove(root, 1, 1)
            wordTip.alignment = Qt.AlignHCenter
            wordTip.edgeInset = 0
        }

        function test_drawnOverLaterNeighboursAndOutsideClippingBoxes() {
            const bubble = rest(coveredHost, coveredTip)
            compare(bubble.mapToItem(coveredHost, 0, 0).y, coveredHost.height + 13)
            // The bubble's padding, below the clipping box, over the neighbour.
            const at = bubble.mapToItem(root, 4, bubble.height - 4)
            verify(neighbour.contains(neighbour.mapFromItem(root, at)), "the neighbour is under the bubble")
            verify(at.y > 150, "outside the clipping box")
            // The whole window as drawn.
            const scene = root.Window.contentItem
            const image = grabImage(scene)
            const px = root.mapToItem(scene, at.x, at.y)
            verify(!Qt.colorEqual(image.pixel(px.x, px.y), neighbour.color), "the tip is drawn over the neighbour")
            verify(image.pixel(px.x, px.y).hslLightness < 0.4, "in its own dark fill")
            mouseMove(root, 1, 1)
            tryVerify(() => !coveredTip.shown, 10000)
        }

        function test_showsBesideADisabledButton() {
            verify(!disabledButton.enabled)
            const bubble = rest(disabledButton, disabledTip)
            compare(bubble.y, disabledButton.height + 13)
            verify(bubble.visible)
            mouseMove(root, 1, 1)
            tryVerify(() => !disabledTip.shown, 10000)
        }
    }
}
