import QtQuick
import QtTest
import VelmoraTestPaths
import Velmora.NoteScreen
import Velmora.Design

// The finished note's options menu: each entry with its symbol and title,
// the star entry following the note, the destructive entry in red, and the
// page's calls; screenshots of the open menu in light and dark.
Item {
    id: root
    width: 320
    height: 200

    Rectangle {
        id: sheet
        anchors.fill: parent
        color: Theme.appBackground
        NoteOptionsMenu {
            id: options
            x: 270
            y: 10
        }
    }

    SignalSpy { id: renames; target: options; signalName: "rename" }
    SignalSpy { id: stars; target: options; signalName: "toggleStar" }
    SignalSpy { id: deletes; target: options; signalName: "deleteNote" }

    TestCase {
        name: "NoteOptionsMenu"
        when: windowShown

        function child(item, name) {
            for (var i = 0; i < item.children.length; ++i) {
                var c = item.children[i]
                if (c.objectName === name)
                    return c
                var found = child(c, name)
                if (found)
                    return found
            }
            return null
        }
        function menu() {
            for (var i = 0; i < options.data.length; ++i)
                if (options.data[i].objectName === "noteOptionsMenu")
                    return options.data[i]
            return null
        }
        function entry(name) {
            var m = menu()
            for (var i = 0; i < m.count; ++i)
                if (m.itemAt(i).objectName === name)
                    return m.itemAt(i)
            return null
        }

        function test_1_entriesCarryTheirSymbolsAndCallThePage() {
            var m = menu()
            verify(m !== null)
            mouseClick(options, 13, 13)
            tryCompare(m, "opened", true)
            var rows = [["renameEntry", "Rename", "pencil", false],
                        ["starEntry", "Star", "star", false],
                        ["trashEntry", "Move to Trash", "trash", true]]
            for (var i = 0; i < rows.length; ++i) {
                var e = entry(rows[i][0])
                verify(e !== null, rows[i][0])
                compare(e.text, rows[i][1])
                compare(e.symbol, rows[i][2])
                compare(e.destructive, rows[i][3])
                compare(e.contentItem.children[1].font.family, Theme.brandFamily)
            }
            compare(entry("trashEntry").tint, Theme.dangerText)
            waitForRendering(sheet)
            grabImage(root).save(TestPaths.screenshotDir + "/note-options-menu-light.png")

            options.isStarred = true
            compare(entry("starEntry").text, "Unstar")
            compare(entry("starEntry").symbol, "star.slash")

            entry("trashEntry").triggered()
            compare(deletes.count, 1)
            entry("renameEntry").triggered()
            compare(renames.count, 1)
            entry("starEntry").triggered()
            compare(stars.count, 1)
            m.close()
        }

        function shownEntries() {
            var m = menu()
            var out = []
            for (var i = 0; i < m.count; ++i) {
                var it = m.itemAt(i)
                if (it.visible)
                    out.push(it.objectName !== "" ? it.objectName : "divider")
            }
            return out
        }

        function test_3_optionalEntries_data() {
            return [
                { tag: "a finished note", move: false, tools: false, open: false,
                  shown: ["renameEntry", "starEntry", "divider", "trashEntry"] },
                { tag: "note page without move", move: false, tools: true, open: false,
                  shown: ["renameEntry", "starEntry", "divider", "copyTranscriptEntry", "revealAudioEntry",
                          "regenerateEntry", "divider", "trashEntry"] },
                { tag: "note page with move", move: true, tools: true, open: false,
                  shown: ["renameEntry", "starEntry", "moveEntry", "divider", "copyTranscriptEntry",
                          "revealAudioEntry", "regenerateEntry", "divider", "trashEntry"] },
            ]
        }

        function test_3_optionalEntries(data) {
            options.hasMoveToFolder = data.move
            options.hasNoteTools = data.tools
            options.hasOpen = data.open
            mouseClick(options, 13, 13)
            tryCompare(menu(), "opened", true)
            compare(shownEntries(), data.shown)
            // Every title shows whole.
            for (let i = 0; i < menu().count; ++i) {
                const it = menu().itemAt(i)
                if (it.visible)
                    verify(it.width >= it.implicitWidth, it.objectName + " is cut at the menu's edge")
            }
            menu().close()
            tryCompare(menu(), "visible", false)
            compare(entry("moveEntry").text, "Move to folder\u2026")
            options.hasMoveToFolder = false
            options.hasNoteTools = false
        }

        function test_2_darkLook() {
            Theme.appearanceOverride = Theme.On
            var m = menu()
            mouseClick(options, 13, 13)
            tryCompare(m, "opened", true)
            waitForRendering(sheet)
            grabImage(root).save(TestPaths.screenshotDir + "/note-options-menu-dark.png")
            m.close()
            Theme.appearanceOverride = Theme.FollowDesktop
        }
    }
}
