import QtQuick
import QtTest
import VelmoraTestPaths
import VelmoraReferenceTest
import Velmora.Design
import Velmora.Reference.AskAIWindows
import Velmora.Reference.MainWindow
import Velmora.Reference.States

// The Ask-AI views: the bar's states, the home with its recents, the chat
// playing its answer docked and full screen, and the main window's bar that
// opens it; pictured light and dark.
Item {
    id: root
    width: 1100
    height: 760

    Rectangle { anchors.fill: parent; color: Theme.appBackground }

    Component {
        id: barComponent
        AskAnythingBar {
            x: 40; y: 200; width: 640
            height: implicitHeight
            placeholder: "Ask anything"
            prompts: ["Summarize my week", "What did I miss?", "Open action items", "Prep for next meeting"]
        }
    }
    Component {
        id: homeComponent
        AskAIHomeView { anchors.fill: parent; userNameStore: ReferenceTest.environment.userNameStore }
    }
    Component {
        id: chatComponent
        AskChatView { x: 40; y: 40; width: 640; height: 680; prompt: "What did I miss?"; isQuickPrompt: true }
    }
    Component {
        id: windowComponent
        ReferenceMainView { anchors.fill: parent; environment: ReferenceTest.environment }
    }
    SignalSpy { id: submitted; signalName: "submitted" }
    SignalSpy { id: workingSpy; signalName: "workingChanged" }
    SignalSpy { id: chosen; signalName: "promptChosen" }

    TestCase {
        name: "ReferenceAskAI"
        when: windowShown

        function initTestCase() {
            ReferenceTest.environment.userNameStore.markPromptShown()
        }
        function cleanup() {
            Theme.appearanceOverride = Theme.FollowDesktop
            ReferenceTest.environment.userNameStore.displayName = ""
            ReferenceTest.environment.mainView.openedBack()
            ReferenceTest.environment.mainView.showAllNotes()
        }
        function shot(name) {
            Theme.appearanceOverride = Theme.Off
            waitForRendering(root)
            grabImage(root).save(TestPaths.screenshotDir + "/reference-ask-" + name + "-light.png")
            Theme.appearanceOverride = Theme.On
            waitForRendering(root)
            grabImage(root).save(TestPaths.screenshotDir + "/reference-ask-" + name + "-dark.png")
            Theme.appearanceOverride = Theme.FollowDesktop
        }

        function test_1_barStates() {
            const bar = createTemporaryObject(barComponent, root)
            submitted.target = bar.model
            submitted.clear()
            chosen.target = bar
            chosen.clear()
            const field = findChild(bar, "askBarField")
            compare(bar.height, 52)
            verify(!findChild(bar, "askPromptRow").visible)
            shot("bar-closed")

            // A click opens it, focused, with the prompts above the field.
            mouseClick(findChild(bar, "askInputRow"), 200, 26)
            verify(bar.model.isOpen)
            tryVerify(function() { return field.activeFocus })
            tryCompare(findChild(bar, "askPromptRow"), "opacity", 1, 10000)
            tryVerify(function() { return bar.height > 52 + 16 + 40 }, 10000)
            mouseClick(findChild(bar, "askPrompt_What did I miss?"))
            compare(chosen.count, 1)
            compare(chosen.signalArguments[0][0], "What did I miss?")
            compare(field.text, "", "a prompt types nothing")
            shot("bar-open")

            // Attachments take the prompts' place; blanks send nothing.
            mouseClick(findChild(bar, "askAttachButton"))
            mouseClick(findChild(bar, "askAttachButton"))
            compare(bar.model.attachmentCount, 2)
            verify(!bar.model.showsPromptRow)
            field.text = "   "
            keyClick(Qt.Key_Return)
            compare(submitted.count, 0)
            field.text = "  Who owns the launch?  "
            shot("bar-attachments")
            keyClick(Qt.Key_Return)
            compare(submitted.count, 1)
            compare(submitted.signalArguments[0][0], "  Who owns the launch?  ")
            compare(field.text, "")
            compare(bar.model.attachmentCount, 0)
        }

        function test_2_homeAndRecents() {
            ReferenceTest.environment.userNameStore.displayName = "  Ana  "
            const home = createTemporaryObject(homeComponent, root)
            compare(findChild(home, "askAIGreeting").text, "Hi Ana, ask anything")
            ReferenceTest.environment.userNameStore.displayName = " "
            compare(findChild(home, "askAIGreeting").text, "Hi Me, ask anything")
            const recents = findChild(home, "askAIRecents")
            compare(recents.count, 10)
            verify(recents.height <= 420)
            shot("home")

            const row = findChild(home, "recentRow_Clarify meeting goals")
            mouseClick(row)
            tryVerify(function() { return findChild(home, "askChatView") !== null }, 10000)
            const chat = findChild(home, "askChatView")
            compare(chat.chat.activePrompt, "Clarify meeting goals")
            verify(!chat.chat.activeQuick)
            verify(chat.isFullScreen)
            mouseClick(findChild(chat, "askChatBack"))
            verify(!home.model.chatOpen)
        }

        function test_3_chatPlaysDockedAndFullScreen() {
            const chat = createTemporaryObject(chatComponent, root)
            workingSpy.target = chat.run
            workingSpy.clear()
            const workingAtOnce = chat.run.working
            verify(findChild(chat, "askChatQuickMark").visible)
            // Near the window's top the history opens below its button.
            const historyButton = findChild(chat, "askChatHistoryButton")
            mouseClick(historyButton)
            const history = findChild(chat, "chatHistoryPopover")
            tryVerify(function() { return history.opened }, 10000)
            compare(history.arrowEdge, Qt.TopEdge)
            verify(history.y >= historyButton.mapToItem(null, 0, historyButton.height).y, "below the button")
            verify(history.y + history.height <= root.height - 8 + 0.5, "inside the window")
            shot("chat-history")
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return !chat.chat.showHistory }, 10000)
            // The run works for 900 ms before it answers, which a busy machine
            // may have spent on the history above: it has worked, or works.
            verify(workingAtOnce || workingSpy.count > 0, "the run works before it answers")
            tryVerify(function() { return chat.run.revealed >= 6 }, 10000)
            shot("chat-docked")
            tryCompare(chat.run, "revealed", 13, 12000)
            chat.isFullScreen = true
            verify(!findChild(chat, "askChatDockedHeader").visible)
            verify(findChild(chat, "askChatNewChat").visible)
            const bar = findChild(chat, "askChatComposer")
            verify(bar.width <= 760)
            tryCompare(chat.run, "running", false, 10000)
            shot("chat-full-screen")

            // The same question keeps the answer; another starts over.
            chat.chat.ask("What did I miss?")
            compare(chat.run.revealed, 13)
            verify(!findChild(chat, "askChatQuickMark").visible)
            chat.chat.ask("Something else")
            compare(chat.run.revealed, 0)
            verify(chat.run.working)
        }

        function test_4_mainWindowBarOpensTheChat() {
            const view = createTemporaryObject(windowComponent, root)
            ReferenceTest.environment.mainView.showMeNamePrompt = false
            const askAI = findChild(view, "mainAskAI")
            const bar = findChild(view, "mainAskBar")
            verify(askAI.barShown)
            compare(bar.placeholder, "Ask anything")

            // The window opening the bar opens it focused; closing it takes the focus and the layer.
            askAI.barFocused = true
            tryVerify(function() { return bar.model.isOpen && bar.model.focused })
            verify(findChild(view, "askBarCollapseLayer").visible)
            askAI.barFocused = false
            tryVerify(function() { return !bar.model.isOpen && !bar.model.focused })
            verify(!findChild(view, "askBarCollapseLayer").visible)

            // A suggestion opens the chat docked; expand, then close twice.
            askAI.barFocused = true
            tryVerify(function() { return findChild(bar, "askPrompt_Summarize my week") !== null && findChild(bar, "askPromptRow").opacity === 1 }, 10000)
            // At the window's foot the history opens above its button, whole.
            const historyButton = findChild(bar, "askHistoryButton")
            bar.model.showHistory = true
            const history = findChild(bar, "chatHistoryPopover")
            tryVerify(function() { return history.opened }, 10000)
            compare(history.arrowEdge, Qt.BottomEdge)
            const buttonTop = historyButton.mapToItem(null, 0, 0).y
            verify(history.y + history.height <= buttonTop, "above the button")
            verify(history.y >= 8, "inside the window")
            shot("main-history")
            history.close()
            tryVerify(function() { return !history.visible && !bar.model.showHistory }, 10000)
            bar.promptChosen("Summarize my week")
            verify(askAI.chatOpen)
            verify(askAI.chatQuick)
            verify(!askAI.barShown)
            tryVerify(function() { return findChild(view, "askChatView") !== null })
            tryVerify(function() { return findChild(view, "askChatView").run.revealed >= 3 }, 10000)
            shot("main-docked")
            findChild(view, "askChatView").toggleFullScreenRequested()
            verify(askAI.chatFullScreen)
            wait(600)
            shot("main-full-screen")
            findChild(view, "askChatView").closeRequested()
            verify(askAI.chatOpen && !askAI.chatFullScreen)
            askAI.close()
            verify(!askAI.chatOpen)
            tryVerify(function() { return bar.visible })

            // An open note swaps the suggestions.
            ReferenceTest.environment.developerSwitches.showSampleNotes = true
            const notes = ReferenceTest.environment.notesStore
            verify(notes.count > 0)
            ReferenceTest.environment.mainView.openNoteById(notes.data(notes.index(0, 0), 257), "Today")
            compare(bar.placeholder, "Ask about this meeting")
            compare(bar.prompts.length, 3)
            shot("main-note")
            ReferenceTest.environment.mainView.select(ReferenceMainViewModel.Nav.askAI)
            verify(!askAI.barShown)
        }
    }
}
