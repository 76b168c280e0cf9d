import QtQuick
import QtQuick.Layouts
import Velmora.Design

// A hairline on a white mock card: across the row, or 16 high between two
// items of a footer.
Rectangle {
    property bool vertical: false
    Layout.fillWidth: !vertical
    implicitWidth: vertical ? 1 : 0
    implicitHeight: vertical ? 16 : 1
    color: Theme.token("cardBorder", false)
}
