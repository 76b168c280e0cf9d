import QtQuick
import QtTest
import VelmoraTestPaths
import VelmoraReferenceTest
import Velmora.Dashboard
import Velmora.Design
import Velmora.Reference.Downloads
import Velmora.Reference.States

// The background-download treatments where the developer switch puts
// them: the three slots and the floating layer, each style in one place
// only, every slot following a write of the switch, clicks passing through
// the layer, the pause button, reduced motion, and the top bar's New note.
Item {
    id: root
    width: 900
    height: 600

    readonly property var switches: ReferenceTest.environment.developerSwitches
    readonly property var live: ReferenceTest.environment.backgroundDownload

    Rectangle { anchors.fill: parent; color: Theme.appBackground }
    MouseArea {
        id: beneath
        anchors.fill: parent
        property int clicks: 0
        onClicked: ++clicks
    }
    Column {
        id: slots
        width: 600
        BackgroundDownloadSlot {
            id: docked
            width: parent.width
            live: root.live
            placement: BackgroundDownload.Placement.topDocked
            style: root.switches.bgDownloadStyle
        }
        BackgroundDownloadSlot {
            id: toolbar
            live: root.live
            placement: BackgroundDownload.Placement.toolbar
            style: root.switches.bgDownloadStyle
        }
        BackgroundDownloadSlot {
            id: sidebar
            width: 220
            live: root.live
            placement: BackgroundDownload.Placement.sidebarBottom
            style: root.switches.bgDownloadStyle
        }
    }
    BackgroundDownloadFloatingLayer {
        id: layer
        anchors.fill: parent
        live: root.live
        style: root.switches.bgDownloadStyle
    }
    DashboardTopBar {
        id: bar
        y: 540
        width: parent.width
        newNoteSymbols: true
        showSettingsButton: false
        recordDisabledHelp: "Available once the AI model finishes downloading."
    }

    Loader {
        id: searchBarHost
        y: 480
        width: parent.width
        sourceComponent: DashboardTopBar {
            objectName: "inlineBar"
            inlineSearch: true
            showSettingsButton: false
        }
    }
    MouseArea {
        id: elsewhere
        x: 20; y: 440; width: 60; height: 30
        property int clicks: 0
        property bool queryEmptyOnClick: false
        // The bar may be gone: the test takes it away and clicks here once more.
        onClicked: { ++clicks; queryEmptyOnClick = searchBarHost.item !== null && searchBarHost.item.query === "" } // qmllint disable type
    }

    BGBar { id: lone; y: 400; width: 200; progress: 0.3 }
    SignalSpy { id: fillWidth; signalName: "widthChanged" }
    Component { id: strip; BGDockedBanner { progress: 0.42 } }

    TestCase {
        name: "ReferenceDownloadSlots"
        when: windowShown

        property int styleWas: 1
        function initTestCase() { styleWas = root.switches.bgDownloadStyle }
        function init() { failOnWarning(/./) }
        function cleanup() { Theme.reduceMotionOverride = Theme.FollowDesktop }
        function cleanupTestCase() { root.switches.bgDownloadStyle = styleWas }

        function test_1_each_style_draws_in_one_place_only_data() {
            return [
                { tag: "0", style: 0, docked: false, toolbar: false, sidebar: false, layer: false },
                { tag: "-1", style: -1, docked: false, toolbar: false, sidebar: false, layer: false },
                { tag: "11", style: 11, docked: false, toolbar: false, sidebar: false, layer: false },
                { tag: "1 docked banner", style: 1, docked: true, toolbar: false, sidebar: false, layer: false },
                { tag: "2 toolbar chip", style: 2, docked: false, toolbar: true, sidebar: false, layer: false },
                { tag: "3 sidebar row", style: 3, docked: false, toolbar: false, sidebar: true, layer: false },
                { tag: "4 toast", style: 4, docked: false, toolbar: false, sidebar: false, layer: true },
                { tag: "5 ring", style: 5, docked: false, toolbar: true, sidebar: false, layer: false },
                { tag: "6 panel", style: 6, docked: false, toolbar: false, sidebar: false, layer: true },
                { tag: "7 setup card", style: 7, docked: false, toolbar: false, sidebar: false, layer: true },
                { tag: "8 summarise waiting", style: 8, docked: true, toolbar: false, sidebar: false, layer: false },
                { tag: "9 error", style: 9, docked: true, toolbar: false, sidebar: false, layer: false },
                { tag: "10 pause", style: 10, docked: true, toolbar: false, sidebar: false, layer: false },
            ]
        }
        function test_1_each_style_draws_in_one_place_only(data) {
            // One write of the switch redraws every slot and the layer.
            root.switches.bgDownloadStyle = data.style
            const slotsNow = [[docked, data.docked], [toolbar, data.toolbar], [sidebar, data.sidebar]]
            for (const [slot, shown] of slotsNow) {
                compare(slot.visible, shown, slot.placement)
                // A slot drawing nothing takes no room.
                if (!shown)
                    compare(slot.implicitHeight, 0)
                else
                    verify(slot.implicitHeight > 0)
            }
            const content = findChild(layer, "layerContent")
            const layerItem = content.item
            compare(layerItem !== null, data.layer)
            // A floating treatment shows the shared clock's fraction, in its corner.
            if (data.layer) {
                compare(layerItem.progress, root.live.fraction)
                const place = { 4: [layer.width - content.width - 20, layer.height - content.height - 96],
                                6: [layer.width - content.width - 18, 12],
                                7: [(layer.width - content.width) / 2, (layer.height - content.height) / 2] }[data.style]
                compare(content.x, place[0])
                compare(content.y, place[1])
            }
            // Shown treatments keep the clock going; none shown, it stops.
            compare(root.live.running, data.docked || data.toolbar || data.sidebar || data.layer)
            if (data.docked || data.toolbar || data.sidebar || data.layer) {
                waitForRendering(root)
                grabImage(root).save(TestPaths.screenshotDir + "/reference-download-style-" + data.style + ".png")
            }
        }

        function test_2_the_floating_layer_lets_clicks_through() {
            root.switches.bgDownloadStyle = 4
            const toast = findChild(layer, "layerContent").item
            verify(toast !== null)
            const before = beneath.clicks
            const centre = toast.mapToItem(root, toast.width / 2, toast.height / 2)
            mouseClick(root, centre.x, centre.y)
            compare(beneath.clicks, before + 1)
        }

        function test_3_pause_holds_until_the_style_comes_back() {
            root.switches.bgDownloadStyle = 10
            let row = findChild(docked, "pauseResumeRow")
            mouseClick(findChild(row, "pauseToggle"))
            compare(findChild(row, "pauseStatus").text, "Paused · 1.1 GB of 1.8 GB")
            mouseClick(findChild(row, "pauseToggle"))
            verify(findChild(row, "pauseStatus").text.indexOf(" · 2.4 MB/s · ") > 0)
            mouseClick(findChild(row, "pauseToggle"))
            root.switches.bgDownloadStyle = 1
            root.switches.bgDownloadStyle = 10
            row = findChild(docked, "pauseResumeRow")
            verify(findChild(row, "pauseStatus").text.indexOf("Paused") < 0)
        }

        function test_4_reduced_motion_holds_every_treatment_at_eighty() {
            Theme.reduceMotionOverride = Theme.On
            root.switches.bgDownloadStyle = 2
            compare(root.live.fraction, 0.8)
            verify(!root.live.running)
            compare(findChild(toolbar, "chipText").text, "Setting up AI · 80%")
            root.switches.bgDownloadStyle = 4
            root.switches.bgDownloadStyle = 1
            compare(findChild(docked, "stripStatus").text, "Downloading summary AI · 1.4 GB of 1.8 GB · ~1 min left")
            Theme.reduceMotionOverride = Theme.Off
            tryVerify(() => root.live.running, 10000)
        }

        // The fill steps with the download both ways, in whole pixels: no
        // animation keeps the window redrawing after a tick or when the
        // cycle wraps, and a change of less than a pixel leaves it alone.
        function test_4b_the_bar_steps_in_whole_pixels() {
            const fill = findChild(lone, "barFill")
            lone.progress = 0.5
            compare(fill.width, 100)
            lone.progress = 0.1
            compare(fill.width, 20)
            fillWidth.target = fill
            fillWidth.clear()
            lone.progress = 0.102
            compare(fillWidth.count, 0)
            lone.progress = 0.1231
            compare(fill.width, 25)
            compare(fillWidth.count, 1)
        }

        // From the window's width down to a narrow gallery card, every part
        // of the strip stays inside it and clear of the others.
        function test_4c_the_strip_never_overlaps_data() {
            return [720, 560, 440, 360, 260].map(w => ({ tag: "" + w, width: w })) // qmllint disable type
        }
        function test_4c_the_strip_never_overlaps(data) {
            const banner = createTemporaryObject(strip, root, { width: data.width })
            const texts = findChild(banner, "stripTexts")
            const parts = [texts.children[0], texts.children[1], findChild(banner, "barFill").parent,
                           findChild(banner, "stripNote"), findChild(banner, "stripHide")].filter(p => p.visible)
            const rects = parts.map(p => { const r = p.mapToItem(banner, 0, 0); return { x: r.x, y: r.y, w: p.width, h: p.height } })
            rects.forEach((r, i) => {
                verify(r.x >= 0 && r.x + r.w <= banner.width + 0.5 && r.y >= 0 && r.y + r.h <= banner.height + 0.5,
                       "part " + i + " inside the strip")
                verify(r.w > 0, "part " + i + " has room")
                for (let j = i + 1; j < rects.length; ++j) {
                    const o = rects[j]
                    const apart = r.x + r.w <= o.x + 0.5 || o.x + o.w <= r.x + 0.5 || r.y + r.h <= o.y + 0.5 || o.y + o.h <= r.y + 0.5
                    verify(apart, "parts " + i + " and " + j + " overlap")
                }
            })
        }

        function test_5_new_note_button_data() {
            return [
                { tag: "ready", enabled: true, starting: false, usable: true, text: "New note", tip: false },
                { tag: "starting", enabled: true, starting: true, usable: false, text: "Starting…", tip: false },
                { tag: "unavailable", enabled: false, starting: false, usable: false, text: "New note", tip: true },
                { tag: "unavailable and starting", enabled: false, starting: true, usable: false, text: "Starting…", tip: false },
            ]
        }
        function test_5_new_note_button(data) {
            bar.recordEnabled = data.enabled
            bar.isStarting = data.starting
            const button = findChild(bar, "newNoteButton")
            compare(button.enabled, data.usable)
            compare(button.text, data.text)
            compare(button.iconBadge, data.starting ? "" : "plus")
            compare(findChild(bar, "recordDisabledTip").active, data.tip)
            let clicked = 0
            const count = () => ++clicked
            bar.newNote.connect(count)
            mouseClick(button)
            bar.newNote.disconnect(count)
            compare(clicked, data.usable ? 1 : 0)
        }

        function test_6_inline_search_pill() {
            const searchBar = searchBarHost.item
            const watch = findChild(searchBar, "outsideClickWatch")
            const pill = findChild(searchBar, "inlineSearchPill")
            verify(findChild(searchBar, "searchIdleOverlay").visible)
            // Idle, the pill reads as the palette's button does, hint and all.
            verify(findChild(searchBar, "idleShortcutHint").visible)
            verify(!watch.installed)
            // A click on the idle pill starts editing and installs the watch.
            mouseClick(pill)
            verify(searchBar.searchFocused) // qmllint disable type
            verify(!findChild(searchBar, "searchIdleOverlay").visible)
            verify(watch.installed)
            keyClick(Qt.Key_A)
            compare(searchBar.query, "a")
            verify(findChild(searchBar, "searchClear").visible)
            // Clear keeps the focus.
            mouseClick(findChild(searchBar, "searchClear"))
            compare(searchBar.query, "")
            verify(searchBar.searchFocused)
            verify(watch.installed)
            // Escape ends it.
            keyClick(Qt.Key_B)
            keyClick(Qt.Key_Escape)
            compare(searchBar.query, "")
            verify(!searchBar.searchFocused)
            verify(!watch.installed)
            verify(findChild(searchBar, "searchIdleOverlay").visible)

            // A right click or a key outside changes nothing; a left click
            // outside reaches its target first, then ends the search.
            mouseClick(pill)
            keyClick(Qt.Key_C)
            mouseClick(elsewhere, 5, 5, Qt.RightButton)
            compare(searchBar.query, "c")
            const before = elsewhere.clicks
            mouseClick(elsewhere)
            compare(elsewhere.clicks, before + 1)
            verify(!elsewhere.queryEmptyOnClick)
            tryCompare(searchBar, "query", "")
            verify(!searchBar.searchFocused)
            verify(!watch.installed)

            // A press inside the pill keeps it; removing the bar while
            // editing takes its watch with it.
            mouseClick(pill)
            keyClick(Qt.Key_D)
            mouseClick(pill, 300, 10)
            wait(0)
            compare(searchBar.query, "d")
            verify(watch.installed)
            searchBarHost.active = false
            mouseClick(elsewhere)
            compare(searchBarHost.item, null)
            searchBarHost.active = true
        }
    }
}
