import QtQuick
import Velmora.Mocks
import Velmora.Participants
import Velmora.Reference.States

// The participants section: avatars, then the pill, the name prompt and
// both popovers over the window's own people store, all on the live
// session, so they show the same people the note page does.
Column {
    id: section
    objectName: "participantSpecimens"
    required property DesignMockEnvironment environment
    readonly property MockParticipantsDirectory people: section.environment.participantsStore
    spacing: 20

    Specimen {
        width: section.width
        name: "Avatar"
        file: "Views/Note/Avatar"
        Row {
            spacing: 16
            Avatar { anchors.verticalCenter: parent.verticalCenter; name: "Dana"; isMe: true; size: 36 }
            Avatar { anchors.verticalCenter: parent.verticalCenter; name: "Priya Raman"; size: 36 }
            Avatar { anchors.verticalCenter: parent.verticalCenter; name: "Marcus Lindqvist"; size: 36 }
            Avatar { anchors.verticalCenter: parent.verticalCenter; name: "Sofia Okafor"; size: 28 }
            Avatar { anchors.verticalCenter: parent.verticalCenter; name: "Kai"; size: 24 }
        }
    }
    Specimen {
        width: section.width
        name: "ParticipantsPill"
        file: "Views/Note/ParticipantsPill"
        ParticipantsPill { objectName: "pillSpecimen"; store: section.people; noteId: "" }
    }
    Specimen {
        id: prompt
        width: section.width
        name: "MeNamePromptCard"
        file: "Views/Note/MeNamePromptCard"
        MeNamePromptCard {
            objectName: "namePromptSpecimen"
            width: prompt.contentWidth
            height: 260
            participants: section.people
        }
    }
    Specimen {
        width: section.width
        name: "AddParticipantPopover"
        file: "Views/Note/AddParticipantPopover"
        AddParticipantPopover { objectName: "addPersonSpecimen"; store: section.people; noteId: ""; embedded: false }
    }
    Specimen {
        width: section.width
        name: "ParticipantsListPopover"
        file: "Views/Note/ParticipantsListPopover"
        ParticipantsListPopover { objectName: "peopleListSpecimen"; store: section.people; noteId: ""; closesOnEscape: false }
    }
}
