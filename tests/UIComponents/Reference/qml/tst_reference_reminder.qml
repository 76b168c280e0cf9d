import QtQuick
import QtTest
import VelmoraTestPaths
import Velmora.Design
import Velmora.MeetingDetection
import Velmora.Reference.AskAIWindows
import Velmora.Reference.States

// The five looks of the meeting-reminder card, in light and dark, and what
// its controls do: the dismiss button is there in four, the provider's mark
// in the fifth; the main button shows "Starting…"; the host's closing runs.
Item {
    id: root
    width: 480
    height: 5 * 144
    property int closes: 0

    Column {
        id: column
        Repeater {
            id: cards
            model: 5
            Item {
                required property int index
                width: 480
                height: 144
                LiveMeetingReminderBanner {
                    x: 40
                    y: 40
                    model: LiveMeetingReminderBannerModel {
                        style: index // qmllint disable unqualified
                        provider: MeetingDetectedBannerViewState.Provider.zoom
                        onCloseRequested: root.closes += 1 // qmllint disable unqualified
                    }
                }
            }
        }
    }

    TestCase {
        name: "LiveReminderBanner"
        when: windowShown

        function card(i) { return cards.itemAt(i).children[0] }

        function test_leadingControlAndLabels() {
            compare(cards.count, 5)
            for (let i = 0; i < 4; ++i) {
                verify(findChild(card(i), "reminderDismiss").visible, "dismiss in style " + i)
                verify(!findChild(card(i), "reminderProviderIcon").visible)
            }
            verify(!findChild(card(4), "reminderDismiss").visible)
            verify(findChild(card(4), "reminderProviderIcon").visible)
            compare(findChild(card(0), "reminderJoinLabel").text, "Join & take notes")
            compare(findChild(card(1), "reminderJoinLabel").text, "Join meeting")
            compare(findChild(card(3), "reminderJoinLabel").text, "Join")
            compare(findChild(card(2), "reminderTitle").text, "Product Standup")
            compare(card(0).width, 400)
            compare(card(0).height, 64)
        }

        function test_screenshots() {
            Theme.appearanceOverride = Theme.Off
            waitForRendering(column)
            grabImage(root).save(TestPaths.screenshotDir + "/reference-reminder-light.png")
            Theme.appearanceOverride = Theme.On
            waitForRendering(column)
            grabImage(root).save(TestPaths.screenshotDir + "/reference-reminder-dark.png")
            Theme.appearanceOverride = Theme.FollowDesktop
        }

        // Last: it closes cards.
        function test_zz_actionsClose() {
            const before = root.closes
            mouseClick(findChild(card(1), "reminderDismiss"))
            compare(root.closes, before + 1)
            const join = findChild(card(2), "reminderJoin")
            mouseClick(join)
            compare(findChild(card(2), "reminderJoinLabel").text, "Starting…")
            verify(!join.enabled)
            tryCompare(root, "closes", before + 2, 10000)
        }
    }
}
