#pragma once

#include "Recording/Transcription/LiveVADProcessor.h"
#include "Recording/Transcription/StreamSplitter.h"
#include "Recording/Transcription/TranscriptionEngine.h"

#include <QList>
#include <vector>

// The live road of one or more sides without capture, on a simulated clock:
// audio arrives in 100 ms blocks, each side's text is read every 250 ms, a
// side is flushed at a pause or after 8 ticks without growth, and once more
// at the end — the way the recording state drives these parts.
struct LiveSide
{
    LiveSide(Speaker speaker, std::shared_ptr<const VoiceActivityDetector> detector)
        : splitter(speaker, 2), vad(std::move(detector)) {}

    TranscriptionEngine engine;
    StreamSplitter splitter;
    LiveVADProcessor vad;
    bool pauseHit = false;
    int idleTicks = 0;
    QString partial;
    QList<Segment> lines;
};

// Feeds audio[i] to sides[i]; every buffer must have the same length.
void runLive(const std::vector<LiveSide *> &sides, const std::vector<std::vector<float>> &audio);
