import QtQuick
import Velmora.Design
import Velmora.Settings
import Velmora.Reference.Kit

// The primitives section: the pill buttons at both sizes, the spinners and
// pulsing dots, the status chips and the coming-soon illustration.
Column {
    id: section
    objectName: "primitiveSpecimens"
    spacing: 20

    component StatusChip: Item {
        id: chip
        property string label: ""
        implicitWidth: chipText.implicitWidth + 24
        implicitHeight: chipText.implicitHeight + 12
        ContinuousRectangle {
            anchors.fill: parent
            capsule: true
            color: Theme.chipBackground
            borderColor: Theme.pillBorder
            borderWidth: 1
        }
        Text {
            id: chipText
            anchors.centerIn: parent
            text: chip.label
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.Medium
            color: Theme.textBody
        }
    }

    Specimen {
        width: section.width
        name: "PillButtonStyle \u00B7 large"
        file: "Views/ButtonStyles"
        Row {
            spacing: 12
            KitPillButton { anchors.verticalCenter: parent.verticalCenter; size: PillButton.Large; variant: PillButton.Primary; text: qsTr("Get started") }
            KitPillButton { anchors.verticalCenter: parent.verticalCenter; size: PillButton.Large; variant: PillButton.Secondary; text: qsTr("Cancel") }
            KitPillButton { anchors.verticalCenter: parent.verticalCenter; size: PillButton.Large; variant: PillButton.Destructive; text: qsTr("Sign out") }
        }
    }
    Specimen {
        width: section.width
        name: "PillButtonStyle \u00B7 small"
        file: "Views/ButtonStyles"
        Row {
            spacing: 12
            KitPillButton { anchors.verticalCenter: parent.verticalCenter; size: PillButton.Medium; variant: PillButton.Primary; text: qsTr("Save") }
            KitPillButton { anchors.verticalCenter: parent.verticalCenter; size: PillButton.Medium; variant: PillButton.Secondary; text: qsTr("Reset") }
            KitPillButton { anchors.verticalCenter: parent.verticalCenter; size: PillButton.Medium; variant: PillButton.Tinted; iconBadge: "arrow.up"; text: qsTr("Update") }
        }
    }
    Specimen {
        width: section.width
        name: "InlineSpinner"
        file: "Views/Toolbar"
        Row {
            spacing: 20
            KitInlineSpinner { anchors.verticalCenter: parent.verticalCenter; color: Theme.textPrimary; size: 16; lineWidth: 2 }
            KitInlineSpinner { anchors.verticalCenter: parent.verticalCenter; color: Theme.velmoraBlue; size: 22; lineWidth: 2 }
        }
    }
    Specimen {
        width: section.width
        name: "PulsingDot"
        file: "Views/Dashboard"
        Row {
            spacing: 20
            PulsingDot { anchors.verticalCenter: parent.verticalCenter; color: Theme.velmoraBlue; size: 10; paused: false }
            PulsingDot { anchors.verticalCenter: parent.verticalCenter; color: Theme.tagAccounting; size: 14; paused: false }
        }
    }
    Specimen {
        width: section.width
        name: "Chips"
        file: "Theme.chipBackground"
        Row {
            spacing: 10
            StatusChip { label: qsTr("Recording") }
            StatusChip { label: qsTr("Transcribing") }
            StatusChip { label: qsTr("Summarized") }
        }
    }
    Specimen {
        width: section.width
        name: "ComingSoonIllustration"
        file: "Views/Settings/ComingSoonIllustration"
        ComingSoonIllustration { width: 120; height: 120 }
    }
}
