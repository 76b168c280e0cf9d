import QtQuick
import QtTest
import VelmoraTestPaths
import VelmoraReferenceTest
import Velmora.Design
import Velmora.Participants
import Velmora.Reference.Sharing

// Sharing and the participants views of a reference note: the share popover
// (arming, suggestions and their heights, grants, the internal participants,
// the role menu, the scope and the copied link), the pill and its popovers
// over the reference store with Ctrl+Return, the hover card's notes, and
// the name card; pictured light and dark.
Item {
    id: root
    width: 1000
    height: 760

    Rectangle { anchors.fill: parent; color: Theme.appBackground }

    Loader {
        id: shareLoader
        x: 20
        y: 20
        active: false
        sourceComponent: ShareNotesPopover {
            store: ReferenceTest.environment.participantsStore
            noteId: root.noteId // qmllint disable unqualified
        }
    }
    Loader {
        id: pillLoader
        x: 460
        y: 20
        active: false
        sourceComponent: ParticipantsPill {
            store: ReferenceTest.environment.participantsStore
            noteId: root.noteId // qmllint disable unqualified
            navigator: ReferenceTest.environment.participantsNavigator
            ctrlReturnSubmits: true
        }
    }
    ParticipantHoverCard {
        id: card
        x: 460
        y: 420
        visible: false
        navigator: ReferenceTest.environment.participantsNavigator
        store: ReferenceTest.environment.participantsStore
    }
    Component {
        id: promptComponent
        MeNamePromptCard {
            anchors.fill: parent
            participants: ReferenceTest.environment.participantsStore
        }
    }

    property string noteId: ""
    // The note's people, for the steps the test takes itself.
    ParticipantsListModel {
        id: people
        store: ReferenceTest.environment.participantsStore
        noteId: root.noteId
    }
    function idOf(name) {
        for (let i = 0; i < people.rows.count; ++i)
            if (people.rows.data(people.rows.index(i, 0), Qt.UserRole + 2) === name)
                return people.rows.data(people.rows.index(i, 0), Qt.UserRole + 1)
        return ""
    }

    TestCase {
        name: "ReferenceParticipants"
        when: windowShown

        function initTestCase() {
            ReferenceTest.environment.developerSwitches.showSampleNotes = true
            ReferenceTest.environment.userNameStore.markPromptShown()
            root.noteId = ReferenceTest.environment.notesStore.data(ReferenceTest.environment.notesStore.index(0, 0), Qt.UserRole + 1)
        }
        function cleanup() {
            shareLoader.active = false
            pillLoader.active = false
            card.visible = false
            Theme.appearanceOverride = Theme.FollowDesktop
        }
        function shot(item, name) {
            for (const look of [["light", Theme.Off], ["dark", Theme.On]]) {
                Theme.appearanceOverride = look[1]
                waitForRendering(item)
                grabImage(root).save(TestPaths.screenshotDir + "/reference-participants-" + name + "-" + look[0] + ".png")
            }
            Theme.appearanceOverride = Theme.FollowDesktop
        }
        function openShare() {
            shareLoader.active = true
            const popover = shareLoader.item
            tryVerify(() => popover.viewModel.armed, 10000, "the dropdown arms")
            return popover
        }
        function typeInto(field, text) {
            mouseClick(field)
            for (const ch of text) keyClick(ch)
        }

        function test_1_shareFindsPeopleAndGrantsThem() {
            const popover = openShare()
            const share = popover.viewModel
            compare(share.access.count, 1, "the owner alone")
            verify(findChild(popover, "ownerLabel").visible)
            const field = findChild(popover, "shareField")
            const dropdown = findChild(popover, "suggestionDropdown")
            mouseClick(field)
            verify(dropdown.visible, "an empty field lists everyone")
            compare(dropdown.height, 224)
            shot(popover, "share-dropdown")
            // Heights by how many are offered.
            for (const c of [["li", 104], ["el", 152], ["ar", 56]]) {
                share.query = c[0]
                compare(dropdown.height, c[1], c[0])
            }
            // Inside a name but at no name's start: listed, not shareable.
            share.query = "olt"
            verify(dropdown.visible)
            verify(!findChild(popover, "shareInviteButton").enabled)
            share.query = ""
            typeInto(field, "el")
            verify(share.canInvite)
            keyClick(Qt.Key_Return)
            compare(share.access.count, 2)
            compare(share.query, "")
            verify(!dropdown.visible, "a grant closes the list")
            // A tap beside the list (right of it, not on a row) closes it.
            mouseClick(field)
            verify(dropdown.visible)
            const catchLayer = findChild(popover, "suggestionsCatch")
            mouseClick(catchLayer, catchLayer.width - 6, 20)
            compare(share.access.count, 2, "nobody granted by the tap")
            verify(!dropdown.visible)
            // With three granted, four remain: 200 points.
            share.grantSuggestion(share.suggestions[0].id)
            share.grantSuggestion(share.suggestions[0].id)
            mouseClick(field)
            compare(share.suggestions.length, 4)
            compare(dropdown.height, 200)
        }

        function test_2_internalParticipantsRolesAndLink() {
            people.query = "Dana Cruz"
            people.addFromQuery()
            verify(root.idOf("Dana Cruz") !== "")
            const popover = openShare()
            const share = popover.viewModel
            const chip = findChild(popover, "internalParticipantsChip")
            verify(chip.visible)
            mouseClick(chip)
            verify(!chip.visible)
            compare(share.access.count, 2)
            const row = findChild(popover, "accessRow-dana@northwind.example")
            verify(row, "granted under the fallback address")
            const roleChip = findChild(row, "roleChip")
            mouseClick(roleChip)
            const menu = findChild(row, "roleMenu")
            tryVerify(() => menu.opened, 10000)
            shot(popover, "share-role-menu")
            mouseClick(findChild(menu.contentItem, "roleCanEdit"))
            tryVerify(() => !menu.opened, 10000)
            compare(share.openRoleMenuFor, "")
            compare(share.access.data(share.access.index(1, 0), Qt.UserRole + 7), "Can edit")

            mouseClick(findChild(popover, "scopeChip"))
            const scopeMenu = findChild(popover, "scopeMenu")
            tryVerify(() => scopeMenu.opened, 10000)
            mouseClick(findChild(scopeMenu.contentItem, "scopeInvited"))
            tryVerify(() => !scopeMenu.opened, 10000)
            compare(findChild(popover, "scopeLabel").text, "Only people invited")

            mouseClick(findChild(popover, "copyLinkButton"))
            compare(findChild(popover, "copyLinkText").text, "Copied")
            shot(popover, "share")
            tryCompare(findChild(popover, "copyLinkText"), "text", "Copy link", 10000)

            // Remove access from the menu.
            mouseClick(roleChip)
            tryVerify(() => menu.opened, 10000)
            mouseClick(findChild(menu.contentItem, "removeAccess"))
            compare(share.access.count, 1)
            people.remove(root.idOf("Dana Cruz"))
        }

        // A press on a row takes the field's focus; the row is granted all the same.
        function test_5_aSuggestionRowGrantsOnAClick() {
            const popover = openShare()
            const share = popover.viewModel
            mouseClick(findChild(popover, "shareField"))
            const dropdown = findChild(popover, "suggestionDropdown")
            verify(dropdown.visible)
            mouseClick(findChild(popover, "shareSuggestion-Theo Vance"))
            compare(share.access.count, 2)
            verify(findChild(popover, "accessRow-theo@northwind.example"))
            verify(!dropdown.visible, "a grant closes the list")
        }

        // Symbol, scope and chevron, left to right inside the chip, whose
        // whole face (the scope's words too) opens the menu.
        function test_6_theScopeChipReadsInOrderAndTakesClicksOnItsWords() {
            const popover = openShare()
            const share = popover.viewModel
            const chip = findChild(popover, "scopeChip")
            const menu = findChild(popover, "scopeMenu")
            for (const scope of [ShareModel.LinkScope.anyone, ShareModel.LinkScope.invited]) {
                share.chooseScope(scope)
                waitForRendering(popover)
                const symbol = findChild(chip, "scopeSymbol")
                const label = findChild(chip, "scopeLabel")
                const chevron = findChild(chip, "scopeChevron")
                compare(label.width, label.implicitWidth, "the scope is not cut")
                verify(symbol.x + symbol.width <= label.x, "the symbol comes first")
                verify(label.x + label.width <= chevron.x, "the chevron comes last")
                const end = chevron.mapToItem(chip, chevron.width, 0).x
                verify(end <= chip.width - chip.rightPadding + 0.5, "the chevron lies on the chip: " + end + " of " + chip.width)
                mouseClick(label)
                tryVerify(() => menu.opened, 10000, "a click on the words opens the menu")
                share.chooseScope(scope)
                tryVerify(() => !menu.opened, 10000)
            }
        }

        function test_3_pillAddsWithCtrlReturnAndListsNotes() {
            pillLoader.active = true
            const pill = pillLoader.item
            const before = pill.viewModel.avatars.count
            pill.viewModel.openAdd()
            tryVerify(() => pill.popoverItem !== null, 10000)
            const form = pill.popoverItem
            const fieldItem = findChild(form, "nameField")
            tryVerify(() => fieldItem.activeFocus, 10000)
            for (const ch of "Wren Ashby") keyClick(ch)
            // From the Cancel button's place too: the shortcut covers the whole form.
            fieldItem.focus = false
            keyClick(Qt.Key_Return, Qt.ControlModifier)
            tryVerify(() => pill.popoverItem === null, 10000, "the form closed")
            compare(pill.viewModel.avatars.count, before + 1)

            // The list's hover card lists this note for the person.
            card.name = "Wren Ashby"
            card.email = ""
            card.visible = true
            verify(card.showsRecentNotes)
            verify(card.recentNotes.hasNotes)
            verify(findChild(card, "viewAll").visible)
            pill.viewModel.openList()
            tryVerify(() => pill.popoverItem !== null, 10000)
            shot(pill, "pill-list")
            const rows = findChild(pill.popoverItem, "rows")
            let wren = null
            for (let i = 0; i < rows.count; ++i)
                if (rows.itemAt(i).name === "Wren Ashby") wren = rows.itemAt(i)
            verify(wren)
            verify(wren.selectable)
            pill.viewModel.close()
            people.remove(root.idOf("Wren Ashby"))
            card.name = "Nobody Here"
            verify(findChild(card, "noNotesYet").visible)
            verify(!findChild(card, "viewAll").visible)
        }

        function test_4_nameCardSavesAndEscapes() {
            const names = ReferenceTest.environment.userNameStore
            names.resetNamePrompt()
            let prompt = createTemporaryObject(promptComponent, root)
            const field = findChild(prompt, "draftField")
            tryVerify(() => field.activeFocus, 10000)
            for (const ch of "  Robin ") keyClick(ch)
            keyClick(Qt.Key_Return)
            compare(names.displayName, "Robin")
            verify(names.hasShownPrompt)
            verify(root.idOf("Robin") === "me", "the user's entry of the note is renamed")
            prompt.destroy()

            names.resetNamePrompt()
            prompt = createTemporaryObject(promptComponent, root)
            tryVerify(() => findChild(prompt, "draftField").activeFocus, 10000)
            keyClick(Qt.Key_Escape)
            verify(names.hasShownPrompt)
            compare(names.displayName, "")
        }
    }
}
