#pragma once

// The transcript records as the recognition code names them: the note
// records themselves.

#include "NoteData/Transcript.h"

namespace TranscriptRecordsBridge {

using Speaker = ::Speaker;
using Segment = ::Segment;

inline QString rawValue(Speaker speaker) { return speakerRawValue(speaker); }

} // namespace TranscriptRecordsBridge
