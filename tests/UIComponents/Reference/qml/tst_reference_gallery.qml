import QtQuick
import QtTest
import VelmoraTestPaths
import VelmoraReferenceTest
import Velmora.Design
import Velmora.Reference.MainWindow

// The design kit page with every atom, pictured light and dark; its swatches
// follow the appearance.
Item {
    id: root
    width: 1280
    height: 800

    // The runner's environment, over a preferences file of its own.
    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: DesignKitPage { environment: ReferenceTest.environment }
    }

    TestCase {
        name: "ReferenceGallery"
        when: windowShown

        function test_everyAtomInLightAndDark() {
            verify(loader.item)
            const view = loader.item
            for (const name of ["wordmark", "tokenSwatches", "pills", "ctaRegular", "ctaCompact", "spinners",
                                "avatars", "marks", "toastSpecimen", "transcriptSpecimen"])
                verify(findChild(view, name), name)
            Theme.appearanceOverride = Theme.Off
            waitForRendering(view)
            compare(view.color.toString().toLowerCase(), "#ffffff")
            grabImage(root).save(TestPaths.screenshotDir + "/reference-gallery-light.png")
            Theme.appearanceOverride = Theme.On
            waitForRendering(view)
            compare(view.color.toString().toLowerCase(), "#1c1c1e")
            grabImage(root).save(TestPaths.screenshotDir + "/reference-gallery-dark.png")
            Theme.appearanceOverride = Theme.FollowDesktop
        }

        // The application's shared views load over the reference stores.
        function test_sharedViews() {
            const view = loader.item
            view.showSharedViews = true
            tryVerify(function() { return findChild(view, "sharedViews") !== null }, 10000, "the shared views")
            const flow = findChild(view, "sharedViews")
            verify(flow.children.length >= 12)
            waitForRendering(view)
            grabImage(root).save(TestPaths.screenshotDir + "/reference-shared-views.png")
            view.showSharedViews = false
        }
    }
}
