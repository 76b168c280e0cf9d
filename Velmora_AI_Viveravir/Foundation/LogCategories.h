#pragma once

#include <QLoggingCategory>

// Qt's logging categories, for the lines written through Qt's message
// functions: each is "velmora." and the name of one of AppLog's categories,
// which the message handler (AppLog) files it under in the debug log and the
// system log. A subsystem without one here logs through AppLog::log.
Q_DECLARE_LOGGING_CATEGORY(lcApp)           // velmora.app: start-up, the shell and the main view
Q_DECLARE_LOGGING_CATEGORY(lcNotes)         // velmora.notes: the notes and participants stores, note files, the import
Q_DECLARE_LOGGING_CATEGORY(lcRecording)     // velmora.recording
Q_DECLARE_LOGGING_CATEGORY(lcAudio)         // velmora.audio: the capture and its WAV files
Q_DECLARE_LOGGING_CATEGORY(lcSummarization) // velmora.summarization: the summary engine
Q_DECLARE_LOGGING_CATEGORY(lcDesign)        // velmora.design: icons and the theme
