import QtQuick
import Velmora.Dashboard
import Velmora.Reference.States

// The reference build's upcoming-events card: the dashboard's card over the
// preview calendar, with the service marks in bordered capsules, a pin
// before places, the kit's press shrink, a skeleton that holds still with
// reduced motion, and each event's folder chip.
UpcomingEventsSection {
    id: comingUp
    objectName: "comingUpSection"
    required property ReferenceUpcomingEvents events

    model: events.card
    providerMarks: true
    placeIcon: true
    pressedScale: 0.985
    eventTips: false
    iconPressedScale: 0.88
    skeletonFollowsReduceMotion: true
    eventTrailing: Component {
        EventFolderChip {
            // The day row's slot hands down its event and whether its row is hovered.
            readonly property Item slot: parent
            events: comingUp.events // qmllint disable unqualified
            eventId: slot && slot["event"] ? slot["event"].id : "" // qmllint disable type
            showWhenEmpty: slot ? slot["rowHovered"] === true : false // qmllint disable type
        }
    }
}
