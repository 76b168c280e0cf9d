import QtQuick

// Its content cut to its bounds. The rounded rectangle drawn inside it keeps
// the corners; nothing placed here reaches them.
Item {
    id: root
    property real radius
    default property alias content: holder.data

    clip: true

    Item {
        id: holder
        anchors.fill: parent
    }
}
