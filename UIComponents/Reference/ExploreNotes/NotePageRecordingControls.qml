import QtQuick
import Velmora.Reference.Kit

// Pause (or Resume) and Stop, as drawn controls.
Row {
    id: controls
    property bool paused: false
    spacing: 8
    NotePagePill {
        objectName: "pauseControl"
        text: controls.paused ? "Resume" : "Pause"
        weight: Font.Medium
        padH: 14
    }
    NotePagePill {
        objectName: "stopControl"
        text: "Stop"
        weight: Font.Medium
        padH: 14
        textColor: FolderTileStyle.color("E5484D")
        fill: Qt.rgba(0xE5 / 255, 0x48 / 255, 0x4D / 255, 0.12)
    }
}
