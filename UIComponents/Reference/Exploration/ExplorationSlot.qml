import QtQuick
import Velmora.Reference.ExplorationKit

// One topic's place on the hub: its section while the hub shows that topic
// (or every topic), else nothing, taking neither space nor spacing.
Loader {
    id: slot
    required property int topic
    // -1: every topic.
    property int shownTopic: -1
    property Component page

    objectName: "explorationSlot"
    active: ExplorationTopic.shows(shownTopic, topic)
    visible: active
    sourceComponent: section

    Component {
        id: section
        ExplorationSection {
            title: ExplorationTopic.title(slot.topic) // qmllint disable unqualified
            subtitle: ExplorationTopic.subtitle(slot.topic) // qmllint disable unqualified
            Loader {
                objectName: "explorationPage"
                width: parent.width
                sourceComponent: slot.page // qmllint disable unqualified
            }
        }
    }
}
