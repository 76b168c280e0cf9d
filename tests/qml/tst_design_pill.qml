import QtQuick
import QtTest
import VelmoraTestPaths
import Velmora.Design

// Pill buttons: every variant at both sizes, in light and dark, with their
// hover, press and disabled looks.
Item {
    id: root
    width: 560
    height: 420

    Rectangle {
        id: sheet
        property bool dark: false
        width: 560
        height: 420
        color: Theme.token("appBackground", dark)

        Column {
            x: 16
            y: 16
            spacing: 12
            Repeater {
                model: [PillButton.Medium, PillButton.Large]
                Row {
                    id: sizeRow
                    required property int modelData
                    spacing: 10
                    Repeater {
                        model: [PillButton.Primary, PillButton.Secondary, PillButton.Destructive, PillButton.Tinted]
                        PillButton {
                            required property int modelData
                            variant: modelData
                            size: sizeRow.modelData // qmllint disable unqualified
                            dark: sheet.dark // qmllint disable unqualified
                            animated: false
                            text: ["Continue", "Not now", "Delete", "Connect"][modelData]
                        }
                    }
                }
            }
            Row {
                spacing: 10
                PillButton { id: hovered; text: "Hovered"; dark: sheet.dark; animated: false }
                PillButton { id: pressed; text: "Pressed"; dark: sheet.dark; animated: false; down: true }
                PillButton { id: disabled; text: "Disabled"; dark: sheet.dark; animated: false; enabled: false }
                PillButton { id: badged; text: "Badge"; dark: sheet.dark; animated: false; variant: PillButton.Tinted; iconBadge: "sparkles" }
            }
            Row {
                spacing: 10
                PillButton { id: brand; text: "Brand"; accent: "velmora"; dark: sheet.dark; animated: false }
                PillButton { id: secondary; text: "Secondary"; variant: PillButton.Secondary; dark: sheet.dark; animated: false }
                PillButton { id: destructiveHover; text: "Delete"; variant: PillButton.Destructive; dark: sheet.dark; animated: false }
                PillButton { id: largeBadge; text: "Large"; size: PillButton.Large; iconBadge: "checkmark"; dark: sheet.dark; animated: false }
            }
        }
    }

    TestCase {
        name: "PillButton"
        when: windowShown

        // The fill at a point inside the capsule, clear of the label.
        // (grabImage crops by the item's parent-relative position, so the
        // whole sheet is grabbed and the point mapped into it.)
        function pixelIn(item, x, y) {
            var p = item.mapToItem(sheet, x, y)
            return grabImage(sheet).pixel(Math.round(p.x), Math.round(p.y))
        }
        function fillAt(item) { return pixelIn(item, 5, Math.round(item.height / 2)) }
        function near(a, b, what) {
            verify(Math.abs(a.r - b.r) < 0.02 && Math.abs(a.g - b.g) < 0.02 && Math.abs(a.b - b.b) < 0.02,
                   what + ": " + a + " vs " + b)
        }
        function blend(fg, bg, alpha) {
            return Qt.rgba(fg.r * alpha + bg.r * (1 - alpha), fg.g * alpha + bg.g * (1 - alpha),
                           fg.b * alpha + bg.b * (1 - alpha), 1)
        }

        function test_1_layoutFollowsThePaddings() {
            compare(hovered.leftPadding, 14)
            compare(hovered.rightPadding, 14)
            compare(hovered.topPadding, 7)
            compare(badged.leftPadding, 11)
            compare(badged.rightPadding, 14)
            compare(largeBadge.leftPadding, 16)
            compare(largeBadge.rightPadding, 24)
            compare(largeBadge.topPadding, 16)
            compare(secondary.background.borderWidth, 1) // qmllint disable type
            compare(pressed.scale, 0.98)
            compare(disabled.opacity, 0.4)
        }

        function test_2_coloursInBothAppearances() {
            var looks = [false, true]
            for (var i = 0; i < looks.length; ++i) {
                sheet.dark = looks[i]
                var bg = Theme.token("appBackground", sheet.dark)
                waitForRendering(sheet)
                grabImage(sheet).save(TestPaths.screenshotDir + "/design-pill-buttons-" + (sheet.dark ? "dark" : "light") + ".png")
                // Primary with no accent set: the dark look.
                near(fillAt(hovered), Theme.token("textPrimary", sheet.dark), "primary fill")
                near(fillAt(brand), Theme.token("velmoraBlue", sheet.dark), "brand primary fill")
                near(fillAt(pressed), blend(Theme.token("textPrimary", sheet.dark), bg, 0.85), "pressed fill")
                near(fillAt(secondary), Theme.token("controlSurface", sheet.dark), "secondary fill")
                near(fillAt(disabled), blend(Theme.token("textPrimary", sheet.dark), bg, 0.4), "disabled fill")
                // The secondary border sits inside the edge, in the dashed-border colour.
                near(pixelIn(secondary, Math.round(secondary.width / 2), 0), Theme.token("dashedBorder", sheet.dark), "border")
                compare(secondary.height, hovered.height)
            }
            sheet.dark = false
        }

        function test_3_hoverRecoloursOnlyEnabledButtons() {
            mouseMove(destructiveHover, destructiveHover.width / 2, destructiveHover.height / 2)
            tryCompare(destructiveHover, "hovered", true)
            waitForRendering(sheet)
            near(fillAt(destructiveHover), blend(Qt.rgba(0xEF / 255, 0x44 / 255, 0x44 / 255, 1), Theme.token("appBackground", false), 0.08), "destructive hover")
            grabImage(sheet).save(TestPaths.screenshotDir + "/design-pill-buttons-hover.png")
            mouseMove(disabled, disabled.width / 2, disabled.height / 2)
            verify(!disabled.hoveredLook)
        }

        function test_4_accentChangesOnlyPrimaryButtons() {
            var before = secondary.fillColor
            Theme.buttonAccent = "velmora"
            compare(hovered.fillColor, Theme.token("velmoraBlue", false))
            compare(secondary.fillColor, before)
            Theme.buttonAccent = "dark"
        }
    }
}
