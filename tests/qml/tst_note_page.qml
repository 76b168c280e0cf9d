import QtQuick
import QtTest
import VelmoraTestPaths
import Velmora.NoteScreen
import Velmora.Design

// The note page's pinned sizes: the 48-high top bar with 92 and 12 of
// padding, the content column at most 720 wide, the tab bar, the control
// bar's paddings, the record controls and the live pill; screenshots of the
// live page in light and dark.
Item {
    id: root
    width: 1000
    height: 700

    NotePageModel { id: liveModel; mode: NotePageModel.Mode.live }
    NotePageModel { id: readyModel; mode: NotePageModel.Mode.ready }

    Loader { id: loader; anchors.fill: parent }
    Component { id: livePage; NotePage { model: liveModel } } // qmllint disable unqualified
    Component { id: readyPage; NotePage { model: readyModel } } // qmllint disable unqualified

    NoteControlBar {
        id: controlBar
        y: 600
        width: 700
        active: NotePageModel.NoteTab.notes
    }
    // A bar given plain tab numbers, as a page without NotePageModel gives them.
    NoteControlBar {
        id: plainBar
        y: 550
        width: 700
        tabs: [1, 2]
        active: 2
        onTabSelected: t => active = t
    }
    NoteRecordControls { id: controls; y: 650; diameter: 28 }
    // The note card alone on the page's colour, for its shadow.
    Rectangle {
        id: boxGround
        visible: false
        width: 400
        height: 300
        color: "#FFFFFF"
        z: 10
        NoteBox {
            id: box
            x: 50
            y: 50
            width: 300
            Item { width: 300; height: 180 }
        }
    }
    NoteLivePill { id: livePill; x: 100; y: 650; elapsed: "12:04" }
    NoteLivePill { id: pausedPill; x: 300; y: 650; elapsed: "12:04"; paused: true }

    function find(item, name) {
        if (!item) return null
        if (item.objectName === name) return item
        for (let i = 0; i < item.children.length; ++i) {
            const f = find(item.children[i], name)
            if (f) return f
        }
        return null
    }

    TestCase {
        name: "NotePage"
        when: windowShown

        function cleanup() { Theme.appearanceOverride = Theme.FollowDesktop }

        function test_topBarAndColumn() {
            loader.sourceComponent = livePage
            waitForRendering(loader.item)
            const bar = root.find(loader.item, "noteTopBar")
            compare(bar.height, 48)
            compare(bar.width, root.width)
            const back = root.find(loader.item, "noteBack")
            compare(back.mapToItem(bar, 0, 0).x, 92)
            compare(back.width, 32)
            compare(back.height, 32)
            compare(root.find(loader.item, "noteOptions").visible, false)
            const column = root.find(loader.item, "notePageColumn")
            compare(column.width, 720)
            compare(column.y, 48 + 4) // the recording layout
            root.width = 700
            compare(column.width, 652)
            root.width = 1000
        }

        function test_readyPageHasTheOptionsMenu() {
            loader.sourceComponent = readyPage
            waitForRendering(loader.item)
            const bar = root.find(loader.item, "noteTopBar")
            const menu = root.find(loader.item, "noteOptions")
            verify(menu.visible)
            compare(menu.width, 26)
            compare(bar.width - (menu.mapToItem(bar, 0, 0).x + menu.width), 12)
        }

        function test_controlBarTabsAndControls() {
            const tabs = root.find(controlBar, "noteTabBar")
            compare(controlBar.implicitHeight, tabs.implicitHeight + 22)
            compare(tabs.mapToItem(controlBar, 0, 0).x, 14)
            const summary = root.find(tabs, "pillTab_Summary")
            const notes = root.find(tabs, "pillTab_Notes")
            verify(summary && notes)
            compare(notes.x - (summary.x + summary.width), 4)
            compare(root.find(controls, "pauseResumeButton").width, 28)
            compare(root.find(controls, "stopButton").x - 28, 7)
            compare(root.find(livePill, "livePillText").text, "Recording 12:04")
            compare(root.find(pausedPill, "livePillText").text, "Paused 12:04")
        }

        function test_plainTabs() {
            // Unset, the tabs are summary, notes and transcript in the model's order.
            compare(JSON.stringify(controlBar.tabs),
                    JSON.stringify([NotePageModel.NoteTab.summary, NotePageModel.NoteTab.notes, NotePageModel.NoteTab.transcript]))
            const tabs = root.find(plainBar, "noteTabBar")
            verify(!root.find(tabs, "pillTab_Summary"))
            const notes = root.find(tabs, "pillTab_Notes")
            mouseClick(notes)
            compare(plainBar.active, 1)
            verify(notes.active)
            verify(!root.find(tabs, "pillTab_Transcript").active)
        }

        // The card casts a soft shadow below it (offset down by 4, blurred by
        // 12), faint and gone within the blur's reach, drawn once as one
        // picture under the card.
        function test_noteBoxShadow() {
            Theme.appearanceOverride = Theme.Off
            boxGround.visible = true
            waitForRendering(boxGround)
            const shadow = root.find(box, "noteBoxShadow")
            verify(shadow !== null)
            compare(shadow.width, 300)
            compare(shadow.height, 180)
            const image = grabImage(boxGround)
            const bottom = box.y + 180
            const below = image.pixel(200, bottom + 3)
            verify(below.r < 0.985 && below.r > 0.9, "just below the card: " + below.r)
            const lower = image.pixel(200, bottom + 8)
            verify(lower.r > below.r, "fades with distance: " + lower.r + " after " + below.r)
            compare(image.pixel(200, bottom + 30).r, 1, "beyond the blur's reach")
            const above = image.pixel(200, box.y - 3)
            verify(above.r > below.r, "the offset puts it below: " + above.r + " above, " + below.r + " below")
            compare(image.pixel(10, 150).r, 1, "far to the side")
            boxGround.visible = false
        }

        function test_screenshots() {
            for (const dark of [false, true]) {
                Theme.appearanceOverride = dark ? Theme.On : Theme.Off
                loader.sourceComponent = null
                loader.sourceComponent = livePage
                waitForRendering(loader.item)
                grabImage(root).save(TestPaths.screenshotDir + "/note-page-live-" + (dark ? "dark" : "light") + ".png")
                loader.sourceComponent = readyPage
                waitForRendering(loader.item)
                grabImage(root).save(TestPaths.screenshotDir + "/note-page-ready-" + (dark ? "dark" : "light") + ".png")
            }
        }
    }
}
