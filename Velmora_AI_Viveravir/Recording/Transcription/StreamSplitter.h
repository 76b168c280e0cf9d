#pragma once

#include "NoteData/Transcript.h"

#include <QList>
#include <QString>
#include <optional>
#include <vector>

// Turns one side's running recogniser text into finished lines ("bubbles")
// and an unfinished tail. A plain value: the live loop copies it, mutates the
// copy and stores it back. Lengths are user-perceived characters.
struct StreamSplitter
{
    using Speaker = ::Speaker;
    using Segment = ::Segment;

    struct IngestResult
    {
        QList<Segment> bubbles;
        QString tail;
    };

    Speaker speaker = Speaker::me;
    int maxSentencesPerBubble = 2;
    int committedCount = 0;
    int lastSeenLength = 0;

    StreamSplitter() = default;
    StreamSplitter(Speaker speaker, int maxSentencesPerBubble);

    // The recogniser's whole current text at time t (ms since the session began).
    IngestResult ingest(const QString &text, int atMs);

    // The recogniser's final text at t: everything not yet committed becomes bubbles.
    QList<Segment> flush(const QString &finalText, int atMs);

    // A bubble from the text, or none when it cleans down to nothing.
    std::optional<Segment> makeBubble(const QString &text, int atMs) const;

    // After the recogniser is reset: both counters to 0, nothing remembered.
    void resetCommitment();

private:
    // When the text first reached each length, so a bubble can start at the
    // time its first characters appeared instead of one millisecond before
    // it was committed (the echo gate compares real spans).
    struct Growth
    {
        int length;
        int atMs;
    };
    std::vector<Growth> m_growth;

    void noteLength(int length, int atMs);
    int startFor(int position, int atMs) const;
    std::optional<Segment> bubble(const QString &text, int startMs, int atMs) const;
};
