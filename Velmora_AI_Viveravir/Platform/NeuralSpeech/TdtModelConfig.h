#pragma once

#include "Platform/Speech/StreamingSpeechRecognizer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <variant>
#include <vector>

// Fallible results of the neural recogniser.
template <typename T>
using SpeechResult = std::variant<T, SpeechRecognizerError>;

inline SpeechRecognizerError speechError(const QString &description)
{
    return SpeechRecognizerError{description};
}

// What config.json says about a FastConformer-TDT model: the filterbank,
// the encoder, the prediction network, the joint and the decoding. Every
// dimension is bounded before anything is sized by it, so that all products
// the recogniser forms fit an int.
struct TdtModelConfig
{
    // Filterbank features.
    int sampleRate = 16000;
    int fftSize = 512;
    int windowLength = 400;
    int hopLength = 160;
    int melCount = 128;

    // Encoder.
    int featuresIn = 128;
    int layerCount = 0;
    int modelWidth = 0;
    int headCount = 0;
    int feedForwardWidth = 0;
    int subsamplingChannels = 0;
    int subsamplingFactor = 8;
    int convKernel = 9;
    bool useBias = false; // Linear and Conv1d layers of the conformer blocks
    bool useBiasStated = false; // else the weights tell

    // Prediction network and joint.
    int predictionWidth = 0;
    int predictionLayers = 0;
    int jointWidth = 0;
    QStringList vocabulary; // SentencePiece pieces; the blank follows them
    std::vector<int> durations;
    int maxSymbolsPerFrame = 10;

    int blankToken() const { return int(vocabulary.size()); }
    int tokenOutputs() const { return int(vocabulary.size()) + 1; }
    int jointOutputs() const { return tokenOutputs() + int(durations.size()); }
    int headWidth() const { return modelWidth / headCount; }
    // Width of the frequency axis after the three stride-2 convolutions.
    int subsampledFeatures() const;
    double frameSeconds() const { return double(subsamplingFactor) * hopLength / sampleRate; }

    static SpeechResult<TdtModelConfig> fromJson(const QByteArray &json);
};
