import QtQuick
import QtQuick.Shapes
import QtTest
import VelmoraTestPaths
import Velmora.Design

// Logo marks, spinners, glass text, the welcome background and the
// animation host, drawn offscreen and kept as screenshots.
Item {
    id: root
    width: 600
    height: 420

    Rectangle {
        id: sheet
        property bool dark: false
        width: 600
        height: 200
        color: Theme.token("appBackground", dark)

        VelmoraSymbol { id: symbol; x: 10; y: 10; width: 44; height: 44 }
        VelmoraSymbol { id: tinted; x: 64; y: 10; width: 44; height: 44; tint: "#D92D20" }
        VelmoraWordmark { id: wordmark; x: 120; y: 10; width: 256; height: 66; dark: sheet.dark }
        InlineSpinner { id: inline; x: 400; y: 20; size: 14; lineWidth: 2; color: Theme.token("textPrimary", sheet.dark) }
        DotSpinner { id: dots; x: 430; y: 14; size: 20; color: Theme.token("textPrimary", sheet.dark) }
        LiquidGlassText { id: glass; x: 10; y: 90; text: "Velmora"; size: 64; weight: Font.Medium; tracking: 1 }
        Icon { id: icon; x: 400; y: 50; name: "sparkles"; size: 20; color: Theme.token("brandAccent", sheet.dark) }
    }

    WelcomeBackgroundShapes {
        id: welcome
        y: 200
        width: 300
        height: 196
        reduceMotion: true
    }
    // As the recording panel's orb has it: small, moving twice as far.
    WelcomeBackgroundShapes {
        id: orb
        x: 490
        y: 310
        width: 100
        height: 100
        blurMultiplier: 0.2
        speedMultiplier: 5
        motionMultiplier: 2
        palette: WelcomeBackgroundShapes.Brand
        reduceMotion: false
        motionDuration: 0
    }
    LottieLoader { id: star; x: 310; y: 210; width: 16; height: 16; resource: "ai-star-spinning"; loopMode: LottieLoader.PlayOnce }
    LottieLoader { id: wavy; x: 330; y: 210; width: 236; height: 133; resource: "wavy-dotted-line" }
    LottieLoader { id: search; x: 330; y: 290; width: 128; height: 128; resource: "empty-search"; isPlaying: false }
    LottieLoader { id: missing; x: 470; y: 290; width: 50; height: 50; resource: "no-such-animation" }

    Item { id: holder; width: 10; height: 10 }

    // Drawn shapes over a known ground, one of each kind.
    Rectangle {
        id: ground
        x: 0
        y: 0
        width: 300
        height: 200
        visible: false
        color: "#FFFFFF"
        ContinuousRectangle { id: roundRect; x: 10; y: 10; width: 100; height: 60; radius: 20; color: "#1030C0" }
        ContinuousRectangle {
            id: bordered
            x: 120; y: 10; width: 100; height: 60; radius: 12
            color: "#1030C0"; borderColor: "#C01010"; borderWidth: 6
        }
        ContinuousRectangle {
            id: shaded
            x: 10; y: 80; width: 100; height: 100; radius: 10
            gradient: LinearGradient {
                x1: 0; y1: 0; x2: 0; y2: 100
                GradientStop { id: topStop; position: 0; color: "#00FF00" }
                GradientStop { position: 1; color: "#0000FF" }
            }
        }
        // Two nested squares: a ring under the odd-even rule.
        SVGShape {
            id: frame
            x: 120; y: 80; width: 100; height: 100
            pathData: "M0 0H10V10H0Z M3 3H7V7H3Z"
            viewBox: Qt.size(10, 10)
            fillColor: "#C01010"
            fillRule: ShapePath.OddEvenFill
        }
    }


    // A shadow under something not shown yet.
    Item {
        id: lazyHost
        visible: false
        Rectangle { id: lazyCard; width: 40; height: 20 }
        ShadowLayer { id: lazyShadow; source: lazyCard }
    }

    TestCase {
        name: "DesignMarks"
        when: windowShown

        function pixelIn(item, x, y) {
            var p = item.mapToItem(root, x, y)
            return grabImage(root).pixel(Math.round(p.x), Math.round(p.y))
        }
        function near(a, b, what) {
            b = Qt.lighter(b, 1.0) // a colour from a name
            verify(Math.abs(a.r - b.r) < 0.03 && Math.abs(a.g - b.g) < 0.03 && Math.abs(a.b - b.b) < 0.03,
                   what + ": " + a + " vs " + b)
        }

        function test_1_marksKeepTheirProportionAndColours() {
            // 22 x 33 in 44 x 44: drawn 29.33 wide, centred, so the left 7 points are empty.
            waitForRendering(sheet)
            near(pixelIn(symbol, 3, 22), Theme.token("appBackground", false), "margin")
            near(pixelIn(symbol, 22, 10), "#095AE9", "upper half")
            near(pixelIn(tinted, 22, 10), "#D92D20", "tinted half")
            var looks = [false, true]
            for (var i = 0; i < looks.length; ++i) {
                sheet.dark = looks[i]
                waitForRendering(sheet)
                // The symbol part of the wordmark stays brand blue; the
                // stem of the "l" follows the appearance.
                near(pixelIn(wordmark, 22, 20), "#095AE9", "wordmark symbol")
                near(pixelIn(wordmark, 2 * 61.5, 2 * 15), sheet.dark ? "#F2F2F7" : "#0B192D", "letter")
                grabImage(sheet).save(TestPaths.screenshotDir + "/design-marks-" + (sheet.dark ? "dark" : "light") + ".png")
            }
            sheet.dark = false
        }

        function test_2_spinnersTakeTheirSizes() {
            compare(inline.width, 14)
            compare(inline.height, 14)
            verify(dots.width >= 12.4)
            Theme.reduceMotionOverride = Theme.On
            compare(dots.text, "\u2834")
            Theme.reduceMotionOverride = Theme.Off
            compare(dots.text, "\u280B")
            Theme.reduceMotionOverride = Theme.FollowDesktop
        }

        function test_3_glassTextLinesUpItsLayers() {
            verify(glass.width > 100)
            compare(glass.glowRadius, 12)
            glass.size = 96
            compare(glass.glowRadius, 14.4)
            glass.size = 64
            waitForRendering(sheet)
            // The body is drawn where the glyphs are: somewhere in the middle
            // row of the text a pixel is clearly blue.
            var image = grabImage(root)
            var blue = false
            var p = glass.mapToItem(root, 0, glass.height * 0.55)
            for (var x = 0; x < glass.width && !blue; ++x) {
                var c = image.pixel(Math.round(p.x + x), Math.round(p.y))
                blue = c.b > c.r + 0.25
            }
            verify(blue, "no blue glass body found")
        }

        function test_4_welcomeBackgroundIsStillAtPhaseZero() {
            compare(welcome.phase, 0)
            compare(welcome.offsetX(0), 0)
            compare(welcome.offsetY(1), 60)
            compare(welcome.blobScale(2), 1.05)
            compare(welcome.blobRotation(2), 0)
            // Covers a narrow area with the design canvas scaled by height.
            welcome.width = 100
            compare(welcome.coverScale, 196 / 982)
            welcome.width = 300
            waitForRendering(welcome)
            grabImage(root).save(TestPaths.screenshotDir + "/design-welcome-and-animations.png")
        }

        // A blob moved far from its place still fills the frame from edge to
        // edge: what lies beyond the design canvas moves in with it, rather
        // than a hard edge and an empty side.
        function test_4_movedBlobsStillCoverASmallFrame() {
            // 3.3 s at speed 5: the back blob is at its leftmost, 140 left.
            orb.time = 3.3
            fuzzyCompare(orb.offsetX(0), -140, 1e-6)
            waitForRendering(orb)
            // Over the window's white: any colour is a blob.
            const image = grabImage(orb)
            image.save(TestPaths.screenshotDir + "/design-orb-moved.png")
            for (let y = 5; y < 100; y += 15) {
                for (let x = 5; x < 100; x += 15) {
                    const c = image.pixel(x, y)
                    verify(c.r < 0.97 || c.g < 0.97 || c.b < 0.97, "covered at " + x + ", " + y + ": " + c)
                }
            }
        }

        function test_5_animationsLoadAndMissingOnesStayEmpty() {
            tryCompare(star, "loaded", true)
            tryCompare(wavy, "loaded", true)
            tryCompare(search, "loaded", true)
            verify(!missing.loaded)
            compare(String(missing.player.source), "")
            // Scaled to fit inside the frame, never stretched.
            verify(wavy.player.scale * wavy.player.implicitWidth <= wavy.width + 0.01)
            verify(wavy.player.scale * wavy.player.implicitHeight <= wavy.height + 0.01)
            // Speed scales the file's own frame rate.
            verify(wavy.nativeFrameRate > 0)
            wavy.speed = 2
            compare(wavy.player.frameRate, wavy.nativeFrameRate * 2)
            wavy.speed = 1
            grabImage(root).save(TestPaths.screenshotDir + "/design-welcome-and-animations.png")
        }

        // The shapes draw themselves, antialiased, and again when a colour,
        // a stop or the fill rule changes.
        function test_7_drawnShapesFillTheirOutlinesWithSmoothEdges() {
            ground.visible = true
            waitForRendering(ground)
            let image = grabImage(ground)
            const cases = [
                // [what, x, y, expected colour]
                ["rounded fill", 60, 40, "#1030C0"],
                ["rounded corner stays clear", 11, 11, "#FFFFFF"],
                ["border inside the edge", 123, 40, "#C01010"],
                ["fill inside the border", 170, 40, "#1030C0"],
                ["gradient top", 60, 81, "#00FF00"],
                ["gradient bottom", 60, 179, "#0000FF"],
                ["odd-even ring", 125, 130, "#C01010"],
                ["odd-even hole", 170, 130, "#FFFFFF"],
            ]
            for (const c of cases)
                near(image.pixel(c[1], c[2]), c[3], c[0])
            // Along the corner's curve some pixel is partly covered: a mix
            // of the fill and the ground, not one or the other.
            let mixed = 0
            for (let i = 0; i < 12; ++i) {
                const p = image.pixel(10 + i, 10 + i)
                if (p.r > 0.15 && p.r < 0.9)
                    ++mixed
            }
            verify(mixed > 0, "the corner's edge is not antialiased")

            roundRect.color = "#10A010"
            topStop.color = "#FF0000"
            frame.fillRule = ShapePath.WindingFill
            waitForRendering(ground)
            image = grabImage(ground)
            near(image.pixel(60, 40), "#10A010", "new colour")
            near(image.pixel(60, 81), "#FF0000", "new stop")
            near(image.pixel(170, 130), "#C01010", "winding fills the hole")
            image.save(TestPaths.screenshotDir + "/design-drawn-shapes.png")
            ground.visible = false
        }

        function test_6_effectTypesLoad() {
            var types = ["MaskLayer { source: holder; maskSource: holder }",
                         "ShadowLayer { source: holder }",
                         "BlurLayer { source: holder; radius: 4 }"]
            for (var i = 0; i < types.length; ++i) {
                var obj = Qt.createQmlObject("import QtQuick; import Velmora.Design; " + types[i], root)
                verify(obj !== null, types[i])
                obj.destroy()
            }
        }

        // A shadow that has not shown builds no effect chain (building the
        // blur compiles shaders); once shown it keeps its chain while hidden.
        function test_7_shadowBuildsItsEffectWhenFirstShown() {
            const chain = findChild(lazyShadow, "shadowEffectChain")
            verify(chain !== null)
            verify(!lazyShadow.everShown)
            compare(chain.item, null)
            lazyHost.visible = true
            compare(lazyShadow.everShown, lazyShadow.available)
            compare(chain.item !== null, lazyShadow.available)
            lazyHost.visible = false
            compare(chain.item !== null, lazyShadow.available, "kept while hidden again")
        }
    }
}
