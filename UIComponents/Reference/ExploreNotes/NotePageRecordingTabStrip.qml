import QtQuick

// The tab row while recording: the live waveform between the tabs and the
// filter mark, Pause and Stop at the end.
NotePageTabStrip {
    middle: Component { NotePageLiveWaveform { objectName: "liveWaveform" } }
    trailing: Component { NotePageRecordingControls {} }
}
