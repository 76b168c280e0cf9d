import QtQuick

// The disc with a check (done) or an exclamation mark (error).
Rectangle {
    id: badge
    property bool error: false
    property color accent
    property color errorRed
    property color glyph
    width: 16
    height: width
    radius: width / 2
    color: error ? errorRed : accent
    Text {
        anchors.centerIn: parent
        text: badge.error ? "!" : "\u2713"
        color: badge.glyph
        font.pixelSize: Math.round(badge.width * 0.7)
        font.bold: true
        textFormat: Text.PlainText
    }
}
