import QtQuick
import QtTest
import Velmora.Design
import Velmora.Reference.Kit

// The kit's atoms over the kit's table: pill fills and labels by variant,
// accent and state; the text spinner's column and label; the call-to-action
// button's sizes; the in-window alert keeping its taps to itself.
Item {
    id: root
    width: 640
    height: 240

    KitPillButton { id: pill; x: 20; y: 20; text: "Pill"; animated: false }
    KitDotSpinner { id: spinner; x: 20; y: 100; size: 20; color: "black"; reduceMotion: true }
    VelmoraCTAButton { id: cta; x: 300; y: 20; text: "Get started"; systemImage: ""; animated: false }

    // The alert over a surface that counts the taps reaching it.
    Component {
        id: alertOverTaps
        Item {
            id: stage
            property int taps: 0
            property string answer: ""
            readonly property alias alert: alert
            anchors.fill: parent
            Rectangle { anchors.fill: parent; color: "white"; TapHandler { onTapped: stage.taps++ } }
            ReferenceAlert {
                id: alert
                title: "Delete this folder?"
                message: "The notes stay."
                onCancelled: { stage.answer = "cancelled"; alert.close() }
                onConfirmed: { stage.answer = "confirmed"; alert.close() }
            }
        }
    }

    function hex(c) { return c.toString().toLowerCase() }
    function rgba(hexColor, alpha) { const c = Qt.color(hexColor); return Qt.rgba(c.r, c.g, c.b, alpha) }
    function near(a, b, what) {
        verifyColor(a, b, what)
    }
    function verifyColor(a, b, what) {
        b = Qt.color(b)
        if (Math.abs(a.r - b.r) > 0.01 || Math.abs(a.g - b.g) > 0.01 || Math.abs(a.b - b.b) > 0.01 || Math.abs(a.a - b.a) > 0.01)
            throw new Error(what + ": " + a + " is not " + b)
    }

    TestCase {
        name: "KitAtoms"
        when: windowShown

        function init() {
            pill.enabled = true
            pill.iconBadge = ""
            pill.size = PillButton.Medium
            mouseMove(root, root.width - 2, root.height - 2)
        }
        function cleanup() {
            Theme.appearanceOverride = Theme.FollowDesktop
            Theme.buttonAccent = "dark"
        }

        // Each answer is the alert's alone: nothing beneath hears the tap.
        function test_alertTakesItsTaps_data() {
            return [
                { tag: "Cancel", button: "dialogButtonCancel", answer: "cancelled" },
                { tag: "Delete", button: "dialogButtonDelete", answer: "confirmed" },
                { tag: "backdrop", button: "", answer: "cancelled" },
            ]
        }
        function test_alertTakesItsTaps(data) {
            const stage = createTemporaryObject(alertOverTaps, root)
            stage.alert.open()
            tryVerify(function() { return stage.alert.opened }, 10000, "the alert")
            if (data.button !== "")
                mouseClick(findChild(stage.alert.contentItem, data.button))
            else
                mouseClick(root, 4, 4)
            compare(stage.answer, data.answer)
            tryVerify(function() { return !stage.alert.visible }, 10000, "the alert closes")
            compare(stage.taps, 0)
        }

        function test_tokensAreTheKits() {
            Theme.appearanceOverride = Theme.Off
            compare(root.hex(Theme.textPrimary), "#111928")
            compare(root.hex(Theme.border), "#e5e7eb")
            compare(Theme.hoverAnimation.duration, 150)
            compare(Theme.pressAnimation.duration, 110)
            Theme.appearanceOverride = Theme.On
            compare(root.hex(Theme.textPrimary), "#f2f2f7")
            compare(root.hex(Theme.brandAccent), "#60a5fa")
        }

        // state: rest, hover or press; colours as the kit's table gives them.
        function test_pillColours_data() {
            const light = { textPrimary: "#111928", appBackground: "#ffffff", textBody: "#1f2a37", chip: "#f3f4f6",
                            control: "#ffffff", blue: "#1a56db", blueHover: "#1648b8", tint: "#e6f1fb" }
            const dark = { textPrimary: "#f2f2f7", appBackground: "#1c1c1e", textBody: "#e5e5e7", chip: "#2c2c2e",
                           control: "#2a2a2c", blue: "#1a56db", blueHover: "#1648b8", tint: "#1b2b45" }
            const rows = []
            for (const [mode, t] of [["light", light], ["dark", dark]]) {
                const isDark = mode === "dark"
                rows.push(
                    { tag: mode + " primary dark rest", dark: isDark, variant: PillButton.Primary, accent: "dark", state: "rest", fill: t.textPrimary, label: t.appBackground },
                    { tag: mode + " primary dark hover", dark: isDark, variant: PillButton.Primary, accent: "dark", state: "hover", fill: rgba(t.textPrimary, 0.92), label: t.appBackground },
                    { tag: mode + " primary dark press", dark: isDark, variant: PillButton.Primary, accent: "dark", state: "press", fill: rgba(t.textPrimary, 0.85), label: t.appBackground },
                    { tag: mode + " primary velmora rest", dark: isDark, variant: PillButton.Primary, accent: "velmora", state: "rest", fill: t.blue, label: "#ffffff" },
                    { tag: mode + " primary velmora hover", dark: isDark, variant: PillButton.Primary, accent: "velmora", state: "hover", fill: rgba(t.blueHover, 0.95), label: "#ffffff" },
                    { tag: mode + " primary velmora press", dark: isDark, variant: PillButton.Primary, accent: "velmora", state: "press", fill: t.blueHover, label: "#ffffff" },
                    { tag: mode + " secondary rest", dark: isDark, variant: PillButton.Secondary, accent: "velmora", state: "rest", fill: t.control, label: t.textBody },
                    { tag: mode + " secondary hover", dark: isDark, variant: PillButton.Secondary, accent: "dark", state: "hover", fill: rgba(t.chip, 0.7), label: t.textBody },
                    { tag: mode + " secondary press", dark: isDark, variant: PillButton.Secondary, accent: "dark", state: "press", fill: t.chip, label: rgba(t.textBody, 0.7) },
                    { tag: mode + " destructive rest", dark: isDark, variant: PillButton.Destructive, accent: "dark", state: "rest", fill: "transparent", label: "#ef4444" },
                    { tag: mode + " destructive hover", dark: isDark, variant: PillButton.Destructive, accent: "dark", state: "hover", fill: rgba("#ef4444", 0.08), label: "#ef4444" },
                    { tag: mode + " destructive press", dark: isDark, variant: PillButton.Destructive, accent: "dark", state: "press", fill: rgba("#ef4444", 0.08), label: "#dc2626" },
                    { tag: mode + " tinted rest", dark: isDark, variant: PillButton.Tinted, accent: "dark", state: "rest", fill: t.tint, label: t.blue },
                    { tag: mode + " tinted hover", dark: isDark, variant: PillButton.Tinted, accent: "dark", state: "hover", fill: isDark ? "#1b2e48" : "#d9ebfa", label: t.blue },
                    { tag: mode + " tinted press", dark: isDark, variant: PillButton.Tinted, accent: "dark", state: "press", fill: isDark ? "#1e3050" : "#c8dcf5", label: rgba(t.blue, 0.75) })
            }
            return rows
        }
        function test_pillColours(data) {
            Theme.appearanceOverride = data.dark ? Theme.On : Theme.Off
            Theme.buttonAccent = data.accent
            pill.variant = data.variant
            if (data.state !== "rest")
                mouseMove(pill, pill.width / 2, pill.height / 2)
            if (data.state === "press")
                mousePress(pill, pill.width / 2, pill.height / 2)
            tryCompare(pill, "hovered", data.state !== "rest")
            verifyColor(pill.fillColor, data.fill, "fill")
            verifyColor(pill.textColor, data.label, "label")
            if (data.state === "press")
                mouseRelease(pill, pill.width / 2, pill.height / 2)
        }

        function test_pillDisabledAndBadge() {
            pill.variant = PillButton.Primary
            pill.enabled = false
            mouseMove(pill, pill.width / 2, pill.height / 2)
            compare(pill.opacity, 0.4)
            root.verifyColor(pill.fillColor, Theme.textPrimary, "a disabled pill keeps its resting fill")
            pill.enabled = true
            pill.iconBadge = "plus"
            compare(pill.leftPadding, 11)
            compare(pill.badgeSymbolSize, 11)
            pill.size = PillButton.Large
            compare(pill.leftPadding, 16)
            compare(pill.badgeSymbolSize, 15)
        }

        function test_spinnerColumnAndLabel() {
            // Braille: one cell; the still frame is the middle one.
            compare(spinner.text, "\u2834")
            compare(spinner.frameColumnWidth, 20 * 0.62)
            spinner.style = DotSpinnerTicker.Bar
            compare(spinner.text, "\u25B0\u25B0\u25B0")
            compare(spinner.frameColumnWidth, 20 * 3 * 0.62)
            spinner.label = "Thinking"
            const label = findChild(spinner, "spinnerLabel")
            verify(label.visible)
            compare(label.x, findChild(spinner, "spinnerFrame").width + 8)
            compare(spinner.Accessible.name, "Thinking")
            spinner.label = ""
            compare(spinner.Accessible.name, "Loading")
            spinner.style = DotSpinnerTicker.Braille
        }

        function test_callToActionSizes() {
            compare(cta.height, 44)
            compare(cta.cornerRadius, 22)
            cta.size = VelmoraCTAStyle.Compact
            // At least 30; this font's line may make it a point taller.
            verify(cta.height >= 30 && cta.height <= 32, "compact height " + cta.height)
            compare(cta.cornerRadius, 15)
            // A taller label makes a taller button; the corners keep their radius.
            cta.font.pixelSize = 40
            tryVerify(function() { return cta.height > 40 }, 10000, "a taller label grows the button")
            compare(cta.cornerRadius, 15)
            cta.font.pixelSize = VelmoraCTAStyle.fontSize(cta.size)
            cta.size = VelmoraCTAStyle.Regular
            cta.enabled = false
            compare(cta.opacity, 0.4)
            mouseMove(cta, cta.width / 2, cta.height / 2)
            compare(cta.scale, 1)
            cta.enabled = true
            tryCompare(cta, "scale", 1.03)
        }
    }
}
