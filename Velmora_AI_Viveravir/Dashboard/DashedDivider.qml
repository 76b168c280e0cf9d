import QtQuick
import Velmora.Design

// The dashed rule between two days of the upcoming-events card: 80 dashes
// of 4 with 4 between, centred on the line, so a wider line stays blank
// beyond the pattern and a narrower one cuts it equally at both ends.
Item {
    id: divider
    objectName: "dashedDivider"
    readonly property int dashes: 80
    readonly property real patternWidth: dashes * 4 + (dashes - 1) * 4
    implicitHeight: 1
    height: 1
    clip: true
    opacity: 0.7

    Row {
        objectName: "dashPattern"
        x: Math.round((divider.width - divider.patternWidth) / 2)
        spacing: 4
        Repeater {
            model: divider.dashes
            Rectangle { width: 4; height: 1; color: Theme.dashedBorder }
        }
    }
}
