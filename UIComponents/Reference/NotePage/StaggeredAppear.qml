import QtQuick
import Velmora.Design
import Velmora.Reference.NotePage

// One item of the summary's reveal: hidden (faded, 16 lower, blurred)
// until `revealed`, then coming in after its place's delay. Drawn only:
// the item keeps its room either way. Without animation it always shows.
Item {
    id: appear
    property int index: 0
    property bool revealed: false
    property bool reduceMotion: Theme.reduceMotion
    property bool animate: false
    default property alias content: holder.data
    readonly property bool animated: animate && !reduceMotion
    // 1 hidden, 0 shown.
    property real hidden: animated && !revealed ? 1 : 0
    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Behavior on hidden {
        enabled: appear.animated
        SequentialAnimation {
            PauseAnimation { duration: NoteViewText.revealDelay(appear.index) }
            NumberAnimation { duration: 850; easing.type: Easing.OutCubic }
        }
    }
    Item {
        id: holder
        width: appear.width
        height: appear.height
        opacity: 1 - appear.hidden
        transform: Translate { y: 16 * appear.hidden }
        layer.enabled: appear.hidden > 0.01
        layer.effect: BlurLayer { radius: 4 * appear.hidden } // qmllint disable unqualified
    }
}
