#pragma once

#include "Recording/RecordingState.h"
#include "Platform/Speech/PocketSphinxRecognizer.h"
#include "Recording/Transcription/SpeechRecognizerChoice.h"

class AudioBackend;

// The recording state's collaborators on this machine: the sound server's
// microphone and output monitor, speexdsp's echo canceller, pocketsphinx and
// WebRTC's voice decisions, sessions under "<data folder>/sessions".
RecordingState::Dependencies systemRecordingDependencies(const QString &dataFolder, UserDefaults *defaults,
                                                         std::function<QString()> speechModelFolder, AudioBackend &backend);

class ModelFolders;

// How pocketsphinx decodes for each use of the recogniser choice.
struct PocketSphinxUse
{
    PocketSphinxRecognizer::Segmenting segmenting;
    PocketSphinxRecognizer::Search search;
};
PocketSphinxUse pocketSphinxUse(SpeechRecognizerChoice::Use use);

// The application's recogniser choice: the neural model of the models folder
// once it passes its self-check against the installed check clip, else
// pocketsphinx as pocketSphinxUse() says.
std::shared_ptr<SpeechRecognizerChoice> systemSpeechRecognizerChoice(
    const ModelFolders &folders, UserDefaults *defaults, std::function<void(const QString &, const QString &)> notifyFallback,
    std::function<void(const SpeechRecognizerChoice::Decision &)> decided = {});

// The choice above with its reports run on the main thread, on a later
// turn: a neural model that fails its check, and what a recogniser's worker
// decided.
std::shared_ptr<SpeechRecognizerChoice> mainThreadSpeechRecognizerChoice(
    const ModelFolders &folders, UserDefaults *defaults, std::function<void(const QString &, const QString &)> fellBack,
    std::function<void(const SpeechRecognizerChoice::Decision &)> decided);

// The recording session over this machine's sound server and the choice's
// recognisers (live, and for recovered recordings). Making it opens no device: capture starts with the first
// recording.
std::unique_ptr<RecordingState> systemRecordingState(const QString &dataFolder, UserDefaults *defaults,
                                                     const ModelFolders &folders, SpeechRecognizerChoice &choice);

class ModelDownloadState;
class SummarizationEngine;
class SummarizationSettingsState;

// Summaries of recordings: the engine, and the two gates (the summary model
// downloaded, automatic summaries chosen).
void attachSummaries(RecordingState &recording, std::shared_ptr<SummarizationEngine> engine,
                     ModelDownloadState *downloads, SummarizationSettingsState *settings);
