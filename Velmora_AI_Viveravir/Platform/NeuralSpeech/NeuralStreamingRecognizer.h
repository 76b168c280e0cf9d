#pragma once

#include "TdtGreedySearch.h"
#include "TdtModelConfig.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class SerialWorker;

// The neural recogniser as a streaming one. The model sees whole utterances,
// so audio is buffered and decoded in passes over the open utterance: a
// partial pass once at least `partialEverySamples` arrived since the last,
// and a last pass when the utterance finishes (at a pause), which is all the
// work a short utterance costs. An utterance longer than
// `splitAfterSamples` is cut at its quietest frame: the part before the cut
// is decoded once more with `overlapSamples` of what follows, its words are
// final, and decoding goes on from `overlapSamples` before the cut; words
// of the two passes are merged by their times, each kept by the pass whose
// side of the cut its middle lies on.
//
// Given a second, incremental recogniser for partials, that one hears the
// same audio and shows the open utterance while it is spoken, and the model
// decodes it only at its end (and at cuts): re-decoding the open utterance
// every second costs the square of its length.
//
// Once the open audio's end has gone quiet after speech, it is decoded at
// once on a worker of the recogniser's own, so that the finish that follows
// (a release, a pause the voice detector confirms) finds the words decoded
// when nothing but quiet came after. Speech after that pass either cuts the
// utterance in the quiet the pass heard, its words final, or leaves it a
// partial pass (Options::cutAtHeardQuiet). Passes never overlap: one that
// needs the model while such a pass runs waits for it, and a reset (or the
// recogniser's end) waits for it and drops its words.
class NeuralStreamingRecognizer final : public StreamingSpeechRecognizer
{
public:
    // One pass over 16 kHz samples: the words with times from the pass's start.
    using Transcribe = std::function<SpeechResult<SpeechTranscript>(std::span<const float>)>;

    struct Options
    {
        long long partialEverySamples = 16'000;   // re-decode the open utterance about once a second
        long long splitAfterSamples = 20 * 16'000; // longer utterances are cut
        long long overlapSamples = 8'000;          // decoded on both sides of a cut
        int sampleRate = 16'000;
        // Quiet this long after speech starts a pass at once (0: never).
        long long passAfterQuietSamples = 0;
        // Speech after such a pass cuts in the quiet it heard (its words
        // final) instead of leaving it a partial pass.
        bool cutAtHeardQuiet = false;
        // Of the quiet before the open audio's first speech, only this much
        // is decoded (0: all of it). A side's recogniser is reset at each of
        // its pauses, so it hears the other side's whole turn as quiet
        // before its own next words, and every pass would decode it again.
        long long leadingQuietSamples = 0;

        // Meetings: partials each second, cuts past 20 s, a pass once a
        // third of a second has been quiet (the voice detector confirms a
        // pause about a second after the voice stops), half a second of
        // quiet kept before the speech.
        static Options live();
        // Hold-to-talk: the held utterance is cut as it grows, so that at
        // release only about its last second is left to decode, and cut at
        // each pause the user makes; a release after one finds it decoded.
        static Options dictation();
    };

    // `load` makes the pass function for a model folder (the model loaded);
    // it fails with the loader's error.
    using Load = std::function<SpeechResult<Transcribe>(const QString &folder)>;

    // `partials`, when given, is loaded and shows the open utterance's text
    // between passes; it is dropped (and partial passes resume) if it fails.
    NeuralStreamingRecognizer(Load load, Options options, std::unique_ptr<StreamingSpeechRecognizer> partials = nullptr);
    ~NeuralStreamingRecognizer() override;

    std::optional<SpeechRecognizerError> loadModels(const QString &folder) override;
    std::optional<SpeechRecognizerError> append(std::span<const float> samples) override;
    std::optional<SpeechRecognizerError> processBufferedAudio() override;
    QString currentText() override;
    std::variant<QString, SpeechRecognizerError> finish() override;
    void reset() override;

    // The index of the quietest 20 ms frame's first sample in [from, to) of
    // the samples (the earliest of equals); `from` when the range is empty.
    static long long quietestFrame(std::span<const float> samples, long long from, long long to, int frameSamples = 320);

    // Words of the utterance so far, times in seconds from its start.
    std::vector<TimedWord> words() const;
    // Passes run since the last reset (for tests and benchmarks).
    int passes() const { return m_passes; }
    // Whether the partials come from the second recogniser.
    bool hasPartialRecognizer() const { return m_partials != nullptr; }
    // Waits for the pass started at quiet, if one runs, and takes its words
    // (for tests: it otherwise runs beside the caller).
    void waitForQuietPass() { settleQuietPass(true); }

    // Whether a 20 ms frame of `meanSquare` is speech beside the loudest
    // frame heard lately: within 30 dB of it and above a floor no voice is
    // as quiet as.
    static bool isLoud(double meanSquare, double loudest);
    // The 20 ms frame the loudness is judged over, in samples.
    int loudnessFrame() const { return std::max(1, m_options.sampleRate / 50); }

private:
    struct QuietPass;
    void measure(std::span<const float> samples);
    void dropLeadingQuiet();
    void forgetLevelsBeforeOpen();
    void startQuietPassIfDue();
    void settleQuietPass(bool wait);
    // Waits for the pass started at quiet, if one runs, and drops its words.
    void dropQuietPass();
    void applyQuietPass(QuietPass &pass, const SpeechTranscript &heard);
    bool lastPassHeardTheEnd() const;
    bool openAudioHoldsSpeech() const;
    void cutAtHeardQuietIfSpoken();
    long long heardEnd() const { return m_openStart + (long long)m_decodedSamples; }
    void takePass(const SpeechTranscript &heard, size_t samples);

    std::optional<SpeechRecognizerError> splitWhileLong();
    std::optional<SpeechRecognizerError> decodeOpen();
    static QString join(const std::vector<TimedWord> &words);
    void partialsFailed(const std::optional<SpeechRecognizerError> &error);
    void resetPartialsIfDue();

    std::unique_ptr<StreamingSpeechRecognizer> m_partials;
    bool m_resetPartials = false; // its reset is still to be made
    Load m_load;
    Options m_options;
    Transcribe m_transcribe;
    std::vector<float> m_open;        // the audio after the last cut (with its overlap)
    long long m_openStart = 0;        // where m_open begins, in samples since the reset
    double m_keepAfter = 0;           // seconds into m_open before which words belong to the last cut
    std::vector<TimedWord> m_final;   // words before the last cut, times from the utterance's start
    std::vector<TimedWord> m_partial; // words of the last pass over m_open, the same times
    size_t m_decodedSamples = 0;      // of m_open, by the last pass
    int m_passes = 0;

    // The level of the audio, in 20 ms frames since the reset.
    double m_frameSum = 0;
    int m_frameFill = 0;
    double m_loudest = 0;          // mean square of the loudest frame, falling with time
    long long m_speechEnd = -1;    // end of the last loud frame, in samples since the reset; -1: none
    long long m_received = 0;      // samples since the reset
    std::deque<float> m_levels;    // mean square of each whole frame of the open audio on,
    long long m_levelsFrom = 0;    // starting with this frame since the reset
    std::unique_ptr<QuietPass> m_quietPass; // the pass started at quiet, while it runs or waits to be taken
    std::unique_ptr<SerialWorker> m_passWorker; // runs it; made at the first such pass
    struct HeardQuiet
    {
        long long speechEnd, passEnd; // samples since the reset
    };
    std::optional<HeardQuiet> m_heardQuiet; // the quiet the words of m_partial end in, when they came from such a pass
};
