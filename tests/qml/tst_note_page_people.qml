import QtQuick
import QtTest
import VelmoraTestPaths
import Velmora.NoteScreen
import Velmora.Design
import Velmora.Mocks
import Velmora.Participants

// The note page's participants and the name card over a mock directory, and
// the ask bar with a question of two lines and the assistant list, and its
// shadow; the screenshots of each in light and dark.
Item {
    id: root
    width: 1000
    height: 760

    property NotePageFixture fixture: null
    property MockParticipantsDirectory people: null
    Component { id: fixtureComponent; NotePageFixture {} }
    Component { id: peopleComponent; MockParticipantsDirectory {} }
    Loader { id: loader; anchors.fill: parent }
    Component { id: pageComponent; NotePage { model: root.fixture.page } } // qmllint disable unqualified

    // A saved note with transcript lines and, for `others`, people besides the user.
    function open(others, answered) {
        loader.sourceComponent = null
        if (fixture) fixture.destroy()
        if (people) people.destroy()
        fixture = fixtureComponent.createObject(root)
        people = peopleComponent.createObject(root)
        const id = fixture.openStoredNote("Planning", 6, "## Decisions\n- Ship on Friday")
        people.addPeople(id, others)
        if (answered)
            people.saveUserName("Dana")
        fixture.page.participants = people
        loader.sourceComponent = pageComponent
        tc.waitForRendering(loader.item)
        return id
    }
    function shoot(name) {
        for (const dark of [false, true]) {
            Theme.appearanceOverride = dark ? Theme.On : Theme.Off
            tc.waitForRendering(loader.item)
            tc.wait(50)
            tc.grabImage(root).save(TestPaths.screenshotDir + "/note-page-" + name + "-" + (dark ? "dark" : "light") + ".png")
        }
        Theme.appearanceOverride = Theme.FollowDesktop
    }

    TestCase {
        id: tc
        name: "NotePagePeople"
        when: windowShown

        function cleanup() { Theme.appearanceOverride = Theme.FollowDesktop }

        function test_1_namePromptOnceAndThePill() {
            root.open(["Ana Ruiz", "Ben Okafor", "Chen Li"], false)
            const layer = findChild(loader.item, "namePromptLayer")
            verify(fixture.page.showsNamePrompt)
            tryVerify(() => layer.opacity === 1, 10000, "the card fades in")
            const field = findChild(layer, "draftField")
            tryVerify(() => field.activeFocus, 10000, "the field takes the keyboard")
            shoot("name-prompt")
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Return)
            verify(fixture.page.showsNamePrompt, "a blank name saves nothing")
            field.text = ""
            keyClick("D"); keyClick("a"); keyClick("n"); keyClick("a")
            keyClick(Qt.Key_Return)
            verify(!fixture.page.showsNamePrompt)
            compare(people.userName, "Dana")
            verify(people.namePromptAnswered)
            tryVerify(() => !layer.visible, 10000, "the card fades out")

            // Three others and the user: four avatars, three names and " +1".
            const pill = findChild(loader.item, "participantsPill")
            verify(pill.visible)
            verify(findChild(pill, "participantsCapsule").visible)
            compare(findChild(pill, "avatarRepeater").count, 4)
            verify(findChild(pill, "summaryText").text.endsWith(" +1"))
            shoot("participants")

            // The next page does not ask again.
            loader.sourceComponent = null
            loader.sourceComponent = pageComponent
            waitForRendering(loader.item)
            verify(!fixture.page.showsNamePrompt)
        }

        function test_2_addEditRemoveFromThePill() {
            const id = root.open([], true)
            const pill = findChild(loader.item, "participantsPill")
            verify(findChild(pill, "addParticipantsChip").visible, "only the user: the chip")
            mouseClick(findChild(pill, "addParticipantsChip"))
            tryVerify(() => pill.popoverItem !== null, 10000, "the add form")
            const form = pill.popoverItem
            form.viewModel.name = "Ana Ruiz"
            form.viewModel.commit()
            compare(people.names(id).length, 2)
            tryVerify(() => findChild(pill, "participantsCapsule").visible, 10000, "the capsule once someone else is listed")

            // The list, and its hover card.
            waitForRendering(loader.item)
            mouseClick(findChild(pill, "summaryText"))
            tryVerify(() => pill.popoverItem !== null && findChild(pill.popoverItem, "rows") !== null, 10000, "the list")
            const rows = findChild(pill.popoverItem, "rows")
            compare(rows.count, 2)
            const ana = rows.itemAt(1)
            ana.hoverTimer.rowHoverChanged(true)
            tryVerify(() => ana.hoverTimer.showCard, 10000, "the card opens after a rest")
            shoot("hover-card")
            // Still over the row, whose actions show while it is hovered.
            verify(findChild(ana, "removeButton").visible)
            mouseClick(findChild(ana, "removeButton"))
            tryVerify(() => people.names(id).length === 1, 10000, "removed")
        }

        function test_3_askBarTwoLinesAndAssistants() {
            root.open([], true)
            const bar = findChild(loader.item, "askBar")
            verify(bar.visible)
            compare(bar.placeholder, "Ask about this note")
            mouseClick(findChild(bar, "askPill"))
            verify(bar.active)
            verify(fixture.page.askBar.expanded)
            const send = findChild(bar, "askSend")
            const oneLineY = send.y
            const field = findChild(bar, "askField")
            field.text = "What did we decide about the launch date, and who follows up with the design team"
                         + " about the new onboarding screens before Friday?"
            tryVerify(() => bar.multiline, 10000, "two lines")
            tryVerify(() => send.y > oneLineY, 10000, "the send button moves under the text")
            compare(findChild(bar, "askSend").enabled, true)
            shoot("ask-two-lines")

            mouseClick(findChild(bar, "askProviderPicker"))
            const menu = findChild(bar, "askProviderMenu")
            tryVerify(() => menu.opened, 10000, "the assistant list")
            shoot("ask-assistants")
            mouseClick(findChild(menu.contentItem, "askProvider_perplexity"))
            compare(bar.providerRaw, "perplexity")
            verify(!menu.visible)

            // Return sends the whole question and empties the field.
            field.forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(field.text, "")
            verify(fixture.events.indexOf("Dranivo Ask AI Request Submitted") >= 0)
        }

        // The bar's shadow is one picture with the bar's shape: the pill's
        // when collapsed (lifted with it while hovered, and deeper), the
        // card's once open; it darkens the page just below the bar and is
        // gone beyond the blur's reach. The glow hugs the pill.
        function test_4_askBarShadowFollowsTheBar() {
            root.open([], true)
            Theme.appearanceOverride = Theme.Off
            const bar = findChild(loader.item, "askBar")
            const shadow = findChild(bar, "askShadow")
            const pill = findChild(bar, "askPill")
            const glow = findChild(bar, "askGlow")
            verify(shadow !== null && glow !== null)
            verify(!bar.active)
            tryCompare(shadow, "width", bar.width)
            compare(shadow.height, 44)
            compare(shadow.radius, 26)
            compare(shadow.offsetY, 2)
            compare(glow.width, pill.width)
            compare(glow.height, pill.height)
            // The pill's face comes twice over the glow (its soft edge round
            // the corners shows twice as strong, as the glow effect drew it).
            const under = findChild(bar, "askPillUnderlay")
            verify(under !== null)
            const layers = Array.from(under.parent.children)
            const face = layers[layers.indexOf(under) + 1]
            verify(layers.indexOf(glow) >= 0 && layers.indexOf(glow) < layers.indexOf(under), "the underlay is over the glow")
            compare(face.width, under.width)
            compare(face.height, under.height)
            compare(face.radius, under.radius)
            compare(face.borderWidth, under.borderWidth)
            compare(face.color, under.color)

            tc.waitForRendering(loader.item)
            let image = grabImage(loader.item)
            let origin = bar.mapToItem(loader.item, 0, 0)
            const ground = image.pixel(origin.x + bar.width / 2, origin.y + shadow.height + 16)
            const below = image.pixel(origin.x + bar.width / 2, origin.y + shadow.height + 2)
            verify(below.r < ground.r, "just below the pill: " + below.r + ", the page: " + ground.r)

            mouseMove(pill, pill.width / 2, pill.height / 2)
            tryVerify(() => bar.idleHovering, 10000, "hovered")
            compare(shadow.blur, 13)
            tryCompare(shadow, "offsetY", 3, 10000, "deeper, lifted with the pill")

            mouseClick(pill)
            verify(bar.active)
            tryVerify(() => shadow.height > 100, 10000, "the open card's height")
            compare(shadow.height, bar.height)
            compare(shadow.radius, 24)
            compare(shadow.offsetY, 2)
            tc.waitForRendering(loader.item)
            image = grabImage(loader.item)
            origin = bar.mapToItem(loader.item, 0, 0)
            const cardBelow = image.pixel(origin.x + bar.width / 2, origin.y + shadow.height + 2)
            const cardGround = image.pixel(origin.x + bar.width / 2, origin.y + shadow.height + 16)
            verify(cardBelow.r < cardGround.r, "just below the card: " + cardBelow.r + ", the page: " + cardGround.r)
            bar.setOpen(false)
            mouseMove(loader.item, 5, 5)
        }
    }
}
