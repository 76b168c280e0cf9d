#pragma once

#include "Platform/Speech/StreamingSpeechRecognizer.h"

#include <QStringList>
#include <vector>

struct ps_decoder_s;

// The streaming recogniser over pocketsphinx. A model folder holds, as the
// distribution installs it: the acoustic model folder "en-us", the language
// model "en-us.lm.bin" and the dictionary "cmudict-en-us.dict".
class PocketSphinxRecognizer final : public StreamingSpeechRecognizer
{
public:
    PocketSphinxRecognizer();
    ~PocketSphinxRecognizer() override;
    PocketSphinxRecognizer(const PocketSphinxRecognizer &) = delete;
    PocketSphinxRecognizer &operator=(const PocketSphinxRecognizer &) = delete;

    static StreamingSpeechRecognizerFactory factory();

    // Paths, relative to the model folder, of the files a load needs.
    static QStringList requiredFiles();
    // The required files absent (or empty) in the folder, in requiredFiles() order.
    static QStringList missingFiles(const QString &folder);

    std::optional<SpeechRecognizerError> loadModels(const QString &folder) override;
    std::optional<SpeechRecognizerError> append(std::span<const float> samples) override;
    std::optional<SpeechRecognizerError> processBufferedAudio() override;
    QString currentText() override;
    std::variant<QString, SpeechRecognizerError> finish() override;
    void reset() override;

private:
    std::optional<SpeechRecognizerError> startUtterance();

    ps_decoder_s *m_decoder = nullptr;
    bool m_inUtterance = false;
    std::vector<short> m_pending;
};
