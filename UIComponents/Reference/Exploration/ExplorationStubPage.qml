import QtQuick
import Velmora.Design

// The place of a gallery page that is not built yet.
Text {
    width: parent ? parent.width : implicitWidth
    textFormat: Text.PlainText
    text: qsTr("This gallery is still to come.")
    wrapMode: Text.Wrap
    font.pixelSize: 12
    color: Theme.textMuted
}
