#pragma once

#include "FrameMatrix.h"
#include "TdtModelConfig.h"

#include "FourierTransform.h"
#include "Platform/LanguageModel/ThreadPool.h"

#include <span>
#include <vector>

// The model's filterbank features: pre-emphasis, a centred STFT (the signal
// mirrored at its ends) with a symmetric Hann window inside the FFT frame, the power spectrum through
// Slaney-normalised mel filters, the log with a small guard, and per-feature
// normalisation over the valid frames. Deterministic (no dither).
class MelFrontend
{
public:
    // pool: shares the frames out over its threads (the same features as
    // on one thread); none: the calling thread does them all.
    explicit MelFrontend(const TdtModelConfig &config, ThreadPool *pool = nullptr);

    // frames x mels; floor(samples / hop) + 1 frames, the last one centred
    // on the end of the signal. Fewer than two frames give none: the
    // normalisation needs a spread.
    FrameMatrix compute(std::span<const float> samples) const;

    int validFrames(size_t samples) const { return samples == 0 ? 0 : int(samples / size_t(m_hop)) + 1; }

private:
    void parallelFor(int count, const std::function<void(int, int)> &body) const;

    int m_fftSize;
    int m_hop;
    int m_mels;
    std::vector<double> m_window;  // fftSize, the Hann window centred in it
    std::vector<double> m_filters; // mels x (fftSize / 2 + 1)
    std::vector<int> m_filterBegin, m_filterEnd; // non-zero span of each filter
    FourierTransform m_transform; // fftSize
    ThreadPool *m_pool;
};
