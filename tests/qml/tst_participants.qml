import QtQuick
import QtTest
import VelmoraTestPaths
import Velmora.Design
import Velmora.Participants
import Velmora.Mocks

// The participants pill, its popovers, the hover card and the name card over
// real stores in a temporary folder.
Item {
    id: root
    width: 900
    height: 700

    Rectangle { id: sheet; anchors.fill: parent; color: Theme.appBackground }

    ParticipantsViewFixture { id: fixture }

    ParticipantsPill {
        id: pill
        x: 20
        y: 20
        store: fixture.store
        noteId: fixture.noteId
    }
    AddParticipantPopover {
        id: form
        x: 20
        y: 300
        visible: false
        store: fixture.store
        noteId: fixture.noteId
    }
    ParticipantsListPopover {
        id: list
        x: 380
        y: 300
        visible: false
        store: fixture.store
        noteId: fixture.noteId
    }
    ParticipantHoverCard {
        id: card
        x: 380
        y: 20
        visible: false
        name: "Ada Lovelace"
        email: "ada@example.com"
        isFromCalendar: true
    }
    Component {
        id: promptComponent
        MeNamePromptCard {
            anchors.fill: parent
            participants: fixture.store // qmllint disable unqualified
        }
    }

    TestCase {
        name: "Participants"
        when: windowShown

        function shot(item, name) {
            for (const dark of [false, true]) {
                Theme.appearanceOverride = dark ? Theme.On : Theme.Off
                wait(250)
                grabImage(item).save(TestPaths.screenshotDir + "/participants-" + name + "-" + (dark ? "dark" : "light") + ".png")
            }
            Theme.appearanceOverride = Theme.FollowDesktop
        }
        function popoverContent() { return pill.popoverItem }

        function test_1_chipThenCapsule() {
            const chip = findChild(pill, "addParticipantsChip")
            verify(chip.visible)
            compare(findChild(pill, "chipText").text, "Add participants")
            shot(root, "chip")
            fixture.addPeople(["Ada Lovelace"])
            verify(!chip.visible)
            const capsule = findChild(pill, "participantsCapsule")
            verify(capsule.visible)
            compare(findChild(pill, "summaryText").text, "Me, Ada Lovelace")
            compare(findChild(pill, "avatarRepeater").count, 2)
            verify(!findChild(pill, "countBubble").visible)
            fixture.addPeople(["Bo", "Cy", "Di"])
            compare(findChild(pill, "avatarRepeater").count, 4)
            verify(findChild(pill, "countBubble").visible)
            compare(findChild(pill, "summaryText").text, "Me, Ada Lovelace, Bo +2")
            compare(capsule.height, 28)
            // Avatars overlap by 6 points.
            const a0 = findChild(pill, "avatar-me"), a1 = findChild(pill, "avatar-" + fixture.idOf("Ada Lovelace"))
            tryVerify(() => a1.x - a0.x === 14, 10000, "avatars overlap by 6")
            compare(a0.Accessible.name, "Me, you, participant")
            shot(root, "capsule")
        }

        function test_2_popoversFromThePill() {
            mouseClick(findChild(pill, "avatar-me"))
            tryVerify(() => popoverContent() !== null)
            compare(findChild(popoverContent(), "formTitle").text, "Edit participant")
            compare(findChild(popoverContent(), "nameField").text, "Me")
            verify(!findChild(popoverContent(), "removeButton").visible, "the user cannot be removed")
            compare(popoverContent().width, 320)
            mouseClick(findChild(popoverContent(), "cancelButton"))
            tryVerify(() => pill.viewModel.active === ParticipantsPillModel.Popover.none)

            mouseClick(findChild(pill, "summaryText"))
            tryVerify(() => popoverContent() !== null && findChild(popoverContent(), "queryField") !== null)
            compare(popoverContent().width, 264)
            shot(root, "list-popover")
            pill.viewModel.close()

            mouseClick(findChild(pill, "plusButton"))
            tryVerify(() => popoverContent() !== null && findChild(popoverContent(), "formTitle") !== null)
            compare(findChild(popoverContent(), "formTitle").text, "Add participant")
            keyClick(Qt.Key_E)
            keyClick(Qt.Key_D)
            keyClick(Qt.Key_Return)
            tryCompare(pill.viewModel, "active", ParticipantsPillModel.Popover.none)
            compare(fixture.names()[fixture.names().length - 1], "ed")
        }

        function test_3_addFormSuggestsAndRefuses() {
            verify(fixture.remember(["Maren Tollis", "Marco Lind", "Bo"], [4, 1, 2]))
            form.visible = true
            form.viewModel.add()
            form.viewModel.name = "mar"
            compare(findChild(form, "suggestionRows").count, 2)
            verify(findChild(form, "suggestedCaption").visible)
            compare(findChild(form, "newPersonText").text, "Press Enter to add “mar” as a new participant")
            shot(root, "add-form")
            form.viewModel.name = "bo"
            compare(findChild(form, "suggestionRows").count, 0, "Bo is already on the note and never suggested")
            form.viewModel.commit()
            compare(findChild(form, "errorText").text, "Already added — click that avatar to edit instead.")
            shot(root, "add-form-error")
            form.viewModel.name = ""
            verify(!findChild(form, "commitButton").enabled)
            form.visible = false
        }

        function test_4_listFiltersAndAdds() {
            list.visible = true
            list.viewModel.query = "zed"
            verify(findChild(list, "addRow").visible)
            compare(findChild(list, "addRowText").text, "Add “zed” as new participant")
            mouseClick(findChild(list, "addRow"))
            compare(list.viewModel.query, "")
            verify(fixture.names().indexOf("zed") >= 0) // qmllint disable type
            fixture.addCalendarPerson("Grace Hopper", "grace@example.com")
            const rows = findChild(list, "rows")
            compare(rows.count, fixture.names().length)
            const meRow = rows.itemAt(0)
            verify(findChild(meRow, "youBadge").visible)
            meRow.hoverTimer.rowHoverChanged(true)
            verify(findChild(meRow, "rowActions").visible)
            verify(findChild(meRow, "editButton").visible)
            verify(!findChild(meRow, "removeButton").visible)
            const calendarRow = rows.itemAt(rows.count - 1)
            calendarRow.hoverTimer.rowHoverChanged(true)
            verify(!findChild(calendarRow, "editButton").visible)
            verify(findChild(calendarRow, "removeButton").visible)
            tryVerify(() => calendarRow.hoverTimer.showCard, 10000, "the card opens after a rest")
            shot(root, "list-hover")
            calendarRow.hoverTimer.rowHoverChanged(false)
            meRow.hoverTimer.rowHoverChanged(false)
            tryVerify(() => !calendarRow.hoverTimer.showCard, 10000)
            mouseClick(findChild(list, "newPeopleButton"))
            verify(findChild(list, "listHeader").visible)
            compare(findChild(list, "listHeaderTitle").text, "Add participant")
            verify(!findChild(list, "formHeader").visible, "the embedded form has no header of its own")
            mouseClick(findChild(list, "backButton"))
            verify(!findChild(list, "listHeader").visible)
            list.visible = false
        }

        function test_5_hoverCard() {
            card.visible = true
            compare(card.width, 300)
            verify(findChild(card, "calendarMark").visible)
            compare(findChild(card, "cardEmail").text, "ada@example.com")
            shot(card, "hover-card")
            card.isFromCalendar = false
            card.email = ""
            verify(!findChild(card, "calendarMark").visible)
            verify(!findChild(card, "cardEmail").visible)
            card.visible = false
        }

        function test_6_namePrompt() {
            const prompt = createTemporaryObject(promptComponent, root)
            const cardItem = findChild(prompt, "nameCard")
            compare(cardItem.width, 340)
            compare(findChild(prompt, "fieldBox").height, 42)
            compare(findChild(prompt, "promptTitle").text, "What should we call you?")
            tryVerify(() => findChild(prompt, "draftField").activeFocus)
            compare(findChild(prompt, "fieldBox").borderWidth, 1.5)
            verify(!findChild(prompt, "saveButton").enabled)
            compare(findChild(prompt, "saveDisc").opacity, 0.45)
            shot(root, "name-prompt")
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Return)
            verify(prompt.viewModel.shouldShow, "a blank draft saves nothing")
            const done = signalSpy.createObject(root, { target: prompt, signalName: "done" })
            prompt.viewModel.draft = "  Sam  "
            compare(findChild(prompt, "saveDisc").opacity, 1)
            keyClick(Qt.Key_Return)
            compare(done.count, 1)
            compare(fixture.userNames.displayName, "Sam")
            compare(fixture.names()[0], "Sam")
            verify(fixture.promptStored())
            verify(!prompt.viewModel.shouldShow)
        }
    }
    Component { id: signalSpy; SignalSpy {} }
}
