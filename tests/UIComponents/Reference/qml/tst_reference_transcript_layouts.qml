import QtQuick
import QtTest
import VelmoraTestPaths
import Velmora.Design
import Velmora.Mocks
import Velmora.Reference.AskAIWindows
import Velmora.Reference.NotePage

// The alternative transcript layouts 5 to 11 over a few rows, with and
// without a live speaker, and the recording dock and expanded panel as the
// design page shows them; pictured light and dark.
Item {
    id: root
    width: 700
    height: 900

    TranscriptRowsFixture { id: rows }
    property var live: null
    property int style: 5

    Rectangle {
        id: sheet
        width: 640
        height: styled.height + 40
        color: Theme.appBackground
        TranscriptStyledContent {
            id: styled
            x: 20
            y: 20
            width: 600
            entries: rows.rows
            style: root.style
            live: root.live
        }
    }
    Rectangle {
        id: specimens
        visible: false
        width: 640
        height: 760
        color: Theme.appBackground
        Column {
            x: 40
            y: 30
            spacing: 30
            RecordingDock {
                id: dock
                audioLevels: [0.3, 0.7, 0.5, 0.9, 0.4]
                elapsedLabel: "12:34"
                status: 3
            }
            RecordingExpandedPanel {
                id: panel
                elapsed: "12:34"
                audioLevels: [0.3, 0.7, 0.5, 0.9, 0.4]
                status: 3
            }
        }
    }

    function findAll(item, name, out) {
        if (!item) return out
        if (item.objectName === name) out.push(item)
        for (let i = 0; i < item.children.length; ++i) findAll(item.children[i], name, out)
        return out
    }
    function shown(name) { return findAll(styled.item, name, []).filter(i => i.visible) }
    function turns(n) {
        const out = []
        for (let i = 0; i < n; ++i)
            out.push({ time: "00:" + (i < 10 ? "0" : "") + i, text: "Turn " + i + " says something", isMe: i % 2 === 0 })
        return out
    }
    function longText() {
        let t = ""
        for (let i = 0; i < 30; ++i) t += "a line that goes on and on "
        return t
    }

    TestCase {
        name: "TranscriptLayouts"
        when: windowShown

        function cleanup() {
            Theme.appearanceOverride = Theme.FollowDesktop
            Theme.reduceMotionOverride = Theme.FollowDesktop
            root.live = null
            rows.setRows([])
            specimens.visible = false
            sheet.visible = true
        }
        function shot(item, name) {
            for (const look of [["light", Theme.Off], ["dark", Theme.On]]) {
                Theme.appearanceOverride = look[1]
                waitForRendering(item)
                grabImage(item).save(TestPaths.screenshotDir + "/reference-" + name + "-" + look[0] + ".png")
            }
            Theme.appearanceOverride = Theme.FollowDesktop
        }
        function use(style, count, live) {
            root.style = style
            rows.setRows(root.turns(count))
            root.live = live
            waitForRendering(sheet)
        }

        // Every layout fills the width it is given and grows with its rows.
        function test_1_everyLayoutAtTheTabWidth_data() {
            return [
                { tag: "speaker pill", style: 5, name: "txSpeakerPill" },
                { tag: "teleprompter", style: 6, name: "txTeleprompter" },
                { tag: "avatar timeline", style: 7, name: "txAvatarTimeline" },
                { tag: "caption HUD", style: 8, name: "txCaptionHUD" },
                { tag: "script", style: 9, name: "txScript" },
                { tag: "ledger", style: 10, name: "txLedger" },
                { tag: "segmented cards", style: 11, name: "txSegmentedCards" },
            ]
        }
        function test_1_everyLayoutAtTheTabWidth(data) {
            use(data.style, 0, null)
            compare(styled.item.objectName, data.name)
            const empty = styled.item.height
            use(data.style, 4, { name: "Ana Ruiz", isMe: false })
            compare(styled.item.width, 600)
            verify(styled.item.childrenRect.width <= 600 + 0.5, "nothing wider than the tab")
            // The caption HUD has no rows: its live line is the speaking caption.
            const live = findAll(styled.item, data.style === 8 ? "captionSpeaking" : "txLiveRow", [])
            compare(live.length, 1)
            verify(live[0].visible)
            if (data.style === 8)
                compare(styled.item.height, 200)
            else
                verify(styled.item.height > empty, "rows make it taller")
            shot(sheet, "transcript-style-" + data.style)
            root.live = null
            verify(!live[0].visible)
        }

        function test_2_speakerPillBarsOnlyLive() {
            use(5, 3, null)
            compare(root.shown("stBars").length, 0)
            root.live = { name: "You", isMe: true }
            const bars = root.shown("stBars")
            compare(bars.length, 1)
            compare(root.findAll(bars[0], "stBar", []).map(b => b.height), [7, 13, 6, 11])
            verify(bars[0].bouncing)
            Theme.reduceMotionOverride = Theme.On
            verify(!bars[0].bouncing)
            for (const b of findAll(bars[0], "stBar", []))
                compare(b.transform[0].yScale, 0.7)
        }

        function test_3_teleprompterFocus() {
            use(6, 4, null)
            const earlier = () => shown("teleprompterEarlier").map(l => l.children[0].text)
            compare(earlier(), ["Turn 1 says something", "Turn 2 says something"])
            compare(shown("teleprompterFocus")[0].text, "Turn 3 says something")
            root.live = { name: "Guest", isMe: false }
            compare(earlier(), ["Turn 2 says something", "Turn 3 says something"])
            compare(shown("teleprompterFocus").length, 0)
            rows.setRows([{ time: "00:01", text: longText(), isMe: true }, { time: "00:02", text: longText(), isMe: false }])
            root.live = null
            const line = shown("teleprompterEarlier")[0].children[0]
            verify(line.truncated, "an earlier line is one line")
            verify(!shown("teleprompterFocus")[0].truncated)
        }

        function test_4_timelineConnectorsAndRing() {
            use(7, 3, null)
            compare(root.shown("timelineConnector").length, 2, "all nodes but the last")
            compare(root.shown("pulseRing").length, 0)
            root.live = { name: "You", isMe: true }
            compare(root.shown("timelineConnector").length, 3)
            const ring = root.shown("pulseRing")
            compare(ring.length, 1)
            verify(ring[0].pulsing)
            Theme.reduceMotionOverride = Theme.On
            verify(!ring[0].pulsing)
            compare(ring[0].scale, 0.7)
            compare(ring[0].opacity, 0.8)
        }

        function test_5_captionSpeaker() {
            use(8, 0, null)
            compare(root.shown("captionContext").length, 0)
            compare(styled.item.speakerName, "") // qmllint disable type
            compare(shown("captionDot")[0].color, TranscriptTurns.speakerColor(false))
            use(8, 2, null)
            compare(styled.item.speakerName, "Guest")
            compare(shown("captionText")[0].text, "Turn 1 says something")
            compare(shown("captionContext")[0].text, "Turn 1 says something")
            root.live = { name: "You", isMe: true }
            compare(styled.item.speakerName, "You")
            compare(shown("captionDot")[0].color, TranscriptTurns.speakerColor(true))
            verify(shown("captionSpeaking").length === 1 && shown("captionText").length === 0)
        }

        function test_6_scriptNumbersAndLiveLine() {
            use(9, 3, { name: "Ana Ruiz", isMe: false })
            compare(root.shown("scriptNumber").map(n => n.text), ["01", "02", "03", "04"])
            const liveText = root.shown("scriptLiveText")[0]
            compare(liveText.label, "ANA RUIZ:  ")
            verify(liveText.text.indexOf("speaking") > 0)
            compare(liveText.font.family, AppFonts.monospaceFamily)
            rows.setRows(root.turns(100))
            root.live = null
            const numbers = root.shown("scriptNumber")
            compare(numbers[numbers.length - 1].text, "100")
        }

        function test_7_ledgerTintAndTruncation() {
            rows.setRows([{ time: "00:07", text: root.longText(), isMe: true }, { time: "", text: "Short", isMe: false }])
            root.style = 10
            root.live = { name: "You", isMe: true }
            waitForRendering(sheet)
            const rowsShown = root.shown("ledgerRow")
            verify(rowsShown[0].wordsItem.truncated, "one line ending in an ellipsis")
            compare(rowsShown[0].trailingItem.x + rowsShown[0].trailingItem.width, rowsShown[0].width - 6)
            compare(rowsShown[0].color.a, 0, "rows with words have no tint")
            const liveRow = root.shown("txLiveRow")[0]
            const tint = TranscriptTurns.speakerColor(true)
            fuzzyCompare(liveRow.color.a, 0.06, 0.005)
            fuzzyCompare(liveRow.color.r, tint.r, 0.005)
            compare(liveRow.wordsItem.text, "speaking")
        }

        function test_8_glowBorder() {
            use(11, 2, { name: "Guest", isMe: false })
            const glow = root.shown("glowBorder")
            compare(glow.length, 1, "only the live card glows")
            glow[0].time = Date.UTC(2030, 0, 1)
            const a = glow[0].angle
            glow[0].time += 1000
            fuzzyCompare((glow[0].angle - a + 360) % 360, 90, 1e-6)
            verify(glow[0].turning)
            Theme.reduceMotionOverride = Theme.On
            verify(!glow[0].turning, "still while motion is reduced")
            compare(root.findAll(styled.item, "cardTime", []).filter(t => t.visible).length, 2, "the live card shows no time")
            shot(sheet, "transcript-style-11-still")
        }

        function test_9_dockAndPanel() {
            sheet.visible = false
            specimens.visible = true
            compare(dock.height, 48)
            compare(root.findAll(dock, "dockBar", []).map(b => b.height), [22, 22, 22, 22, 22])
            compare(findChild(dock, "dockPauseResume").accessibleName, "Pause recording")
            let expanded = 0
            dock.expand.connect(function() { ++expanded })
            mouseClick(findChild(dock, "dockExpand"))
            compare(expanded, 1)
            dock.status = 4
            compare(findChild(dock, "dockPauseResume").iconSystemName, "play.fill")
            compare(findChild(dock, "dockPauseResume").accessibleName, "Resume recording")

            compare(panel.width, 500)
            compare(findAll(panel, "orbBar", []).length, 32)
            verify(findAll(panel, "orbBar", []).every(b => b.height === 50))
            verify(findChild(panel, "panelPrivacyNote").visible)
            shot(specimens, "recording-dock-panel")

            panel.mode = RecordingDockModel.PanelMode.processing
            panel.transcribeElapsed = 4.2
            panel.transcribeDone = true
            panel.status = 5
            waitForRendering(specimens)
            compare(findAll(panel, "orbBar", []).length, 0)
            verify(!findChild(panel, "panelPrivacyNote").visible)
            compare(findAll(panel, "stepDetail", []).map(d => d.text), ["4.2 sec", "running…"])
            verify(findAll(panel, "stepDone", [])[0].visible)
            shot(specimens, "recording-panel-processing")
            dock.status = 3
            panel.mode = RecordingDockModel.PanelMode.recording
        }
    }
}
