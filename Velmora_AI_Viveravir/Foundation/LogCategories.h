#pragma once

#include <QLoggingCategory>

// One logging category per subsystem, for the lines written through Qt's
// message functions. The application's message handler (AppLog) writes them
// to the debug log and the system log under the category's name without its
// "velmora." prefix.
Q_DECLARE_LOGGING_CATEGORY(lcApp)           // velmora.app: start-up, the shell and the main view
Q_DECLARE_LOGGING_CATEGORY(lcNotes)         // velmora.notes: the notes and participants stores, note files, the import
Q_DECLARE_LOGGING_CATEGORY(lcRecording)     // velmora.recording
Q_DECLARE_LOGGING_CATEGORY(lcAudio)         // velmora.audio: the capture and its WAV files
Q_DECLARE_LOGGING_CATEGORY(lcSummarization) // velmora.summarization: the summary engine
Q_DECLARE_LOGGING_CATEGORY(lcDesign)        // velmora.design: icons and the theme
