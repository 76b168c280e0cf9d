#pragma once

#include "Platform/NeuralSpeech/NeuralStreamingRecognizer.h"
#include "Platform/NeuralSpeech/TdtModel.h"
#include "Platform/Speech/StreamingSpeechRecognizer.h"

#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class UserDefaults;

// Speech with its known text, installed with the program: what a neural
// model must transcribe closely before it is used.
struct SpeechCheckClip
{
    std::vector<float> samples; // 16 kHz mono
    QString text;

    static constexpr const char *audioFile = "speech-check.wav";
    static constexpr const char *textFile = "speech-check.txt";

    // The clip in a folder; none when either file is missing or the audio is
    // not 16 kHz mono 16-bit PCM.
    static std::optional<SpeechCheckClip> read(const QString &folder);
    // Where the program keeps it: the folder of its information list, or
    // the one the information list names under "SpeechCheckClipFolder".
    static QString installedFolder();

    // Word error rate of `heard` against `expected`: edits over the expected
    // words, case and punctuation ignored; 1 when nothing is expected but
    // something was heard, 0 when both are empty.
    static double wordErrorRate(const QString &expected, const QString &heard);
};

// Which recogniser the application records and dictates with: the neural
// model when its folder is on disk and passes the self-check at its first
// load, pocketsphinx otherwise. Decided once per state of the model folder
// (a new download is checked again), on whichever worker loads first; the
// others wait for that decision. Thread-safe.
class SpeechRecognizerChoice : public std::enable_shared_from_this<SpeechRecognizerChoice>
{
public:
    // A live side (the far end's cut into utterances of its own), a
    // dictation, or a recording recovered after a crash (decoded afterwards,
    // with no one waiting for its lines).
    enum class Use { live, liveFarEnd, dictation, recovery };

    struct Decision
    {
        bool neural = false;
        QString recognizer;   // the name the log and the Models pane give
        QString neuralFolder; // the model checked; empty when none was on disk
        QString reason;       // why the neural model is not used; empty when it is
        double wordErrorRate = -1; // of the self-check; -1 when none ran
    };

    struct Settings
    {
        // The neural model's folder when it is on disk; empty otherwise.
        std::function<QString()> neuralFolder;
        std::function<std::optional<SpeechCheckClip>()> checkClip;
        // The recogniser used when the neural model is not.
        std::function<std::unique_ptr<StreamingSpeechRecognizer>(Use)> makeFallback;
        QString neuralName = QStringLiteral("neural model");
        QString fallbackName = QStringLiteral("pocketsphinx");
        int threads = 4;
        double maxWordErrorRate = 0.25;
        // Where the one-time notice is remembered; none: once per process.
        UserDefaults *defaults = nullptr;
        // Told once per damaged or failing model, on the deciding thread.
        std::function<void(const QString &title, const QString &detail)> notifyFallback;
        // Told of each new decision, on the deciding thread (it must not
        // call back into the choice).
        std::function<void(const Decision &)> decided;
    };

    static constexpr const char *noticeKey = "transcription.neuralFallbackNotice.v1";

    explicit SpeechRecognizerChoice(Settings settings);

    // The decision for the model folder as it is now; runs the self-check
    // (loading the model, seconds) when the folder changed since the last.
    Decision decide();
    // The last decision made, if any.
    std::optional<Decision> lastDecision() const;
    // The name of the recogniser recordings use now, as the Models pane
    // shows it, without running the check: the decision for the folder as it
    // is, the fallback's while no neural model is on disk or the one on disk
    // was rejected before, and empty while one waits for its check at the
    // next load.
    QString recognizerInUse() const;
    // Whether the neural model on disk now is one the user was already told
    // could not be used (the notice is remembered with the model's files), so
    // a new launch can say so before its first load checks it again.
    bool rejectedBefore() const;

    // Recognisers that ask for the decision when they are loaded.
    StreamingSpeechRecognizerFactory factory(Use use);

private:
    class Chosen;
    Decision check(const QString &folder);
    NeuralStreamingRecognizer::Transcribe passOverAcceptedModel() const;
    static QString folderSignature(const QString &folder);
    QString toldSignature() const;

    Settings m_settings;
    mutable std::mutex m_mutex; // held through a decision, self-check included
    // The last decision, written under both locks and read under this one,
    // so a reader never waits for a check.
    mutable std::mutex m_decisionLock;
    std::optional<Decision> m_decision;
    QString m_signature;
    std::shared_ptr<TdtModel> m_model; // the accepted model, shared by every recogniser
    QString m_noticed;                 // signature the user was told about; under m_decisionLock
};
