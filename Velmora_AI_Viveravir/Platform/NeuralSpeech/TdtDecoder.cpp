/*
 * Computes the token and duration scores that the greedy search reads. TdtJointScorer projects the
 * encoded frames once, in its constructor, and keeps one projected prediction vector beside them;
 * scores() joins the two for a frame. accept() runs a token through the LSTM in TdtPrediction and
 * projects the new output, so scores for the same frame differ after it. The results of scores()
 * and step() live in member buffers that the next call overwrites.
 */
#include "TdtDecoder.h"

#include <algorithm>
#include <cmath>

namespace {

inline float sigmoid(float x)
{
    return 1.0f / (1.0f + std::exp(-x));
}

// The bias loop runs over the bias's own length, so a layer without one gets the plain product. y
// must hold as many floats as the weight has rows.
void multiplyOne(const TdtModel &model, const TdtLinear &layer, const float *x, float *y)
{
    multiplyMatrix(model.kernels(), layer.weight, x, 1, y, model.pool());
    for (size_t i = 0; i < layer.bias.size(); ++i)
        y[i] += layer.bias[i];
}

} // namespace

TdtPrediction::TdtPrediction(std::shared_ptr<const TdtModel> model) : m_model(std::move(model))
{
    reset();
}

void TdtPrediction::reset()
{
    const TdtModelConfig &c = m_model->config();
    const size_t width = size_t(c.predictionWidth), layers = size_t(c.predictionLayers);
    m_hidden.assign(layers, std::vector<float>(width, 0.0f));
    m_cell = m_hidden;
    m_output.assign(width, 0.0f);
    m_gates.assign(4 * width, 0.0f);
    m_recurrent.assign(layers, std::vector<float>(4 * width, 0.0f));
}

// The four gates lie one after another in m_gates and m_recurrent: with width 2, entries 0-1 are
// the input gate, 2-3 forget, 4-5 candidate and 6-7 output.
const std::vector<float> &TdtPrediction::step(int token)
{
    const TdtModelConfig &c = m_model->config();
    const TdtPredictionWeights &w = m_model->prediction();
    const int width = c.predictionWidth;
    // Keeps the embedding lookup in range: -1 reads row 0, and a token past the end reads the
    // blank's row.
    const int clamped = std::clamp(token, 0, c.blankToken());
    const float *x = w.embedding.data() + ptrdiff_t(clamped) * width;
    // Every layer's recurrent product reads only the last step's state, so
    // they share one pass of the pool with the first layer's input product;
    // each later layer's input product then waits for the layer below.
    std::vector<MatrixProduct> products{{&w.layers[0].input.weight, m_gates.data(), x}};
    for (size_t l = 0; l < w.layers.size(); ++l)
        products.push_back({&w.layers[l].hidden, m_recurrent[l].data(), m_hidden[l].data()});
    multiplyMatrices(m_model->kernels(), products, nullptr, 1, m_model->pool());
    for (size_t l = 0; l < w.layers.size(); ++l) {
        const TdtLinear &input = w.layers[l].input;
        if (l > 0)
            multiplyMatrix(m_model->kernels(), input.weight, x, 1, m_gates.data(), m_model->pool());
        for (size_t i = 0; i < input.bias.size(); ++i)
            m_gates[i] += input.bias[i];
        const std::vector<float> &r = m_recurrent[l];
        std::vector<float> &h = m_hidden[l], &cell = m_cell[l];
        for (int j = 0; j < width; ++j) {
            const float i = sigmoid(m_gates[size_t(j)] + r[size_t(j)]);
            const float f = sigmoid(m_gates[size_t(width + j)] + r[size_t(width + j)]);
            const float g = std::tanh(m_gates[size_t(2 * width + j)] + r[size_t(2 * width + j)]);
            const float o = sigmoid(m_gates[size_t(3 * width + j)] + r[size_t(3 * width + j)]);
            // With f = 0.5, an old cell of 2, i = 1 and g = 0.25 the new cell is 1.25. The hidden
            // value below needs this new cell, so the order matters.
            cell[size_t(j)] = f * cell[size_t(j)] + i * g;
            h[size_t(j)] = o * std::tanh(cell[size_t(j)]);
        }
        x = h.data();
    }
    m_output = m_hidden.back();
    return m_output;
}

// m_prediction is built from m_model because the parameter has already been moved from; m_model
// must therefore stay declared before it.
TdtJointScorer::TdtJointScorer(std::shared_ptr<const TdtModel> model, const FrameMatrix &encoded)
    : m_model(std::move(model)), m_prediction(m_model)
{
    const TdtJointWeights &j = m_model->joint();
    m_encoderProjection = FrameMatrix(encoded.rows, j.encoder.weight.rows);
    if (encoded.rows > 0) {
        multiplyMatrix(m_model->kernels(), j.encoder.weight, encoded.values.data(), encoded.rows,
                       m_encoderProjection.values.data(), m_model->pool());
        for (int t = 0; t < encoded.rows; ++t)
            for (int k = 0; k < m_encoderProjection.cols; ++k)
                m_encoderProjection.row(t)[k] += j.encoder.bias[size_t(k)];
    }
    // The blank is the start token, so frame 0 can be scored before a token has been accepted.
    m_prediction.step(m_model->config().blankToken());
    projectPrediction();
}

void TdtJointScorer::projectPrediction()
{
    const TdtJointWeights &j = m_model->joint();
    m_predictionProjection.resize(size_t(j.prediction.weight.rows));
    multiplyOne(*m_model, j.prediction, m_prediction.output().data(), m_predictionProjection.data());
}

void TdtJointScorer::jointOutputs(const TdtModel &model, const float *encoderProjection,
                                  const float *predictionProjection, std::vector<float> &out)
{
    const TdtJointWeights &j = model.joint();
    std::vector<float> hidden(size_t(j.output.weight.cols));
    // The sum is clipped at zero: -0.5 and 0.2 give 0, 0.5 and 0.2 give 0.7.
    for (size_t k = 0; k < hidden.size(); ++k)
        hidden[k] = std::max(0.0f, encoderProjection[k] + predictionProjection[k]);
    out.resize(size_t(j.output.weight.rows));
    multiplyOne(model, j.output, hidden.data(), out.data());
}

const float *TdtJointScorer::scores(int frame)
{
    jointOutputs(*m_model, m_encoderProjection.row(frame), m_predictionProjection.data(), m_scores);
    return m_scores.data();
}

void TdtJointScorer::accept(int token)
{
    m_prediction.step(token);
    projectPrediction();
}
