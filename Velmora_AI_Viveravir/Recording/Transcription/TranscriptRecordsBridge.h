#pragma once

// Stand-in for the note-data transcript records until they land; it will be
// replaced by aliases to them (namespace kept so the two never clash).

#include <QString>

namespace TranscriptRecordsBridge {

enum class Speaker { me, them };

inline QString rawValue(Speaker speaker)
{
    return speaker == Speaker::me ? QStringLiteral("me") : QStringLiteral("them");
}

struct Segment
{
    Speaker speaker = Speaker::me;
    QString text;
    int startMs = 0;
    int endMs = 0;

    friend bool operator==(const Segment &, const Segment &) = default;
};

} // namespace TranscriptRecordsBridge
