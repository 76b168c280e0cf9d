import QtQuick

// Glass where the desktop offers it; this desktop offers none, so the
// content is drawn as it is and the shape goes unused.
Item {
    id: glass
    default property alias content: holder.data
    // The shape the glass would fill.
    property Item shape: null
    Item {
        id: holder
        anchors.fill: parent
    }
}
