import QtQuick
import Velmora.Design

// The placeholder of an empty tab, at the top-left of its space.
Text {
    objectName: "emptyTabView"
    textFormat: Text.PlainText
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    font.pixelSize: 14
    color: Theme.textPlaceholder
}
