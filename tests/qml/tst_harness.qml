import QtQuick
import QtTest
import VelmoraTestPaths

// The QML runner itself: a view is rendered, checked by pixel and kept as a screenshot.
Item {
    width: 100
    height: 60

    Rectangle {
        id: swatch
        width: 50; height: 30
        color: "#0000ff"
    }

    TestCase {
        name: "Harness"
        when: windowShown

        function test_rendersAndSaves() {
            var image = grabImage(swatch)
            compare(image.width, 50)
            compare(image.blue(10, 10), 255)
            compare(image.red(10, 10), 0)
            image.save(TestPaths.screenshotDir + "/qml-harness-swatch.png")
        }

        // The window itself needs the application behind `App`; the shell's
        // real-start test makes it.
        function test_applicationModuleLoads() {
            var component = Qt.createComponent("qrc:/Velmora/Shell/Main.qml")
            compare(component.status, Component.Ready, component.errorString())
        }
    }
}
