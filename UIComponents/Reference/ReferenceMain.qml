import QtQuick
import QtQuick.Window

// The reference build's window; its gallery fills it.
Window {
    objectName: "referenceWindow"
    width: 1280
    height: 800
    visible: true
    title: "Velmora AI Viveravir — Reference"
}
