import QtQuick
import Qt5Compat.GraphicalEffects

// `source` shown only where `maskSource` is opaque. Nothing without shader
// effects (the software renderer).
OpacityMask {
    readonly property bool available: GraphicsInfo.api !== GraphicsInfo.Software
    visible: available
}
