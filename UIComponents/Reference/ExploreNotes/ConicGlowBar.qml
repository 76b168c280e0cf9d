import QtQuick
import QtQuick.Shapes
import Velmora.Design
import Velmora.Reference.ExplorationKit
import Velmora.Reference.Kit

// A pill ringed by blue, violet and teal that turn once every 4 s, over a
// still brand-blue glow.
AskBarPill {
    id: bar
    objectName: "conicGlowBar"
    readonly property int period: 4000
    property real elapsed
    readonly property real angle: ExplorationGallery.borderAngle(bar.elapsed, bar.period)

    NumberAnimation on elapsed {
        from: 0
        to: bar.period
        duration: bar.period
        loops: Animation.Infinite
        running: bar.visible
    }

    borderWidth: 2
    shadowColor: Qt.rgba(Theme.velmoraBlue.r, Theme.velmoraBlue.g, Theme.velmoraBlue.b, 0.25)
    shadowBlur: 14
    shadowY: 2
    // Mirrored for Qt's counter-clockwise sweep (see ShimmerBorderBar).
    borderGradient: ConicalGradient {
        centerX: bar.width / 2
        centerY: bar.height / 2
        angle: -bar.angle
        GradientStop { position: 0; color: FolderTileStyle.color("6C8EF5") }
        GradientStop { position: 1 / 3; color: FolderTileStyle.color("5BC0A8") }
        GradientStop { position: 2 / 3; color: FolderTileStyle.color("A78BFA") }
        GradientStop { position: 1; color: FolderTileStyle.color("6C8EF5") }
    }
    AskBarGlyphRow {}
}
