import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Reference

// The design-system page: the tokens and live specimens of the shared
// components in 13 sections, in a 760-wide column at the left, and the
// contents at the right, which follow the scroll and scroll to a section
// when an entry is clicked.
Rectangle {
    id: page
    objectName: "designSystemView"
    required property DesignMockEnvironment environment
    readonly property DesignSystemViewModel model: viewModel
    readonly property Flickable scroller: scroll
    color: Theme.appBackground

    DesignSystemViewModel { id: viewModel }

    // A contents click: the entry lights up at once, then the page glides.
    function jump(anchor: int) {
        const target = viewModel.select(anchor, scroll.contentHeight, scroll.height)
        glide.stop()
        glide.to = target
        glide.start()
    }
    NumberAnimation {
        id: glide
        target: scroll
        property: "contentY"
        duration: 250
        easing.type: Easing.InOutQuad
    }

    Flickable {
        id: scroll
        objectName: "designSystemScroll"
        width: parent.width - divider.width - contents.width
        height: parent.height
        contentWidth: width
        contentHeight: column.height + 64
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
        onContentYChanged: viewModel.setScrollPosition(contentY)

        Column {
            id: column
            objectName: "designSystemColumn"
            x: 32
            y: 32
            width: Math.max(0, Math.min(760, scroll.width - 64))
            spacing: 36

            Column {
                objectName: "designSystemHeader"
                width: parent.width
                spacing: 6
                Text {
                    text: qsTr("Design System")
                    textFormat: Text.PlainText
                    font: AppFonts.font(Font.Medium, 32)
                    color: Theme.textPrimary
                }
                Text {
                    width: parent.width
                    text: qsTr("The colors, typography, and components that make up Velmora Viveravir. Every sample is a live instance wired to the real design tokens, so this page always reflects the actual app. When you build a new component, add it here.")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: Theme.textSecondary
                }
            }

            Repeater {
                model: viewModel.anchors
                delegate: Section {
                    id: section
                    required property var modelData
                    required property int index
                    objectName: "designSection_" + index
                    width: column.width
                    title: modelData.title
                    subtitle: modelData.description
                    // Its top edge in the scrolled content, as it moves.
                    readonly property real sectionTop: y + column.y
                    onSectionTopChanged: viewModel.setSectionTop(index, sectionTop)
                    Component.onCompleted: viewModel.setSectionTop(index, sectionTop)

                    Loader {
                        objectName: "sectionContent"
                        width: section.width
                        sourceComponent: page.contentOf(section.index)
                    }
                }
            }
        }
    }

    function contentOf(anchor: int): Component {
        switch (anchor) {
        case DesignSystemViewModel.Anchor.colors: return colors
        case DesignSystemViewModel.Anchor.typography: return typography
        case DesignSystemViewModel.Anchor.brand: return brand
        case DesignSystemViewModel.Anchor.navigation: return navigation
        case DesignSystemViewModel.Anchor.folders: return folders
        case DesignSystemViewModel.Anchor.recording: return recording
        case DesignSystemViewModel.Anchor.participants: return participants
        case DesignSystemViewModel.Anchor.notes: return notes
        case DesignSystemViewModel.Anchor.askAI: return askAI
        case DesignSystemViewModel.Anchor.feedback: return feedback
        case DesignSystemViewModel.Anchor.primitives: return primitives
        case DesignSystemViewModel.Anchor.surfaces: return surfaces
        default: return motion
        }
    }
    Component { id: colors; ColorTokenSection {} }
    Component { id: typography; TypographySection {} }
    Component { id: brand; BrandSpecimens {} }
    Component { id: navigation; NavigationSpecimens { environment: page.environment } }
    Component { id: folders; FolderSpecimens {} }
    Component { id: recording; RecordingSpecimens { samples: page.environment.designSamples } }
    Component { id: participants; ParticipantSpecimens { environment: page.environment } }
    Component { id: notes; NoteSpecimens { environment: page.environment } }
    Component { id: askAI; AskAISpecimens {} }
    Component { id: feedback; FeedbackSpecimens { environment: page.environment } }
    Component { id: primitives; PrimitiveSpecimens {} }
    Component { id: surfaces; SurfaceCards {} }
    Component { id: motion; MotionContent {} }

    Rectangle {
        id: divider
        x: scroll.width
        width: 1
        height: parent.height
        color: Theme.border
    }

    Rectangle {
        id: contents
        objectName: "designSystemContents"
        anchors.right: parent.right
        width: 200
        height: parent.height
        color: Theme.sidebarBackground
        Column {
            x: 8
            y: 20
            width: parent.width - 16
            spacing: 2
            Text {
                leftPadding: 10
                rightPadding: 10
                bottomPadding: 8
                text: qsTr("ON THIS PAGE")
                textFormat: Text.PlainText
                font.pixelSize: 10
                font.weight: Font.DemiBold
                font.letterSpacing: 0.6
                color: Theme.textMuted
            }
            Repeater {
                model: viewModel.anchors
                delegate: TOCRow {
                    required property var modelData
                    required property int index
                    objectName: "tocRow_" + index
                    width: parent.width
                    title: modelData.title
                    active: viewModel.activeSection === index
                    onTapped: page.jump(index)
                }
            }
        }
    }
}
