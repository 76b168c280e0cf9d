import QtQuick
import Qt5Compat.GraphicalEffects

// A soft coloured glow around `source` (the source drawn on top of it).
// Nothing without shader effects (the software renderer).
Glow {
    readonly property bool available: GraphicsInfo.api !== GraphicsInfo.Software
    visible: available
    transparentBorder: true
    samples: Math.min(64, Math.ceil(radius) * 2 + 1)
}
