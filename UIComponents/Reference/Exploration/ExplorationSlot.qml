import QtQuick
import Velmora.Reference.ExplorationKit

// One topic's place on the hub: its section while the hub shows that topic
// (or every topic), else nothing, taking neither space nor spacing. The
// section's title is always there; its page is built only while the section
// lies within the band the hub keeps built around its view (shownTop to
// shownBottom, in the slot's parent's coordinates), and goes again once the
// section leaves it. Out of the band the page leaves a space of the height
// it had, so nothing around it moves; a page never built yet stands in at
// about the height of a typical page.
Loader {
    id: slot
    required property int topic
    // -1: every topic.
    property int shownTopic: -1
    property Component page
    property real shownTop: 0
    property real shownBottom: 0
    // Whether the section lies within the band.
    readonly property bool near: y + height >= shownTop && y <= shownBottom
    // The page's height when it was last built; -1: never built.
    property real builtHeight: -1
    property real unbuiltHeight: 2500

    objectName: "explorationSlot"
    active: ExplorationTopic.shows(shownTopic, topic)
    visible: active
    sourceComponent: section

    Component {
        id: section
        ExplorationSection {
            title: ExplorationTopic.title(slot.topic) // qmllint disable unqualified
            subtitle: ExplorationTopic.subtitle(slot.topic) // qmllint disable unqualified
            Item {
                objectName: "explorationPageSpace"
                width: parent.width
                height: pageLoader.item ? pageLoader.height
                                        : slot.builtHeight >= 0 ? slot.builtHeight : slot.unbuiltHeight // qmllint disable unqualified
                Loader {
                    id: pageLoader
                    objectName: "explorationPage"
                    width: parent.width
                    active: slot.near // qmllint disable unqualified
                    sourceComponent: slot.page // qmllint disable unqualified
                    onHeightChanged: if (item) slot.builtHeight = height // qmllint disable unqualified
                }
            }
        }
    }
}
