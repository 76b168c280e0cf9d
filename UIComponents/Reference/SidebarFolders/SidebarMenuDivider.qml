import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design

// The rule between groups of a sidebar row's menu.
MenuSeparator {
    topPadding: 4
    bottomPadding: 4
    contentItem: Rectangle { implicitHeight: 1; color: Theme.border }
}
