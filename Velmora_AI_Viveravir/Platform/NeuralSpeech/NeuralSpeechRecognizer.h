#pragma once

#include "ConformerEncoder.h"
#include "MelFrontend.h"
#include "TdtGreedySearch.h"
#include "TdtModel.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

// The on-device neural recogniser: a FastConformer-TDT model on the
// runtime's kernels and thread pool. Audio is buffered and each pass
// transcribes the whole utterance buffered since the last reset.
class NeuralSpeechRecognizer : public StreamingSpeechRecognizer
{
public:
    // The longest pass: memory and attention grow with the utterance, so
    // longer audio is to be cut at pauses first.
    static constexpr int kMaxUtteranceSeconds = 300;

    struct Options
    {
        int threads = 0; // 0: one per core
        TdtLoadOptions load;
    };

    NeuralSpeechRecognizer();
    explicit NeuralSpeechRecognizer(Options options);
    // Over a model already loaded (its weights and thread pool shared with
    // every recogniser over it): ready at once, loadModels() not needed.
    explicit NeuralSpeechRecognizer(std::shared_ptr<TdtModel> model);

    std::optional<SpeechRecognizerError> loadModels(const QString &folder) override;
    std::optional<SpeechRecognizerError> append(std::span<const float> samples) override;
    std::optional<SpeechRecognizerError> processBufferedAudio() override;
    QString currentText() override { return m_transcript.text; }
    std::variant<QString, SpeechRecognizerError> finish() override;
    void reset() override;

    // One utterance of 16 kHz mono float samples, with word times.
    SpeechResult<SpeechTranscript> transcribe(std::span<const float> samples) const;
    // The words of the last pass.
    const SpeechTranscript &transcript() const { return m_transcript; }

    std::shared_ptr<TdtModel> model() const { return m_model; }

private:
    Options m_options;
    std::shared_ptr<ThreadPool> m_pool;
    std::shared_ptr<TdtModel> m_model;
    std::unique_ptr<MelFrontend> m_frontend;
    std::unique_ptr<ConformerEncoder> m_encoder;
    std::vector<float> m_audio;
    size_t m_processedSamples = 0;
    SpeechTranscript m_transcript;
};
