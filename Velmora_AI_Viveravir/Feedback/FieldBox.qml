import QtQuick
import Velmora.Design

// The rounded box behind a form field; an error's red border wins over focus.
Rectangle {
    property bool focused: false
    property bool error: false
    radius: 10
    color: Theme.controlSurface
    border.width: error ? 1.5 : 1
    border.color: error ? Theme.danger
                        : focused ? Qt.rgba(Theme.velmoraBlue.r, Theme.velmoraBlue.g, Theme.velmoraBlue.b, 0.5)
                                  : Theme.cardBorder
}
