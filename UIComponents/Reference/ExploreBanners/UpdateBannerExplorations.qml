pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design
import Velmora.Reference.ExploreBanners
import Velmora.Reference.States

// Treatments of the "a new version is available" nudge. The live panel's
// chips write the shared update state, which the dashboard's real banner
// follows; the option previews below are static mock-ups.
Column {
    id: page
    objectName: "updateBannerExplorations"
    required property AppUpdateState appUpdate
    width: parent ? parent.width : 0
    spacing: 30

    component ControlRow: Row {
        id: controlRow
        property string label
        spacing: 8
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            textFormat: Text.PlainText
            text: controlRow.label
            font.pixelSize: 11
            font.weight: Font.Medium
            color: Theme.textMuted
        }
    }
    component Option: GalleryOptionBlock {
        id: option
        previewTopPadding: 4
        default property alias variant: frame.data
        preview: Item {
            id: frame
            width: Math.min(540, option.width)
            height: childrenRect.height
        }
    }

    GalleryLivePanel {
        objectName: "updateLivePanel"
        description: qsTr("Drive the real banner. Pick a style and state, then open All notes to see it on the dashboard. (Only Options 1–3 are wired; 4–5 below are static mockups.)")
        ControlRow {
            label: qsTr("Style")
            Repeater {
                model: UpdateGallery.styleChips
                delegate: UpdateControlChip {
                    required property var modelData
                    objectName: "styleChip"
                    text: modelData.title
                    active: page.appUpdate.bannerStyle === modelData.style
                    onClicked: page.appUpdate.bannerStyle = modelData.style
                }
            }
        }
        ControlRow {
            label: qsTr("State")
            Repeater {
                model: UpdateGallery.stateChips
                delegate: UpdateControlChip {
                    required property var modelData
                    objectName: "stateChip"
                    text: modelData.title
                    active: UpdateGallery.stateChipActive(modelData.sample, page.appUpdate.hasUpdate, page.appUpdate.isRequired)
                    onClicked: page.appUpdate.apply(modelData.sample)
                }
            }
        }
        Text {
            objectName: "currentlyText"
            textFormat: Text.PlainText
            text: UpdateGallery.currentlyText(page.appUpdate.hasUpdate, page.appUpdate.isRequired, page.appUpdate.bannerStyle)
            font.pixelSize: 11
            color: Theme.textMuted
        }
    }

    Option {
        title: qsTr("Option 1 — Toolbar chip  ·  live")
        caption: "A small \"Update\" pill that only appears in the top bar next to Settings. Tapping opens a popover with details. The most invisible — never shifts the layout, easy to ignore until wanted."
        ToolbarChipVariant {}
    }
    Option {
        title: qsTr("Option 2 — Thin neutral strip  ·  live")
        caption: "One muted gray line docked under the toolbar: a tiny brand dot, plain message, text-link CTA, and a close button. Calm but still a real banner. Dismissible for the session."
        ThinStripVariant {}
    }
    Option {
        title: qsTr("Option 3 — Gentle card  ·  live")
        caption: "A soft tinted icon tile instead of a saturated colored bar, led by what's new (\"Version 1.4.0 is ready\"). Friendly and feature-forward without shouting. Dismissible."
        GentleCardVariant {}
    }
    Option {
        title: qsTr("Option 4 — Corner toast")
        caption: "Slides in from the bottom-right and auto-dismisses. Never touches the main layout — the lightest-touch interruption. Good when an update is nice-to-know, not urgent. (Mockup only.)"
        CornerToastVariant {}
    }
    Option {
        title: qsTr("Option 5 — Sidebar footer hint")
        caption: "Tucked just above Settings in the sidebar. Discoverable but completely out of the way — no banner over the content at all. (Mockup only.)"
        SidebarFooterVariant {}
    }
    Item {
        objectName: "updateDivider"
        width: page.width
        height: 9
        Rectangle { y: 4; width: parent.width; height: 1; color: Theme.border }
    }
    Option {
        title: qsTr("Required / forced state")
        caption: "When a build is no longer supported, the chosen treatment turns amber, drops the dismiss affordance, and (optionally) gates the app. Shown here as the strip + card variants so we can compare urgency. This is the only state that should ever block."
        Column {
            width: parent.width
            spacing: 16
            RequiredStripVariant {}
            RequiredCardVariant {}
        }
    }
}
