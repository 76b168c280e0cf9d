#pragma once

#include "Platform/Speech/StreamingSpeechRecognizer.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <vector>

struct ps_decoder_s;

// The streaming recogniser over pocketsphinx. A model folder holds, as the
// distribution installs it: the acoustic model folder "en-us", the language
// model "en-us.lm.bin" and the dictionary "cmudict-en-us.dict".
class PocketSphinxRecognizer final : public StreamingSpeechRecognizer
{
public:
    // How the recogniser cuts the audio it is given.
    enum class Segmenting {
        // One utterance from start to finish: the last passes over all of it
        // run when it finishes.
        wholeUtterance,
        // Each pause after speech ends an utterance there and then, so its
        // last passes run while more audio comes; finishing decodes only
        // what followed the last pause. For hold-to-talk and live lines,
        // where the wait after the release or the pause is what the user feels.
        atPauses,
    };

    // How widely the first pass searches.
    enum class Search {
        // pocketsphinx's beams: for dictation, where one misheard word is
        // pasted into the user's text.
        thorough,
        // Narrower first-pass beams and a shorter closing pass, about a
        // sixth less work over speech: for a meeting's two sides, which
        // must keep up with the audio together on a busy machine.
        lean,
    };

    explicit PocketSphinxRecognizer(Segmenting segmenting = Segmenting::wholeUtterance, Search search = Search::thorough);
    ~PocketSphinxRecognizer() override;
    PocketSphinxRecognizer(const PocketSphinxRecognizer &) = delete;
    PocketSphinxRecognizer &operator=(const PocketSphinxRecognizer &) = delete;

    static StreamingSpeechRecognizerFactory factory(Segmenting segmenting = Segmenting::wholeUtterance,
                                                    Search search = Search::thorough);

    // The decoder's settings besides the model files, as pocketsphinx's
    // command-line arguments (its batch decoder takes the same).
    static QStringList decoderSettings(Search search = Search::thorough);

    // Paths, relative to the model folder, of the files a load needs.
    static QStringList requiredFiles();
    // The required files absent (or empty) in the folder, in requiredFiles() order.
    static QStringList missingFiles(const QString &folder);

    std::optional<SpeechRecognizerError> loadModels(const QString &folder) override;
    std::optional<SpeechRecognizerError> append(std::span<const float> samples) override;
    std::optional<SpeechRecognizerError> processBufferedAudio() override;
    QString currentText() override;
    std::variant<QString, SpeechRecognizerError> finish() override;
    // Whole utterances: ends the open utterance now, so its closing passes
    // run while the pause is still being confirmed; the audio that follows
    // waits. On resumeSpeech() the utterance is decoded again from its
    // start, with that audio after it, and goes on as one. Cut at pauses,
    // nothing (its own pauses have closed all but the last short stretch).
    std::optional<SpeechRecognizerError> prepareFinish() override;
    std::optional<SpeechRecognizerError> resumeSpeech() override;
    void reset() override;
    // Made to hear the next audio as one recogniser that heard `missed`
    // too would: it decodes the last frame of it alone, so its acoustic
    // scoring starts from the best Gaussians of a frame of that audio, not
    // from arbitrary ones as a recogniser that has scored nothing does (a
    // word or so changed); its front end hears the rest without decoding
    // it, so its noise and silence levels follow the stream (one that has
    // heard only digital silence takes the faint sound after it, an echo
    // the canceller left, for speech, and lost most of the next phrase); it
    // takes over the running cepstral mean as `earlier` will hold it once
    // its utterance is ended, and its place on the stream's grid of pause
    // checks; and cut at pauses, it opens its utterance where the earlier
    // one's last pause did, so the speech falls on the same frames.
    void continueStreamOf(StreamingSpeechRecognizer &earlier, std::span<const float> missed) override;

    // How much of an open utterance is kept for hearing it again after an
    // early finish; an utterance that has grown longer is heard again from
    // this far back (its start is then long silence, or a stretch the pause
    // detector cuts before that), on the same 10 ms frames.
    static constexpr std::size_t rehearSamples = 25 * 16000;

private:
    std::optional<SpeechRecognizerError> startUtterance();
    std::optional<SpeechRecognizerError> closeUtteranceAtPause();
    QString hypothesis() const;
    bool openUtteranceHeardNothing() const;
    // Keeps decoded samples of the open utterance for resumeSpeech().
    void remember(const short *samples, std::size_t n);
    // Decodes the last frame of `samples` as an utterance of its own.
    void scoreLastFrameOf(std::span<const float> samples);
    // Runs the front end over audio without decoding it (its noise and
    // silence levels follow the audio).
    void followFrontEnd(std::span<const float> samples);

    Segmenting m_segmenting;
    Search m_search;
    ps_decoder_s *m_decoder = nullptr;
    bool m_inUtterance = false;
    bool m_heardSpeech = false;
    std::uint64_t m_decodedSamples = 0; // since the model was loaded
    std::uint64_t m_utteranceStart = 0; // m_decodedSamples when the open utterance started
    // The text of the utterances already closed at pauses.
    QString m_closed;
    std::vector<short> m_pending;
    // Whole utterances: the open utterance's samples (its last rehearSamples or fewer).
    std::vector<short> m_utterance;
    // Finished early (prepareFinish) and not yet resumed or finished: the
    // closed text as it stood before, for resumeSpeech().
    bool m_finishedEarly = false;
    QString m_closedBeforeEarlyFinish;
};
