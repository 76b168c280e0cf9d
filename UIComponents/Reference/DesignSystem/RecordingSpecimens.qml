import QtQuick
import Velmora.Reference.AskAIWindows
import Velmora.Reference.States

// The recording section: the dock and the panel it expands into, while
// recording and while processing.
Column {
    id: section
    objectName: "recordingSpecimens"
    required property DesignSystemSamples samples
    // The same five levels in every specimen.
    readonly property list<real> audioLevelsSample: [0.3, 0.7, 0.5, 0.9, 0.4]
    spacing: 20

    Specimen {
        width: section.width
        name: "RecordingDock"
        file: "Views/Note/RecordingDock"
        RecordingDock {
            audioLevels: section.audioLevelsSample
            elapsedLabel: "12:34"
            status: section.samples.recordingStatus
        }
    }
    Specimen {
        width: section.width
        name: "RecordingExpandedPanel \u00B7 recording"
        file: "Views/Note/RecordingExpandedPanel"
        RecordingExpandedPanel {
            mode: RecordingDockModel.PanelMode.recording
            elapsed: "12:34"
            audioLevels: section.audioLevelsSample
            status: section.samples.recordingStatus
        }
    }
    Specimen {
        width: section.width
        name: "RecordingExpandedPanel \u00B7 processing"
        file: "Views/Note/RecordingExpandedPanel"
        RecordingExpandedPanel {
            mode: RecordingDockModel.PanelMode.processing
            transcribeElapsed: 4.2
            summarizeElapsed: -1
            transcribeDone: true
            audioLevels: section.audioLevelsSample
            status: section.samples.summarizingStatus
        }
    }
}
