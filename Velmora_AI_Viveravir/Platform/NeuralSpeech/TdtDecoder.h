#pragma once

#include "FrameMatrix.h"
#include "TdtGreedySearch.h"
#include "TdtModel.h"

#include <memory>
#include <vector>

// The prediction network: the embedding of the last emitted token through
// the stacked LSTM. It starts from zero state fed the blank (zeros).
class TdtPrediction
{
public:
    explicit TdtPrediction(std::shared_ptr<const TdtModel> model);

    void reset();
    // Feeds a token (the blank: the start) and returns the new output.
    const std::vector<float> &step(int token);
    const std::vector<float> &output() const { return m_output; }

private:
    std::shared_ptr<const TdtModel> m_model;
    std::vector<std::vector<float>> m_hidden, m_cell, m_recurrent;
    std::vector<float> m_output, m_gates;
};

// The joint network and the prediction network over one encoded utterance,
// as the greedy search sees them.
class TdtJointScorer : public TdtScorer
{
public:
    TdtJointScorer(std::shared_ptr<const TdtModel> model, const FrameMatrix &encoded);

    int frameCount() const override { return m_encoderProjection.rows; }
    const float *scores(int frame) override;
    void accept(int token) override;

    // The joint's outputs for an encoder frame and a prediction output.
    static void jointOutputs(const TdtModel &model, const float *encoderProjection, const float *predictionProjection,
                             std::vector<float> &out);

private:
    void projectPrediction();

    std::shared_ptr<const TdtModel> m_model;
    TdtPrediction m_prediction;
    FrameMatrix m_encoderProjection; // frames x joint width, with the bias
    std::vector<float> m_predictionProjection;
    std::vector<float> m_scores;
};
