import QtQuick
import QtQuick.Window
import Velmora.Shell
import Velmora.Design

// The one main window; its content is the root of the application.
Window {
    id: mainWindow
    objectName: "mainWindow"
    width: 1280
    height: 800
    minimumWidth: 960
    minimumHeight: 600
    visible: true
    title: qsTr("Velmora AI Viveravir")
    color: Theme.appBackground
    // Controls' tips in the design's dark tip, on every appearance.
    palette.toolTipBase: Theme.toolTipFill
    palette.toolTipText: Theme.toolTipText

    AppRoot {
        anchors.fill: parent
    }
}
