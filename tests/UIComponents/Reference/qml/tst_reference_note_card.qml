import QtQuick
import QtTest
import VelmoraTestPaths
import Velmora.Design
import Velmora.Reference.DashboardPage

// The note card in both densities and the tag chips, with pictures in light
// and dark.
Item {
    id: root
    width: 760
    height: 360

    Rectangle {
        id: sheet
        width: 720
        height: column.height + 40
        color: Theme.appBackground
        Column {
            id: column
            x: 20; y: 20
            spacing: 16
            ReferenceNoteCard {
                id: listCard
                width: 520
                title: "Q3 Strategy Review"
                time: "2:30 PM"
                duration: "47 min"
                summary: "Aligned on the three bets for next quarter and who owns each; budget review moves to Friday."
                noteStarred: true
            }
            ReferenceNoteCard {
                id: gridCard
                width: 320
                compact: true
                title: "Q3 Strategy Review"
                time: "2:30 PM"
                duration: "47 min"
                summary: "Aligned on the three bets for next quarter and who owns each; budget review moves to Friday, with a long tail of notes that runs well past two lines of text."
            }
            Row {
                id: chips
                spacing: 8
                Repeater {
                    model: ["Engineering", "Design", "Payments", "Accounting", "Research", "engineering"]
                    TagChip { required property string modelData; objectName: "tag_" + modelData; label: modelData }
                }
            }
        }
    }

    TestCase {
        name: "ReferenceNoteCard"
        when: windowShown

        function cleanup() { Theme.appearanceOverride = Theme.FollowDesktop }

        function test_1_densities() {
            // The list keeps the time beside a truncated title; the grid puts it under the title.
            listCard.title = "A very long title that goes on and on about the quarterly planning meeting of the whole team"
            const meta = findChild(listCard, "noteCardMeta")
            const title = findChild(listCard, "noteCardTitle")
            tryVerify(() => title.truncated)
            compare(meta.text, "2:30 PM · 47 min")
            compare(meta.width, meta.implicitWidth)
            verify(title.x + title.width <= meta.x - 8)
            verify(meta.x + meta.width <= findChild(listCard, "noteCardStar").x)
            verify(!findChild(listCard, "noteCardGridMeta").visible)
            listCard.title = "Q3 Strategy Review"

            verify(!findChild(gridCard, "noteCardMeta").visible)
            const gridMeta = findChild(gridCard, "noteCardGridMeta")
            verify(gridMeta.visible)
            verify(gridMeta.mapToItem(gridCard, 0, 0).y > findChild(gridCard, "noteCardTitle").mapToItem(gridCard, 0, 0).y)
            // Two lines of summary at most; an empty one shows no line, a missing duration the time alone.
            const summary = findChild(gridCard, "noteCardSummary")
            compare(summary.lineCount, 2)
            verify(summary.truncated)
            gridCard.duration = ""
            compare(gridMeta.text, "2:30 PM")
            gridCard.summary = ""
            verify(!summary.visible)
        }

        function test_2_starIsTheCardsOwn() {
            const star = findChild(listCard, "noteCardStar")
            compare(listCard.starred, true)
            compare(star.children[0].name, "star.fill")
            compare(star.children[0].color, Qt.color("#F59E0B"))
            mouseClick(star)
            compare(listCard.starred, false)
            compare(star.children[0].name, "star")
            compare(star.children[0].color, Theme.icon)
            compare(listCard.noteStarred, true)
            // Back on screen, the card shows the note's own flag again.
            listCard.visible = false
            listCard.visible = true
            compare(listCard.starred, true)
        }

        function test_3_hover() {
            mouseMove(listCard, 30, 30)
            tryCompare(listCard, "hovering", true)
            mouseMove(root, root.width - 2, root.height - 2)
            tryCompare(listCard, "hovering", false)
        }

        function test_4_tagColours() {
            const expected = { Engineering: "#3b82f6", Design: "#a855f7", Payments: "#f97316", Accounting: "#22c55e",
                               Research: "#ec4899" }
            for (const dark of [Theme.Off, Theme.On]) {
                Theme.appearanceOverride = dark
                for (const tag in expected)
                    compare(String(findChild(chips, "tag_" + tag).dotColor), expected[tag], tag)
            }
            // Another name, even one differing only in case, gets the placeholder colour.
            for (const look of [[Theme.Off, "#9ca3af"], [Theme.On, "#6e6e73"]]) {
                Theme.appearanceOverride = look[0]
                compare(String(findChild(chips, "tag_engineering").dotColor), look[1])
            }
        }

        function test_5_pictures() {
            mouseMove(gridCard, 30, 30)
            tryCompare(gridCard, "hovering", true)
            for (const look of [["light", Theme.Off], ["dark", Theme.On]]) {
                Theme.appearanceOverride = look[1]
                wait(200)
                waitForRendering(sheet)
                grabImage(sheet).save(TestPaths.screenshotDir + "/reference-note-card-" + look[0] + ".png")
            }
        }
    }
}
