import QtQuick
import Velmora.Design
import Velmora.Reference.States

// The navigation section: the top bar, the sidebar and the transcript panel.
Column {
    id: section
    objectName: "navigationSpecimens"
    required property DesignMockEnvironment environment
    spacing: 20

    ListModel {
        id: transcriptEntries
        ListElement { time: "00:04"; text: "Thanks everyone for joining the Q3 review."; isMe: true }
        ListElement { time: "00:09"; text: "Happy to be here \u2014 I'll share the enterprise numbers first."; isMe: false }
        ListElement { time: "00:21"; text: "Sounds good, let's start there."; isMe: true }
    }

    Specimen {
        id: topBar
        width: section.width
        name: "DashboardTopBar"
        file: "Views/DashboardTopBar"
        RoundedClip {
            width: topBar.contentWidth
            height: 56
            radius: 10
            TopBarSpecimen {
                width: parent.width
                height: 56
                samples: section.environment.designSamples
                environment: section.environment
            }
        }
    }
    Specimen {
        width: section.width
        name: "SidebarView"
        file: "Views/Sidebar"
        RoundedClip {
            width: 240
            height: 360
            radius: 10
            borderColor: Theme.border
            borderWidth: 1
            SidebarSpecimen {
                width: 240
                height: 360
                environment: section.environment
            }
        }
    }
    Specimen {
        id: transcript
        width: section.width
        name: "TranscriptPanel"
        file: "Views/TranscriptPanel"
        TranscriptPanel {
            objectName: "transcriptSpecimen"
            width: transcript.contentWidth
            height: implicitHeight
            entries: transcriptEntries
            actions: [{ icon: "doc.on.doc", label: "Copy" }]
            liveIndicator: true
        }
    }
}
