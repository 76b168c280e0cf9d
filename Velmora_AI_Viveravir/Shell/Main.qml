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

    AppRoot {
        anchors.fill: parent
    }
}
