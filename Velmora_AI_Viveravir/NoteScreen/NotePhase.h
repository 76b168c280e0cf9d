#pragma once

#include "NoteData/DateFormatter.h"
#include "NoteData/Note.h"
#include "NoteData/NoteSummary.h"
#include "NoteScreen/TranscriptPanelEntries.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class NoteRecordingSession;

// The transcript rows of a segment list, kept while the list is unchanged:
// the page asks for them on every tick.
class TranscriptEntriesMemo
{
public:
    QList<TranscriptPanel::Entry> entries(const QList<Segment> &segments);
    // Changes when segments are added or the first or last one moves.
    static QString key(const QList<Segment> &segments);

private:
    std::optional<QString> m_key;
    QList<TranscriptPanel::Entry> m_entries;
};

// Which phase the note page shows and what it shows in it, computed from
// the page's inputs alone: the ready snapshot and the detached payload are
// built once per computation, and everything the page publishes is read off
// the result.
struct NotePhase
{
    enum class Kind { scheduled, recording, processing, processingDetached, ready };

    struct ReadySnapshot
    {
        QString title;
        QString dateLabel;
        QString durationLabel;
        NoteSummary summary;
        QString summaryMarkdown;
        QString userNotes;
        bool isLive = false;
        bool starred = false;
        QList<TranscriptPanel::Entry> transcriptEntries;
        std::optional<QString> sessionDirectory;
    };
    struct DetachedPayload
    {
        QString title;
        QString dateLabel;
        bool transcribeDone = false;
        QString userNotes;
        QList<TranscriptPanel::Entry> transcriptEntries;
    };

    struct Inputs
    {
        bool live = true;
        // The recording session; none on a page without one.
        const NoteRecordingSession *session = nullptr;
        // Ready mode: the page's note as the store holds it now.
        std::optional<Sample::Note> note;
        QString titleDraft;
        std::optional<bool> starredOverride;
        QDateTime now;
        DateContext dates = DateContext::current();
    };

    Kind kind = Kind::recording;
    std::optional<ReadySnapshot> snapshot;   // ready
    std::optional<DetachedPayload> detached; // processingDetached

    static NotePhase compute(const Inputs &in, TranscriptEntriesMemo &memo);

    // The draft when it names the note, else the fallback.
    static QString resolvedTitle(const QString &draft, const QString &fallback);
    static QString dateLabel(const QDateTime &date, const DateContext &dates);
    // What a stopped recording's note is dated by.
    static QDateTime recordingDate(const NoteRecordingSession &session, const QDateTime &now);

    static const QString &untitled();
    static const QString &noDuration();
};
