import QtQuick
import QtTest
import VelmoraTestPaths
import Velmora.Shortcuts
import Velmora.Design
import Velmora.Mocks

// The Keyboard Shortcuts pane, its recorders and the window's "Actions"
// commands over a real shortcut store in a temporary defaults file.
Item {
    id: root
    width: 760
    height: 1100

    ShortcutsViewFixture { id: fixture }

    ShortcutsSettingsView {
        id: pane
        width: 760
        height: 1100
        store: fixture.store
        dictationEnabled: false
    }
    ShortcutActionsMenu {
        id: actions
        model: fixture.actionsMenu
    }

    TestCase {
        name: "Shortcuts"
        when: windowShown

        function row(command) { return findChild(pane, "row-" + command) }
        function recorder(command) { return findChild(row(command), "recorderField") }
        function label(command) { return findChild(row(command), "recorderLabel").text }
        function chip(command) { return findChild(row(command), "chipText").text }
        function note(command) { return findChild(row(command), "rowNote") }
        function resetButton(command) { return findChild(row(command), "resetButton") }
        function typeChord(command, key, modifiers) {
            mouseClick(recorder(command))
            tryVerify(() => findChild(row(command), "keyCapture").activeFocus, 10000, "the capture item has the keys")
            keyClick(key, modifiers)
        }
        function cleanup() {
            for (const c of ["openSearch", "newNote", "findInNote", "toggleRecording"])
                if (findChild(row(c), "recorderLabel").text === "Type shortcut…")
                    mouseClick(recorder(c))
            fixture.store.resetAll()
            pane.dictationEnabled = false
            Theme.appearanceOverride = Theme.FollowDesktop
            pane.dark = Qt.binding(() => Theme.dark)
        }

        function test_1_defaultTable() {
            compare(findChild(pane, "paneTitle").text, "Keyboard Shortcuts")
            compare(findChild(pane, "paneTitle").font.pixelSize, 32)
            const column = findChild(pane, "paneColumn")
            compare(column.width, 640)
            compare(column.y, 32)
            verify(!findChild(pane, "resetAllButton").visible)
            compare(label("openSearch"), "Ctrl+K")
            compare(label("newNote"), "Ctrl+N")
            compare(label("findInNote"), "Ctrl+F")
            compare(label("toggleRecording"), "Ctrl+R")
            compare(chip("navigateNotes"), "↑  ↓")
            compare(chip("openSelectedNote"), "↵")
            compare(chip("deleteNote"), "Ctrl+⌫")
            compare(chip("clearSelection"), "Esc")
            compare(chip("scrollNote"), "↑  ↓")
            compare(chip("closeNote"), "Esc")
            compare(chip("quickCapture"), "Alt+Space")
            compare(chip("dictation"), "hold fn")
            compare(note("closeNote").note, "Built-in")
            compare(note("quickCapture").note, "System hotkey")
            compare(note("dictation").note, "Turn on Voice Dictation in Settings to use this shortcut.")
            verify(note("dictation").warning)
            compare(findChild(row("dictation"), "rowControl").opacity, 0.5)
            verify(!note("newNote").visible)
            for (const c of ["openSearch", "newNote", "findInNote", "toggleRecording"]) {
                verify(!resetButton(c).visible, c)
                compare(recorder(c).height, 26)
                verify(recorder(c).width >= 64)
            }
            for (const heading of ["GENERAL", "NOTES", "NOTE", "RECORDING", "CAPTURE"])
                verify(findChild(pane, "section-" + heading) !== null, heading)

            pane.dictationEnabled = true
            compare(note("dictation").note, "System hotkey")
            verify(!note("dictation").warning)
            compare(findChild(row("dictation"), "rowControl").opacity, 1)
        }

        function test_2_recordAcceptAndReset() {
            typeChord("newNote", Qt.Key_N, Qt.ControlModifier | Qt.AltModifier)
            compare(label("newNote"), "Ctrl+Alt+N")
            verify(resetButton("newNote").visible)
            verify(findChild(pane, "resetAllButton").visible)
            compare(fixture.storedValue(), '{"newNote":{"character":"n","modifiersRawValue":24}}')
            // The row places the button beside the recorder at its next
            // polish; clicked before that, the press would land on the recorder.
            tryVerify(() => {
                const button = resetButton("newNote"), field = recorder("newNote")
                return button.mapToItem(pane, 0, 0).x + button.width <= field.mapToItem(pane, 0, 0).x
            }, 10000, "the reset button is laid out beside the recorder")
            mouseClick(resetButton("newNote"))
            compare(label("newNote"), "Ctrl+N")
            verify(!resetButton("newNote").visible)
            verify(!findChild(pane, "resetAllButton").visible)
            compare(fixture.storedValue(), "{}")
        }

        function test_3_refusalsAndEscape() {
            typeChord("newNote", Qt.Key_K, Qt.ControlModifier)
            compare(findChild(row("newNote"), "recorderError").text, "Used by Open Search")
            compare(label("newNote"), "Ctrl+N")
            typeChord("newNote", Qt.Key_Q, Qt.ControlModifier)
            compare(findChild(row("newNote"), "recorderError").text, "Reserved by the system")
            mouseClick(recorder("newNote"))
            compare(findChild(row("newNote"), "recorderError").text, "", "a click clears the message")
            compare(label("newNote"), "Type shortcut…")
            tryVerify(() => findChild(row("newNote"), "keyCapture").activeFocus, 10000)
            keyClick(Qt.Key_Escape)
            compare(label("newNote"), "Ctrl+N")
            compare(findChild(row("newNote"), "recorderError").text, "")
        }

        function test_4_actionsFollowTheStore() {
            compare(actions.menu.count, 1, "only the window's own Settings until the window registers its commands")
            compare(actions.menu.itemAt(0).text, "Settings…") // qmllint disable type
            fixture.registerWindowCommands()
            compare(actions.menu.count, 4)
            const names = []
            for (let i = 0; i < 4; ++i)
                names.push(actions.model.name(i))
            compare(names, ["openSearch", "newNote", "toggleRecording", "settings"])
            compare(findChild(actions.menu.itemAt(1), "menuChord").text, "Ctrl+N")
            compare(actions.menu.itemAt(2).text, "Start / Stop Recording")
            compare(actions.menu.itemAt(3).text, "Settings…")
            compare(findChild(actions.menu.itemAt(3), "menuChord").text, "Ctrl+,")
            pane.forceActiveFocus()
            keyClick(Qt.Key_N, Qt.ControlModifier)
            compare(fixture.performed("newNote"), 1)
            keyClick(Qt.Key_Comma, Qt.ControlModifier)
            compare(fixture.performed("settings"), 1, "Ctrl+, runs the Settings entry")

            typeChord("newNote", Qt.Key_J, Qt.ControlModifier | Qt.ShiftModifier)
            compare(findChild(actions.menu.itemAt(1), "menuChord").text, "Ctrl+Shift+J")
            pane.forceActiveFocus()
            keyClick(Qt.Key_N, Qt.ControlModifier)
            compare(fixture.performed("newNote"), 1, "the old chord no longer runs it")
            keyClick(Qt.Key_J, Qt.ControlModifier | Qt.ShiftModifier)
            compare(fixture.performed("newNote"), 2)
            actions.menu.itemAt(0).triggered()
            compare(fixture.performed("openSearch"), 1)
            actions.menu.itemAt(3).triggered()
            compare(fixture.performed("settings"), 2)
        }

        function test_5_screenshots() {
            typeChord("toggleRecording", Qt.Key_J, Qt.ControlModifier | Qt.AltModifier)
            typeChord("newNote", Qt.Key_K, Qt.ControlModifier)
            for (const dark of [false, true]) {
                Theme.appearanceOverride = dark ? Theme.On : Theme.Off
                pane.dark = dark
                wait(50)
                grabImage(pane).save(TestPaths.screenshotDir + "/shortcuts-pane-" + (dark ? "dark" : "light") + ".png")
            }
        }
    }
}
