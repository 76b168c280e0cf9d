import QtQuick
import QtTest
import VelmoraTestPaths
import Velmora.Design

// The transcript panel over a plain list model: the placeholder, the bubbles
// on their sides with their times, the live badge, the caller's actions and
// the close button; screenshots in light and dark.
Item {
    id: root
    width: 520
    height: 480

    ListModel { id: lines }
    TranscriptPanel {
        id: panel
        x: 10
        y: 10
        width: 480
        height: implicitHeight
        entries: lines
        actions: [{ icon: "doc.on.doc", label: "Copy" }, { icon: "square.and.arrow.up", label: "" }]
    }
    SignalSpy { id: actionSpy; target: panel; signalName: "actionTriggered" }
    SignalSpy { id: closeSpy; target: panel; signalName: "closeRequested" }

    function findAll(item, name, out) {
        if (!item) return out
        if (item.objectName === name) out.push(item)
        for (let i = 0; i < item.children.length; ++i) findAll(item.children[i], name, out)
        return out
    }
    function find(item, name) { return findAll(item, name, [])[0] || null }

    TestCase {
        name: "TranscriptPanel"
        when: windowShown

        function init() {
            lines.clear()
            panel.liveIndicator = false
            actionSpy.clear()
            closeSpy.clear()
        }
        function cleanup() { Theme.appearanceOverride = Theme.FollowDesktop }

        function test_emptyShowsThePlaceholder() {
            const placeholder = root.find(panel, "panelPlaceholder")
            verify(placeholder.visible)
            compare(placeholder.text, "Transcription will appear here as you speak.")
            compare(root.findAll(panel, "bubble", []).length, 0)
        }

        function test_rowsFollowTheModel_data() {
            return [
                { tag: "mine", row: { time: "00:04", text: "Hello there", isMe: true }, right: true },
                { tag: "theirs", row: { time: "12:30", text: "Morning", isMe: false }, right: false },
            ]
        }
        function test_rowsFollowTheModel(data) {
            lines.append({ time: "00:00", text: "first", isMe: false })
            lines.append(data.row)
            tryCompare(find(panel, "panelPlaceholder"), "visible", false)
            const bubbles = findAll(panel, "bubble", [])
            compare(bubbles.length, 2)
            const texts = findAll(panel, "bubbleText", []).map(t => t.text)
            compare(texts, ["first", data.row.text])
            const times = findAll(panel, "bubbleTime", []).map(t => t.text)
            compare(times, ["00:00", data.row.time])
            const bubble = bubbles[1]
            const middle = bubble.mapToItem(panel, bubble.width / 2, 0).x
            compare(middle > panel.width / 2, data.right, "bubble on its side")
            // A removed line leaves the panel.
            lines.remove(0)
            tryCompare(findAll(panel, "bubble", []), "length", 1)
        }

        function test_liveBadgeActionsAndClose() {
            verify(!root.find(panel, "liveBadge").visible)
            panel.liveIndicator = true
            verify(root.find(panel, "liveBadge").visible)
            const buttons = root.findAll(panel, "", []).filter(b => b.hasOwnProperty("variant") && b.hasOwnProperty("size"))
            compare(buttons.length, 2)
            mouseClick(buttons[1])
            compare(actionSpy.count, 1)
            compare(actionSpy.signalArguments[0][0], 1)
            mouseClick(root.find(panel, "panelClose"))
            compare(closeSpy.count, 1)
        }

        function test_screenshots() {
            panel.liveIndicator = true
            lines.append({ time: "00:02", text: "Shall we start with the launch date?", isMe: false })
            lines.append({ time: "00:07", text: "Yes, the ninth still works for us.", isMe: true })
            for (const dark of [false, true]) {
                Theme.appearanceOverride = dark ? Theme.On : Theme.Off
                waitForRendering(panel)
                grabImage(root).save(TestPaths.screenshotDir + "/design-transcript-panel-" + (dark ? "dark" : "light") + ".png")
            }
        }
    }
}
