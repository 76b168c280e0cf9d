import QtQuick
import QtQuick.Window

// The one main window. The shell fills it with the root screens.
Window {
    id: mainWindow
    objectName: "mainWindow"
    width: 1280
    height: 800
    minimumWidth: 960
    minimumHeight: 600
    visible: true
    title: "Velmora AI Viveravir"
}
