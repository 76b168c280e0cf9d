import QtQuick
import Velmora.Design
import Velmora.Settings

Rectangle {
    width: parent ? parent.width : 0
    height: 1
    color: Theme.cardBorder
}
