import QtQuick
import Qt.labs.lottieqt
import Velmora.Design

// Plays a bundled vector animation by name, scaled to fit the frame (never
// stretched) and clipped to it. A name without a file leaves the view empty.
// `resource` is read once: a new animation needs a new view.
Item {
    id: root
    enum LoopMode { PlayOnce, Loop }

    property string resource: ""
    property int loopMode: LottieLoader.Loop
    property real speed: 1
    property bool isPlaying: true
    // Kept for callers; the player has one renderer.
    property bool fullFeatureRenderer: true
    property int restartToken: 0

    readonly property bool loaded: player.status === LottieAnimation.Ready
    readonly property alias player: player
    property real nativeFrameRate: 0
    property int lastToken: 0
    property string boundResource: ""

    clip: true
    Component.onCompleted: {
        lastToken = restartToken
        boundResource = resource
    }

    function apply() {
        if (!loaded)
            return
        if (isPlaying && speed > 0)
            player.play()
        else
            player.pause()
    }
    onIsPlayingChanged: apply()
    onSpeedChanged: apply()
    onRestartTokenChanged: {
        if (restartToken === lastToken)
            return
        lastToken = restartToken
        if (!loaded)
            return
        player.gotoAndPlay(player.startFrame)
        if (!isPlaying)
            player.pause()
    }

    LottieAnimation {
        id: player
        readonly property real fitScale: (implicitWidth > 0 && implicitHeight > 0)
            ? Math.min(root.width / implicitWidth, root.height / implicitHeight) : 1
        width: implicitWidth
        height: implicitHeight
        anchors.centerIn: parent
        scale: fitScale
        source: root.boundResource === "" ? "" : AnimationFiles.url(root.boundResource)
        autoPlay: false
        loops: root.loopMode === LottieLoader.Loop ? LottieAnimation.Infinite : 1
        frameRate: root.nativeFrameRate > 0 ? Math.max(1, root.nativeFrameRate * Math.max(root.speed, 0.01)) : frameRate
        onStatusChanged: {
            if (status === LottieAnimation.Ready) {
                if (root.nativeFrameRate === 0)
                    root.nativeFrameRate = frameRate
                if (root.isPlaying && root.speed > 0)
                    play()
                else
                    gotoAndStop(startFrame)
            }
        }
    }
}
