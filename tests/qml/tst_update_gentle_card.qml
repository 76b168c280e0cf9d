import QtQuick
import QtTest
import Velmora.Design
import Velmora.Updates

// The update's floating card casts its shadow as a picture of its rounded
// shape; as a band it casts none.
Item {
    id: root
    width: 560
    height: 200

    Rectangle {
        id: host
        anchors.fill: parent
        color: Theme.appBackground
        UpdateGentleCard {
            id: card
            x: 40
            y: 30
            version: "2.4.0"
            summary: "Faster notes"
        }
    }

    TestCase {
        name: "UpdateGentleCard"
        when: windowShown

        function test_shadowFollowsTheCard() {
            const shadow = findChild(card, "gentleCardShadow")
            const surface = findChild(card, "gentleCardSurface")
            verify(shadow !== null && surface !== null)
            verify(shadow.visible)
            compare(shadow.width, surface.width)
            compare(shadow.height, surface.height)
            compare(shadow.radius, 14)
            compare(shadow.offsetY, 10)
            waitForRendering(host)
            const image = grabImage(root)
            const below = image.pixel(card.x + card.width / 2, card.y + card.height + 8)
            const ground = image.pixel(card.x + card.width / 2, root.height - 2)
            verify(below.r < ground.r, "just below the card: " + below.r + ", the host: " + ground.r)

            card.band = true
            verify(!shadow.visible)
            compare(shadow.radius, 0)
            card.band = false
        }
    }
}
