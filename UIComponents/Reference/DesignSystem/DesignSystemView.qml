pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Design
import Velmora.Reference.DesignSystem
import Velmora.Reference.States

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

            // One section per anchor, in page order.
            AnchorSection {
                anchor: DesignSystemViewModel.Anchor.colors
                tracker: viewModel
                ColorTokenSection { width: parent.width }
            }
            AnchorSection {
                anchor: DesignSystemViewModel.Anchor.typography
                tracker: viewModel
                TypographySection { width: parent.width }
            }
            AnchorSection {
                anchor: DesignSystemViewModel.Anchor.brand
                tracker: viewModel
                BrandSpecimens { width: parent.width }
            }
            AnchorSection {
                anchor: DesignSystemViewModel.Anchor.navigation
                tracker: viewModel
                NavigationSpecimens { width: parent.width; environment: page.environment }
            }
            AnchorSection {
                anchor: DesignSystemViewModel.Anchor.folders
                tracker: viewModel
                FolderSpecimens { width: parent.width }
            }
            AnchorSection {
                anchor: DesignSystemViewModel.Anchor.recording
                tracker: viewModel
                RecordingSpecimens { width: parent.width; samples: page.environment.designSamples }
            }
            AnchorSection {
                anchor: DesignSystemViewModel.Anchor.participants
                tracker: viewModel
                ParticipantSpecimens { width: parent.width; environment: page.environment }
            }
            AnchorSection {
                anchor: DesignSystemViewModel.Anchor.notes
                tracker: viewModel
                NoteSpecimens { width: parent.width; environment: page.environment }
            }
            AnchorSection {
                anchor: DesignSystemViewModel.Anchor.askAI
                tracker: viewModel
                AskAISpecimens { width: parent.width }
            }
            AnchorSection {
                anchor: DesignSystemViewModel.Anchor.feedback
                tracker: viewModel
                FeedbackSpecimens { width: parent.width; environment: page.environment }
            }
            AnchorSection {
                anchor: DesignSystemViewModel.Anchor.primitives
                tracker: viewModel
                PrimitiveSpecimens { width: parent.width }
            }
            AnchorSection {
                anchor: DesignSystemViewModel.Anchor.surfaces
                tracker: viewModel
                SurfaceCards { width: parent.width }
            }
            AnchorSection {
                anchor: DesignSystemViewModel.Anchor.motion
                tracker: viewModel
                MotionContent { width: parent.width }
            }
        }
    }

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
