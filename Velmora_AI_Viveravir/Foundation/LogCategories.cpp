/*
 * Defines the category objects that the header declares and fixes the name each one logs under.
 */
#include "Foundation/LogCategories.h"

Q_LOGGING_CATEGORY(lcApp, "velmora.app")
Q_LOGGING_CATEGORY(lcNotes, "velmora.notes")
Q_LOGGING_CATEGORY(lcRecording, "velmora.recording")
Q_LOGGING_CATEGORY(lcAudio, "velmora.audio")
Q_LOGGING_CATEGORY(lcSummarization, "velmora.summarization")
Q_LOGGING_CATEGORY(lcDesign, "velmora.design")
