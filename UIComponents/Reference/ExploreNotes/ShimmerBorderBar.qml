import QtQuick
import QtQuick.Shapes
import Velmora.Design
import Velmora.Reference.ExplorationKit

// A pill whose outline carries a bright band once around every 2.4 s, from
// when it comes on screen, always the same way round.
AskBarPill {
    id: bar
    objectName: "shimmerBorderBar"
    readonly property int period: 2400
    // Milliseconds into the current turn.
    property real elapsed
    readonly property real angle: ExplorationGallery.borderAngle(bar.elapsed, bar.period)

    NumberAnimation on elapsed {
        from: 0
        to: bar.period
        duration: bar.period
        loops: Animation.Infinite
        running: bar.visible
    }

    borderWidth: 1.8
    // Qt's sweep runs counter-clockwise from its angle: the angle is negated
    // and the stops mirrored, so the band travels clockwise as it grows.
    borderGradient: ConicalGradient {
        centerX: bar.width / 2
        centerY: bar.height / 2
        angle: -bar.angle
        GradientStop { position: 0.00; color: Theme.border }
        GradientStop { position: 0.16; color: Theme.velmoraBlue }
        GradientStop { position: 0.22; color: Qt.rgba(1, 1, 1, 0.9) }
        GradientStop { position: 0.28; color: Theme.velmoraBlue }
        GradientStop { position: 0.45; color: Theme.border }
        GradientStop { position: 1.00; color: Theme.border }
    }
    AskBarGlyphRow {}
}
