import QtQuick
import QtTest
import VelmoraTestPaths
import Velmora.Design

// The transcript panel as the kit shows it: never taller than 420, bubbles at
// most 460 wide, each time label in a 44-wide column on the far side, and
// lines added at the end not scrolled to.
Item {
    id: root
    width: 760
    height: 560

    ListModel { id: lines }
    TranscriptPanel {
        id: panel
        x: 10
        y: 10
        width: 700
        height: implicitHeight
        entries: lines
        liveIndicator: true
        actions: [{ icon: "doc.on.doc", label: "Copy" }]
    }

    function findAll(item, name, out) {
        if (!item) return out
        if (item.objectName === name) out.push(item)
        for (let i = 0; i < item.children.length; ++i) findAll(item.children[i], name, out)
        return out
    }
    function longText() {
        let t = ""
        for (let i = 0; i < 30; ++i) t += "a line that goes on and on "
        return t
    }

    TestCase {
        name: "KitTranscriptPanel"
        when: windowShown

        function init() { lines.clear() }

        function test_bubblesAndTimeColumns() {
            lines.append({ time: "00:04", text: root.longText(), isMe: true })
            lines.append({ time: "00:09", text: "Short", isMe: false })
            waitForRendering(panel)
            const rows = root.findAll(panel, "transcriptLine", [])
            compare(rows.length, 2)
            const bubbles = root.findAll(panel, "bubble", [])
            const times = root.findAll(panel, "bubbleTime", [])
            // The long line wraps inside 460; the short one is its text plus 28.
            compare(bubbles[0].width, 460)
            verify(bubbles[0].height > 40)
            verify(bubbles[1].width < 100)
            compare(bubbles[1].width, root.findAll(panel, "bubbleText", [])[1].implicitWidth + 28)
            // The user's line: bubble then time at the right, right-aligned in 44.
            compare(times[0].width, 44)
            compare(times[0].x, rows[0].width - 44)
            compare(times[0].horizontalAlignment, Text.AlignRight)
            compare(bubbles[0].x + bubbles[0].width, rows[0].width - 44 - 8)
            // The other side's: time at the left, left-aligned, bubble after it.
            compare(times[1].width, 44)
            compare(times[1].x, 0)
            compare(times[1].horizontalAlignment, Text.AlignLeft)
            compare(bubbles[1].x, 44 + 8)
            // The time sits 6 below the top of its row, the bubble at the top.
            compare(times[1].y, 6)
            compare(bubbles[1].y, 0)
        }

        function test_neverTallerThan420AndNoScrollToNewLines() {
            for (let i = 0; i < 30; ++i)
                lines.append({ time: "00:" + (10 + i), text: "Line " + i, isMe: i % 2 === 0 })
            waitForRendering(panel)
            compare(panel.height, 420)
            let area = undefined
            tryVerify(function() {
                area = findAll(panel, "", []).filter(function(o) { return o.contentY !== undefined && o.contentHeight > 420 })[0]
                return area !== undefined
            }, 5000, "the list scrolls")
            compare(area.contentY, 0)
            lines.append({ time: "09:59", text: "And one more", isMe: false })
            compare(area.contentY, 0)
            compare(panel.height, 420)
        }

        function test_screenshots() {
            lines.append({ time: "00:02", text: "Shall we start with the launch date?", isMe: false })
            lines.append({ time: "00:07", text: "Yes, the ninth still works for us.", isMe: true })
            lines.append({ time: "00:15", text: "Great, I'll tell the team.", isMe: false })
            Theme.appearanceOverride = Theme.Off
            waitForRendering(panel)
            grabImage(root).save(TestPaths.screenshotDir + "/reference-transcript-light.png")
            Theme.appearanceOverride = Theme.On
            waitForRendering(panel)
            grabImage(root).save(TestPaths.screenshotDir + "/reference-transcript-dark.png")
            Theme.appearanceOverride = Theme.FollowDesktop
        }
    }
}
