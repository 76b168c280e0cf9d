import QtQuick
import QtTest
import VelmoraTestPaths
import VelmoraReferenceTest
import Velmora.Design
import Velmora.MeetingDetection
import Velmora.QuickAccess
import Velmora.Reference.States

// The reference build's floating windows as their windows show them, over
// the mock environment: the quick-access card the hot key opens, and the
// meeting-detected banner a mock detection brings, light and dark.
Item {
    id: root
    width: 620
    height: 420

    readonly property ReferenceFloatingWindows windows: ReferenceTest.environment.floatingWindows

    Loader {
        id: cardHost
        width: 612
        height: 236
        active: root.windows.quickAccessCard !== null
        sourceComponent: QuickAccessView { model: root.windows.quickAccessCard } // qmllint disable unqualified
    }

    Rectangle {
        id: bannerSheet
        y: 250
        width: 520
        height: 144
        color: Theme.appBackground
        MeetingDetectedBanner {
            id: banner
            anchors.fill: parent
            model: root.windows.bannerView
        }
    }

    TestCase {
        name: "ReferenceFloating"
        when: windowShown

        function shoot(item, name) {
            for (const look of [["light", Theme.Off], ["dark", Theme.On]]) {
                Theme.appearanceOverride = look[1]
                waitForRendering(item)
                grabImage(item).save(TestPaths.screenshotDir + "/reference-floating-" + name + "-" + look[0] + ".png")
            }
            Theme.appearanceOverride = Theme.FollowDesktop
        }

        function test_1_quickNoteReachesTheNotesStore() {
            if (!root.windows.quickAccessVisible)
                root.windows.toggleQuickAccess()
            tryVerify(function() { return cardHost.item !== null })
            const card = cardHost.item
            card.presented() // qmllint disable type
            const editor = findChild(card, "quickAccessEditor")
            verify(editor.activeFocus)
            compare(findChild(card, "quickAccessPlaceholder").visible, true)
            const before = ReferenceTest.environment.notesStore.count
            keyClick(Qt.Key_H)
            keyClick(Qt.Key_I)
            compare(root.windows.quickAccessCard.characterCountText, "2 characters")
            compare(findChild(card, "quickAccessAction").title, "Record")
            shoot(card, "quick-access")
            keyClick(Qt.Key_Return)
            compare(ReferenceTest.environment.notesStore.count, before + 1)
            compare(root.windows.quickAccessVisible, false)
            compare(editor.text, "")
        }

        function test_2_bannerCardAndNewNote() {
            ReferenceTest.environment.root.appear()
            ReferenceTest.environment.meetingDetection.detect("zoom", "Weekly sync")
            // The banner follows the detection a turn later.
            tryCompare(root.windows.bannerView, "subtitle", "Zoom \u00B7 Weekly sync")
            const card = findChild(banner, "bannerCard")
            compare(card.width, 440)
            compare(card.height, 64)
            compare(card.x, 40)
            compare(banner.width, 520)
            compare(root.windows.bannerView.title, "Meeting detected")
            shoot(bannerSheet, "banner")

            root.windows.bannerView.takeNote()
            compare(root.windows.bannerView.takeNoteText, "Starting\u2026")
            // The mock recording starts; the banner goes and the detection with it.
            tryVerify(function() { return ReferenceTest.environment.meetingDetection.detected === false }, 10000)
            compare(root.windows.bannerView.isStarting, false)
            ReferenceTest.environment.recording.dismissSession()
            // The environment is shared with the other test files.
            ReferenceTest.environment.root.disappear()
        }
    }
}
