import QtQuick
import QtTest
import Velmora.Design
import Velmora.Reference

// The exploration hub over the mock environment: every topic in page order
// or one alone, the column's width, and the gallery building blocks that
// every page is made of. The hub with every topic builds all its pages, so
// one run of it shows whether any page warns.
Item {
    id: root
    width: 1200
    height: 860

    Loader {
        id: loader
        width: root.width
        height: root.height
        active: false
        property int topic: -1
        sourceComponent: ExplorationView {
            environment: referenceEnvironment
            topic: loader.topic
        }
    }

    Component {
        id: cardComponent
        ExplorationVariantCard {
            width: 500
            Rectangle { objectName: "cardPreview"; width: parent.width; height: 40; color: "white" }
        }
    }
    Component {
        id: rowComponent
        ExplorationVariantRow {
            width: 600
            label: "Option A"
            Rectangle { width: 120; height: 30; color: "white" }
        }
    }

    TestCase {
        name: "ReferenceExploration"
        when: windowShown

        function hub() { return loader.item }
        function open(topic) {
            loader.active = false
            loader.topic = topic
            loader.active = true
            tryVerify(() => hub() !== null)
            waitForRendering(hub())
        }
        function shownSlots() {
            const column = findChild(hub(), "explorationColumn")
            const found = []
            for (let i = 0; i < column.children.length; ++i) {
                const c = column.children[i]
                if (c.objectName === "explorationSlot" && c.visible)
                    found.push(c)
            }
            return found
        }
        function init() { failOnWarning(/./) }
        function cleanup() {
            loader.active = false
            root.width = 1200
        }

        function test_everyTopicInPageOrder() {
            open(-1)
            compare(findChild(hub(), "explorationTitle").text, "Exploration")
            const slots = shownSlots()
            compare(slots.length, 19)
            const titles = slots.map(s => findChild(s.item, "sectionKicker").text)
            compare(titles.indexOf("Dot spinner"), titles.indexOf("Meeting-detection promo") + 1)
            compare(titles.indexOf("Meeting banner"), titles.indexOf("App-update banner") + 1)
            compare(titles[0], "Recording bar")
            compare(titles[18], "What's new modal")
            // The kicker draws the title upper-cased; the header keeps its case.
            compare(findChild(slots[0].item, "sectionKicker").font.capitalization, Font.AllUppercase)
            for (let i = 1; i < slots.length; ++i)
                compare(slots[i].y, slots[i - 1].y + slots[i - 1].height + 32)

            // At most 820 wide with its padding, at the leading edge.
            const column = findChild(hub(), "explorationColumn")
            compare(column.x, 32)
            compare(column.width, 756)
            root.width = 600
            compare(column.width, 536)
        }

        function test_oneTopicAlone() {
            open(ExplorationTopic.Value.meetingBanner)
            compare(findChild(hub(), "explorationTitle").text, "Meeting banner")
            const slots = shownSlots()
            compare(slots.length, 1)
            compare(slots[0].topic, ExplorationTopic.Value.meetingBanner)
            const header = findChild(hub(), "explorationHeader")
            // The other 18 take neither space nor spacing.
            compare(slots[0].y, header.height + 32)
            compare(findChild(hub(), "explorationColumn").height, header.height + 32 + slots[0].height)
            compare(findChild(slots[0].item, "sectionSubtitle").text, ExplorationTopic.subtitle(ExplorationTopic.Value.meetingBanner))
        }

        function test_variantCardHeadingTagAndPreviews() {
            const card = createTemporaryObject(cardComponent, root, { number: 10, title: "Title", rationale: "Why it helps." })
            const heading = findChild(card, "cardHeading")
            compare(heading.text, "10. Title")
            verify(!findChild(card, "cardTag").visible)
            card.tag = "CURRENT"
            const tag = findChild(card, "cardTag")
            verify(tag.visible)
            compare(tag.x, heading.width + 8)
            // Padding 14, then 12 between the header, the rationale and each preview.
            const preview = findChild(card, "cardPreview")
            const rationale = findChild(card, "cardRationale")
            compare(heading.parent.y, 14)
            compare(rationale.y, heading.parent.height + 12)
            compare(preview.y, rationale.y + rationale.height + 12)
            compare(preview.width, 500 - 28)
            compare(card.height, preview.y + preview.height + 28)
        }

        function test_variantRowCentresItsPreview() {
            const row = createTemporaryObject(rowComponent, root)
            const box = findChild(row, "variantBox")
            const preview = findChild(row, "variantPreview")
            compare(box.y, findChild(row, "variantLabel").height + 8)
            compare(box.height, 30 + 56)
            compare(preview.y, 28)
            compare(preview.x, (600 - 120) / 2)
        }
    }
}
