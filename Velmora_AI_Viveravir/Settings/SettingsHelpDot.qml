import QtQuick
import Velmora.Design
import Velmora.Settings

// The question-mark beside a setting; resting on it shows the help text.
Item {
    id: dot
    property string text: ""
    implicitWidth: 13
    implicitHeight: 13
    Accessible.name: qsTr("Help")
    Accessible.description: dot.text

    Icon {
        anchors.centerIn: parent
        name: "questionmark.circle"
        size: 11
        color: Theme.textMuted
    }
    HoverTip {
        text: dot.text
        maxWidth: 240
    }
}
