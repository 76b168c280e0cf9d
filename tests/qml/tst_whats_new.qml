import QtQuick
import QtTest
import VelmoraTestPaths
import Velmora.Design
import Velmora.Settings

// The what's-new modal: its card, separators, the sparkle, and every way of
// closing it.
Item {
    id: root
    width: 1000
    height: 760
    property int closes: 0
    property var features: [
        { id: "1", icon: "sparkle", title: "Notes that write themselves", subtitle: "Velmora records both sides of your meeting, transcribes them on this computer and writes a summary when you stop.", sparkle: true },
        { id: "2", icon: "bell", title: "Summary-ready notifications", subtitle: "A desktop notification tells you when a summary is done.", sparkle: false },
        { id: "3", icon: "Sparkle", title: "Update notices", subtitle: "When a new version is out, Velmora tells you in its window.", sparkle: false }
    ]

    Rectangle { anchors.fill: parent; color: Theme.appBackground }
    // What lies beneath the modal, as the dashboard's rows do.
    MouseArea { id: beneath; anchors.fill: parent; hoverEnabled: true }

    WhatsNewModalHost {
        id: modal
        anchors.fill: parent
        version: "1.4.0"
        features: root.features
        onClose: root.closes += 1
    }

    TestCase {
        name: "WhatsNew"
        when: windowShown

        function test_cardAndClosing() {
            const card = findChild(modal, "whatsNewCard")
            compare(card.width, 440)
            compare(findChild(modal, "whatsNewBadge").text, "Version 1.4.0")
            let separators = 0, sparkles = 0
            for (let i = 0; i < 3; ++i) {
                const row = findChild(modal, "whatsNewFeature_" + i)
                verify(row !== null)
            }
            const walk = item => {
                for (let i = 0; i < item.children.length; ++i) {
                    const c = item.children[i]
                    if (c.objectName === "whatsNewSeparator" && c.visible) separators++
                    if (c.objectName === "whatsNewSparkle" && c.visible) sparkles++
                    walk(c)
                }
            }
            walk(card)
            compare(separators, 2, "one above each feature after the first")
            compare(sparkles, 1, "only the exact name draws the star")

            for (const dark of [false, true]) {
                Theme.appearanceOverride = dark ? Theme.On : Theme.Off
                waitForRendering(modal)
                grabImage(root).save(TestPaths.screenshotDir + "/whats-new-" + (dark ? "dark" : "light") + ".png")
            }
            Theme.appearanceOverride = Theme.FollowDesktop

            mouseMove(card, 40, card.height - 20)
            mouseMove(modal, 20, 20)
            verify(!beneath.containsMouse, "the view beneath the modal reacts to the pointer")
            mouseClick(card, 40, card.height - 20)
            compare(root.closes, 0, "a click inside the card does not close")
            mouseClick(modal, 20, 20)
            compare(root.closes, 1)
            mouseClick(findChild(modal, "whatsNewClose"))
            compare(root.closes, 2)
            modal.forceActiveFocus()
            keyClick(Qt.Key_Escape)
            compare(root.closes, 3)
        }
    }
}
