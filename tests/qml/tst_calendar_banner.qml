import QtQuick
import QtTest
import VelmoraTestPaths
import Velmora.Calendar
import Velmora.Design

// The connect-calendar banner and the offline badges, in light and dark.
Item {
    id: root
    width: 640
    height: 220

    Rectangle {
        id: sheet
        property bool dark: false
        width: 640
        height: 220
        color: Theme.token("appBackground", dark)

        ConnectCalendarBannerModel { id: bannerModel }

        Column {
            width: parent.width
            spacing: 16
            ConnectCalendarBanner {
                id: banner
                width: sheet.width
                onConnectRequested: bannerModel.connectCalendar()
                onHideRequested: bannerModel.hide()
                dark: sheet.dark
                animated: false
            }
            ConnectCalendarBanner {
                id: narrow
                width: 380
                dark: sheet.dark
                animated: false
            }
            Row {
                x: 20
                spacing: 12
                OfflineBadge { id: offline; dark: sheet.dark; mode: OfflineBadgeContent.Mode.offline }
                OfflineBadge { id: reauth; dark: sheet.dark; mode: OfflineBadgeContent.Mode.needsReauth }
            }
        }
    }

    SignalSpy { id: reconnects; target: reauth; signalName: "reconnect" }
    SignalSpy { id: connects; target: banner; signalName: "connectRequested" }
    SignalSpy { id: hides; target: banner; signalName: "hideRequested" }
    SignalSpy { id: offlineReconnects; target: offline; signalName: "reconnect" }

    TestCase {
        name: "ConnectCalendarBanner"
        when: windowShown

        function pixelIn(item, x, y) {
            var p = item.mapToItem(sheet, x, y)
            return grabImage(sheet).pixel(Math.round(p.x), Math.round(p.y))
        }
        function near(a, b, what) {
            verify(Math.abs(a.r - b.r) < 0.02 && Math.abs(a.g - b.g) < 0.02 && Math.abs(a.b - b.b) < 0.02,
                   what + ": " + a + " vs " + b)
        }
        function child(item, name) {
            for (var i = 0; i < item.children.length; ++i) {
                var c = item.children[i]
                if (c.objectName === name)
                    return c
                var found = child(c, name)
                if (found)
                    return found
            }
            return null
        }

        function test_1_layout() {
            var title = child(banner, "bannerTitle")
            var subtitle = child(banner, "bannerSubtitle")
            var connect = child(banner, "bannerConnect")
            var dismiss = child(banner, "bannerDismiss")
            compare(title.text, "Connect Google Calendar")
            compare(subtitle.text, "See your upcoming meetings and start a note in one tap.")
            compare(connect.text, "Connect")
            compare(title.font.pixelSize, 13)
            compare(subtitle.font.pixelSize, 11)
            // 20 at the sides, 9 above and below the row.
            var d = dismiss.mapToItem(banner, 0, 0)
            compare(dismiss.width, 24)
            compare(dismiss.height, 24)
            compare(d.x + 24, banner.width - 20)
            var c = connect.mapToItem(banner, 0, 0)
            compare(c.x + connect.width + 12, d.x)
            var t = child(banner, "bannerTexts").mapToItem(banner, 0, 0)
            compare(t.x, 20 + 30 + 12)
            verify(banner.height >= 30 + 18)
            // The narrow strip cuts the description to one line and keeps 12 before the button.
            var ns = child(narrow, "bannerSubtitle")
            verify(ns.truncated)
            compare(ns.lineCount, 1)
            var nt = child(narrow, "bannerTexts")
            var nc = child(narrow, "bannerConnect")
            verify(nt.mapToItem(narrow, nt.width, 0).x + 12 <= nc.mapToItem(narrow, 0, 0).x + 0.5)
        }

        function test_2_coloursInBothAppearances() {
            var looks = [false, true]
            for (var i = 0; i < looks.length; ++i) {
                sheet.dark = looks[i]
                waitForRendering(sheet)
                grabImage(sheet).save(TestPaths.screenshotDir + "/calendar-banner-" + (sheet.dark ? "dark" : "light") + ".png")
                near(pixelIn(banner, 10, 5), sheet.dark ? Qt.rgba(0x16/255, 0x21/255, 0x3A/255, 1)
                                                       : Qt.rgba(0xEB/255, 0xF5/255, 0xFF/255, 1), "strip")
                near(pixelIn(banner, 10, banner.height - 1), sheet.dark ? Qt.rgba(0x38/255, 0x38/255, 0x3A/255, 1)
                                                                       : Qt.rgba(0xE9/255, 0xEA/255, 0xEB/255, 1), "hairline")
                near(pixelIn(offline, 3, offline.height / 2), Theme.token("chipBackground", sheet.dark), "badge fill")
            }
            sheet.dark = false
        }

        function test_3_badges() {
            compare(offline.height, reauth.height)
            compare(child(offline, "offlineBadgeLabel").text, "Offline")
            compare(child(reauth, "offlineBadgeLabel").text, "Reconnect")
            compare(child(offline, "offlineBadgeLabel").font.pixelSize, 12)
            mouseClick(offline)
            compare(offlineReconnects.count, 0)
            mouseClick(reauth)
            compare(reconnects.count, 1)
        }

        function test_4_dismissHover() {
            var dismiss = child(banner, "bannerDismiss")
            mouseMove(dismiss, 12, 12)
            tryCompare(dismiss, "hovered", true)
            waitForRendering(sheet)
            near(pixelIn(dismiss, 3, 12), Qt.rgba(0xF3/255, 0xF4/255, 0xF6/255, 1), "hover circle")
            grabImage(sheet).save(TestPaths.screenshotDir + "/calendar-banner-hover.png")
            mouseMove(sheet, 5, 200)
            tryCompare(dismiss, "hovered", false)
        }

        function test_5_failureAndChoices() {
            var subtitle = child(banner, "bannerSubtitle")
            banner.error = "Google Calendar sign-in isn't set up in this copy of Velmora: it has no Google OAuth client ID (GoogleOAuthClientID)."
            compare(subtitle.text, banner.error)
            verify(subtitle.lineCount <= 2 && subtitle.lineCount > 1, "the reason wraps: " + subtitle.lineCount)
            near(subtitle.color, Theme.token("dangerText", sheet.dark), "failure colour")
            waitForRendering(sheet)
            grabImage(sheet).save(TestPaths.screenshotDir + "/calendar-banner-error.png")
            banner.error = ""
            compare(subtitle.text, "See your upcoming meetings and start a note in one tap.")
            compare(subtitle.lineCount, 1)
            mouseClick(child(banner, "bannerConnect"))
            compare(connects.count, 1)
            mouseClick(child(banner, "bannerDismiss"))
            compare(hides.count, 1)
        }
    }
}
