import QtQuick
import Velmora.Design
import Velmora.Settings

// A feature's icon: the drawn four-pointed star for the exact name
// "sparkle", the icon set's symbol for any other name.
Item {
    id: glyph
    property string name
    property bool sparkle: name === "sparkle"
    property real size: 17
    property color color: Theme.brandAccent
    width: size
    height: size
    Accessible.ignored: true
    SparkleStar {
        objectName: "whatsNewSparkle"
        visible: glyph.sparkle
        anchors.fill: parent
        strokeColor: glyph.color
    }
    Icon {
        visible: !glyph.sparkle
        anchors.centerIn: parent
        name: glyph.name
        size: glyph.size
        color: glyph.color
    }
}
