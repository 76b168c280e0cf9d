import QtQuick
import QtTest
import VelmoraTestPaths
import Velmora.Calendar
import Velmora.Design

// The calendar mark on its own and inside the badge's white tile, at every
// size the galleries use.
Item {
    id: root
    width: 640
    height: 160

    Rectangle {
        id: sheet
        anchors.fill: parent
        color: "#E9EDF3"
        Row {
            id: badges
            x: 12
            y: 12
            spacing: 12
            Repeater {
                model: [22, 28, 30, 38, 40, 48, 52, 56, 58]
                GoogleCalendarBadge {
                    required property int modelData
                    size: modelData
                }
            }
        }
        GoogleCalendarIcon { id: wide; x: 12; y: 90; width: 60; height: 40 }
        GoogleMeetIcon { id: meet; x: 100; y: 90; width: 100; height: 41 }
    }

    TestCase {
        name: "GoogleCalendarBadge"
        when: windowShown

        function test_theMarkInsetInItsTile() {
            for (let i = 0; i < badges.children.length; ++i) {
                const badge = badges.children[i]
                if (badge.size === undefined)
                    continue
                const icon = findChild(badge, "badgeIcon")
                compare(badge.width, badge.size)
                fuzzyCompare(icon.x, 0.18 * badge.size, 1e-9)
                fuzzyCompare(icon.y, 0.18 * badge.size, 1e-9)
                fuzzyCompare(icon.width, 0.64 * badge.size, 1e-9)
                fuzzyCompare(icon.height, 0.64 * badge.size, 1e-9)
            }
            // Square and centred in a frame of another shape.
            const mark = findChild(wide, "calendarMark")
            compare(mark.width, 40)
            compare(mark.height, 40)
            compare(mark.x, 10)
            compare(wide.Accessible.name, "Google Calendar")
            waitForRendering(sheet)
            grabImage(sheet).save(TestPaths.screenshotDir + "/calendar-badges.png")
        }

        // Both marks are the outlines of their vector files, in the files'
        // colours, fitted into the frame at the files' proportions.
        function test_marksAreDrawnFromTheirFiles() {
            waitForRendering(sheet)
            const image = grabImage(sheet)
            // The calendar's header band, its page and its one red day (the
            // file's 20 × 20 drawn at 40 × 40 from x 22).
            verify(Qt.colorEqual(image.pixel(42, 99), "#4285F4"), String(image.pixel(42, 99)))
            verify(Qt.colorEqual(image.pixel(42, 105), "#FFFFFF"), String(image.pixel(42, 105)))
            verify(Qt.colorEqual(image.pixel(42, 117), "#EA4335"), String(image.pixel(42, 117)))
            const mark = findChild(meet, "meetOutlines")
            compare(mark.width, 50)
            compare(mark.height, 41)
            compare(mark.x, 25)
            verify(mark.known)
            compare(meet.Accessible.name, "Google Meet")
            // The lens at the file's (45, 20) and the body at (20, 20).
            verify(Qt.colorEqual(image.pixel(170, 110), "#FFBA00"), String(image.pixel(170, 110)))
            verify(Qt.colorEqual(image.pixel(145, 110), "#00AC47"), String(image.pixel(145, 110)))
        }
    }
}
