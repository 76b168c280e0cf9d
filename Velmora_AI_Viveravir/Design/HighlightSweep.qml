import QtQuick
import Qt5Compat.GraphicalEffects
import Velmora.Design

// A bright band that crosses `source` diagonally, top-leading to
// bottom-trailing, over a 30 % dim: the source is drawn through a mask of a
// moving three-stop gradient. Place it over the source, which it hides while
// the sweep runs. Still (and the source shown as it is) with reduce motion,
// when not running, or where shader effects are unavailable.
Item {
    id: sweep
    property Item source: null
    property bool running: true
    // Seconds: one crossing, and the wait before the first.
    property real crossing: 1.5
    property real delay: 0.25
    property real band: 0.3
    readonly property bool active: running && source !== null && mask.available && !Theme.reduceMotion
    property real phase: 0

    LinearGradient {
        id: gradient
        anchors.fill: parent
        visible: false
        readonly property bool mirrored: Qt.locale().textDirection === Qt.RightToLeft
        readonly property real from: -sweep.band + (1 + sweep.band) * sweep.phase
        readonly property real to: from + sweep.band
        start: Qt.point((mirrored ? 1 - from : from) * width, from * height)
        end: Qt.point((mirrored ? 1 - to : to) * width, to * height)
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.3) }
            GradientStop { position: 0.5; color: "black" }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.3) }
        }
    }
    ShaderEffectSource {
        id: sourceCopy
        anchors.fill: parent
        visible: false
        sourceItem: sweep.source
        // The mask draws the source while the sweep runs.
        hideSource: sweep.active
        live: true
    }
    MaskLayer {
        id: mask
        anchors.fill: parent
        visible: available && sweep.active
        source: sourceCopy
        maskSource: gradient
    }
    SequentialAnimation {
        running: sweep.active
        PauseAnimation { duration: sweep.delay * 1000 }
        SequentialAnimation {
            loops: Animation.Infinite
            NumberAnimation { target: sweep; property: "phase"; from: 0; to: 1; duration: sweep.crossing * 1000 }
        }
        onStopped: sweep.phase = 0
    }
}
