#include "ConformerEncoder.h"

#include "FrameMatmul.h"
#include "FramePanel.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>

namespace {

constexpr int kExpChunk = 256;
// The most the projected encodings of all blocks may take to be made ahead
// and kept for later passes (a 10 s utterance's take 24 MB on the catalog's
// model, a 20 s one's 49 MB).
constexpr size_t kProjectedPositionsBytes = size_t(48) << 20;
// They are made for a length rounded up to a multiple of this many frames
// (about 5 s), so that the passes over an utterance that grows second by
// second (the live partials) mostly find them made.
constexpr int kProjectedPositionsStep = 64;

// out[i] = x[i] * sigmoid(x[i]) through the kernels' vector exp (out may
// be x).
void silu(const MatrixKernels &kernels, const float *x, float *out, int n)
{
    float e[kExpChunk];
    for (int i0 = 0; i0 < n; i0 += kExpChunk) {
        const int m = std::min(kExpChunk, n - i0);
        const float *xi = x + i0;
        float *oi = out + i0;
        for (int i = 0; i < m; ++i)
            e[i] = -xi[i];
        kernels.expInPlace(e, m);
        for (int i = 0; i < m; ++i)
            oi[i] = xi[i] / (1.0f + e[i]);
    }
}

// out[i] = a[i] * sigmoid(b[i]): the gated linear unit.
void gatedInPlace(const MatrixKernels &kernels, const float *a, const float *b, float *out, int n)
{
    float e[kExpChunk];
    for (int i0 = 0; i0 < n; i0 += kExpChunk) {
        const int m = std::min(kExpChunk, n - i0);
        for (int i = 0; i < m; ++i)
            e[i] = -b[i0 + i];
        kernels.expInPlace(e, m);
        for (int i = 0; i < m; ++i)
            out[i0 + i] = a[i0 + i] / (1.0f + e[i]);
    }
}

// channels x 9 -> 9 x channels.
std::vector<float> tapMajor(const std::vector<float> &kernel, int channels)
{
    std::vector<float> out(kernel.size());
    for (int c = 0; c < channels; ++c)
        for (int k = 0; k < 9; ++k)
            out[size_t(k) * size_t(channels) + size_t(c)] = kernel[size_t(c) * 9 + size_t(k)];
    return out;
}

int halved(int n)
{
    return (n - 1) / 2 + 1;
}

// The sums run in eight float lanes, which the compiler makes vector
// adds, and meet in double; their rounding is far below the 8-bit weights'.
void normalizeRow(const float *in, float *out, int cols, const std::vector<float> &weight, const std::vector<float> &bias)
{
    constexpr int L = 8;
    const int whole = cols / L * L;
    float lanes[L] = {};
    for (int j = 0; j < whole; j += L)
        for (int l = 0; l < L; ++l)
            lanes[l] += in[j + l];
    double mean = 0;
    for (int l = 0; l < L; ++l)
        mean += lanes[l];
    for (int j = whole; j < cols; ++j)
        mean += in[j];
    mean /= cols;
    const float m = float(mean);
    float squares[L] = {};
    for (int j = 0; j < whole; j += L)
        for (int l = 0; l < L; ++l) {
            const float d = in[j + l] - m;
            squares[l] += d * d;
        }
    double var = 0;
    for (int l = 0; l < L; ++l)
        var += squares[l];
    for (int j = whole; j < cols; ++j)
        var += double(in[j] - m) * double(in[j] - m);
    const float inv = float(1.0 / std::sqrt(var / cols + 1e-5));
    for (int j = 0; j < cols; ++j)
        out[j] = (in[j] - m) * inv * weight[size_t(j)] + bias[size_t(j)];
}

FrameRowTransform normalizing(const std::vector<float> &weight, const std::vector<float> &bias, int cols)
{
    return [&weight, &bias, cols](const float *in, float *out) { normalizeRow(in, out, cols, weight, bias); };
}

// x's row += scale * y's row, in place, then normalised into out: the
// residual sum done as the next product packs its frames (each row once),
// instead of in a pass of the calling thread alone.
FrameRowTransform addingThenNormalizing(FrameMatrix &x, const FrameMatrix &y, float scale,
                                        const std::vector<float> &weight, const std::vector<float> &bias)
{
    return [&x, &y, scale, &weight, &bias](const float *in, float *out) {
        const int t = int((in - x.values.data()) / x.cols);
        float *row = x.row(t);
        const float *added = y.row(t);
        for (int j = 0; j < x.cols; ++j)
            row[j] += scale * added[j];
        normalizeRow(row, out, x.cols, weight, bias);
    };
}

// The previous block's last step and this block's first normalisation in
// one: x's row += 0.5 * y's row (that block's last half feed-forward), its
// output normalisation into y's row (the block's output, made in place of
// the output it adds), then this one's into out.
FrameRowTransform finishingThenNormalizing(FrameMatrix &x, FrameMatrix &y, const TdtConformerLayer &previous,
                                           const std::vector<float> &weight, const std::vector<float> &bias)
{
    return [&x, &y, &previous, &weight, &bias](const float *in, float *out) {
        const int t = int((in - x.values.data()) / x.cols);
        float *row = x.row(t), *finished = y.row(t);
        for (int j = 0; j < x.cols; ++j)
            row[j] += 0.5f * finished[j];
        normalizeRow(row, finished, x.cols, previous.outNormWeight, previous.outNormBias);
        normalizeRow(finished, out, x.cols, weight, bias);
    };
}

} // namespace

ConformerEncoder::ConformerEncoder(std::shared_ptr<const TdtModel> model) : m_model(std::move(model))
{
    const int channels = m_model->config().subsamplingChannels;
    m_conv0 = tapMajor(m_model->subsampling().conv0, channels);
    m_depthwise1 = tapMajor(m_model->subsampling().depthwise1, channels);
    m_depthwise2 = tapMajor(m_model->subsampling().depthwise2, channels);
    const int width = m_model->config().modelWidth, kernel = m_model->config().convKernel;
    for (const TdtConformerLayer &layer : m_model->layers()) {
        std::vector<float> taps(layer.depthwise.size());
        for (int j = 0; j < width; ++j)
            for (int tap = 0; tap < kernel; ++tap)
                taps[size_t(tap) * size_t(width) + size_t(j)] =
                    layer.depthwise[size_t(j) * size_t(kernel) + size_t(tap)];
        m_convTaps.push_back(std::move(taps));
    }
}

void ConformerEncoder::linear(const TdtLinear &layer, const FrameMatrix &x, FrameMatrix &y) const
{
    linears({{&layer, &y}}, x, nullptr);
}

void ConformerEncoder::linears(std::span<const std::pair<const TdtLinear *, FrameMatrix *>> layers,
                               const FrameMatrix &x, const FrameRowTransform &transform) const
{
    std::vector<FrameProduct> products;
    for (const auto &[layer, y] : layers) {
        y->reshape(x.rows, layer->weight.rows);
        products.push_back({&layer->weight, y->values.data(), layer->levels, layer->bias.empty() ? nullptr : layer->bias.data()});
    }
    if (x.rows == 0)
        return;
    multiplyFrames(widestFrameKernels(m_model->kernels()), products, x.values.data(), x.rows, x.cols, transform,
                   m_model->pool());
}

FrameMatrix ConformerEncoder::relativePositions(int frames, int width, ThreadPool *pool)
{
    FrameMatrix pe(2 * frames - 1, width);
    std::vector<double> frequencies(size_t(width / 2));
    for (size_t f = 0; f < frequencies.size(); ++f)
        frequencies[f] = std::exp(-double(2 * f) * std::log(10000.0) / width);
    const auto rows = [&](int k0, int k1) {
        for (int k = k0; k < k1; ++k) {
            const double position = double(frames - 1 - k);
            float *r = pe.row(k);
            for (size_t f = 0; f < frequencies.size(); ++f) {
                const double angle = position * frequencies[f];
                r[2 * f] = float(std::sin(angle));
                r[2 * f + 1] = float(std::cos(angle));
            }
        }
    };
    if (pool)
        pool->parallelFor(pe.rows, 8, rows);
    else
        rows(0, pe.rows);
    return pe;
}

FrameMatrix ConformerEncoder::subsample(const FrameMatrix &mel) const
{
    const TdtModelConfig &c = m_model->config();
    const TdtSubsamplingWeights &s = m_model->subsampling();
    const int C = c.subsamplingChannels;
    ThreadPool &pool = m_model->pool();
    if (mel.rows == 0)
        return FrameMatrix(0, c.modelWidth);

    // Stride-2 3x3 convolution of the one input channel, then ReLU: one
    // output frame (frequencies x channels) at a time.
    const int T1 = halved(mel.rows), F1 = halved(mel.cols);
    // The channels in runs of kRun whose sums stay in registers over the
    // nine taps (the same sums, in the same order, as channel by channel).
    constexpr int kRun = 32;
    auto firstConvolution = [&](int t, float *frame) {
        for (int f = 0; f < F1; ++f) {
            float *o = frame + size_t(f) * size_t(C);
            const auto taps = [&](int k0, int n, float *sums) {
                std::copy_n(s.conv0Bias.data() + k0, n, sums);
                for (int i = 0; i < 3; ++i) {
                    const int ti = 2 * t + i - 1;
                    if (ti < 0 || ti >= mel.rows)
                        continue;
                    for (int j = 0; j < 3; ++j) {
                        const int fj = 2 * f + j - 1;
                        if (fj < 0 || fj >= mel.cols)
                            continue;
                        const float v = mel.row(ti)[fj];
                        const float *w = m_conv0.data() + size_t(i * 3 + j) * size_t(C) + size_t(k0);
                        for (int k = 0; k < n; ++k)
                            sums[k] += w[k] * v;
                    }
                }
                for (int k = 0; k < n; ++k)
                    o[k0 + k] = std::max(sums[k], 0.0f);
            };
            int k0 = 0;
            for (; k0 + kRun <= C; k0 += kRun) {
                float sums[kRun];
                taps(k0, kRun, sums);
            }
            if (k0 < C) {
                float sums[kRun];
                taps(k0, C - k0, sums);
            }
        }
    };

    // Stride-2 depthwise 3x3 over frames that input(t) writes, then the
    // pointwise layer and ReLU.
    auto depthwise = [&](int inT, int inF, const std::vector<float> &kernel, const std::vector<float> &bias,
                         const std::function<const float *(int t, std::vector<float> &scratch)> &input, int &outT,
                         int &outF) {
        outT = halved(inT);
        outF = halved(inF);
        FrameMatrix d(outT * outF, C);
        const int oT = outT, oF = outF;
        pool.parallelFor(oT, 1, [&](int t0, int t1) {
            // An input frame serves two outputs: the last one of an output
            // is the first of the next, and is kept for it.
            std::vector<float> scratch[3];
            int made[3] = {-1, -1, -1};
            const float *kept[3] = {nullptr, nullptr, nullptr};
            for (int t = t0; t < t1; ++t) {
                const float *frames[3] = {nullptr, nullptr, nullptr};
                int taken[3] = {-1, -1, -1};
                for (int i = 0; i < 3; ++i) {
                    const int ti = 2 * t + i - 1;
                    if (ti < 0 || ti >= inT)
                        continue;
                    int slot = int(std::find(made, made + 3, ti) - made);
                    if (slot == 3) {
                        slot = 0;
                        while (std::find(taken, taken + 3, slot) != taken + 3)
                            ++slot;
                        kept[slot] = input(ti, scratch[slot]);
                        made[slot] = ti;
                    }
                    taken[i] = slot;
                    frames[i] = kept[slot];
                }
                for (int f = 0; f < oF; ++f) {
                    float *o = d.row(t * oF + f);
                    std::copy(bias.begin(), bias.end(), o);
                    for (int i = 0; i < 3; ++i) {
                        if (!frames[i])
                            continue;
                        for (int j = 0; j < 3; ++j) {
                            const int fj = 2 * f + j - 1;
                            if (fj < 0 || fj >= inF)
                                continue;
                            const float *v = frames[i] + size_t(fj) * size_t(C);
                            const float *w = kernel.data() + size_t(i * 3 + j) * size_t(C);
                            for (int k = 0; k < C; ++k)
                                o[k] += w[k] * v[k];
                        }
                    }
                }
            }
        });
        return d;
    };
    auto pointwise = [&](const FrameMatrix &d, const TdtLinear &layer) {
        FrameMatrix p;
        linear(layer, d, p);
        pool.parallelFor(p.rows, 64, [&](int r0, int r1) {
            for (float *v = p.row(r0), *end = p.row(r1); v < end; ++v)
                *v = std::max(*v, 0.0f);
        });
        return p;
    };
    // The first convolution's frames are made where the depthwise layer
    // needs them (a frame serves two outputs, so it is made twice), so its
    // output - the largest of the encoder - never exists whole.
    int T2, F2, T3, F3;
    const FrameMatrix b = pointwise(depthwise(T1, F1, m_depthwise1, s.depthwise1Bias,
                                              [&](int t, std::vector<float> &scratch) {
                                                  scratch.resize(size_t(F1) * size_t(C));
                                                  firstConvolution(t, scratch.data());
                                                  return static_cast<const float *>(scratch.data());
                                              },
                                              T2, F2),
                                    s.pointwise1);
    const FrameMatrix e = pointwise(depthwise(T2, F2, m_depthwise2, s.depthwise2Bias,
                                              [&](int t, std::vector<float> &) { return b.row(t * F2); }, T3, F3),
                                    s.pointwise2);

    // Channel-major flatten of each frame, then the projection to the width.
    FrameMatrix flat(T3, C * F3);
    pool.parallelFor(T3, 4, [&](int t0, int t1) {
        for (int t = t0; t < t1; ++t) {
            float *o = flat.row(t);
            for (int f = 0; f < F3; ++f) {
                const float *v = e.row(t * F3 + f);
                for (int k = 0; k < C; ++k)
                    o[k * F3 + f] = v[k];
            }
        }
    });
    FrameMatrix out;
    linear(s.out, flat, out);
    return out;
}

void ConformerEncoder::feedForward(const TdtLinear &up, const TdtLinear &down, const FrameRowTransform &input,
                                   const FrameMatrix &x, Workspace &ws) const
{
    linears({{&up, &ws.hidden}}, x, input);
    feedForwardDown(up, down, ws);
}

void ConformerEncoder::feedForwardDown(const TdtLinear &up, const TdtLinear &down, Workspace &ws) const
{
    // The activation is applied as the down projection takes its frames.
    const MatrixKernels &kernels = m_model->kernels();
    const int cols = up.weight.rows;
    linears({{&down, &ws.y}}, ws.hidden, [&kernels, cols](const float *in, float *out) {
        silu(kernels, in, out, cols);
    });
}

void ConformerEncoder::attention(const TdtConformerLayer &layer, const FrameMatrix &x, const FrameRowTransform &input,
                                 const FrameMatrix &positions, PositionRows projectedPositions, Workspace &ws) const
{
    const TdtModelConfig &c = m_model->config();
    const MatrixKernels &kernels = m_model->kernels();
    const int T = x.rows, d = c.modelWidth, heads = c.headCount, dk = c.headWidth();
    const FrameMatrix &q = ws.q, &k = ws.k, &v = ws.v;
    linears({{&layer.query, &ws.q}, {&layer.key, &ws.k}, {&layer.value, &ws.v}}, x, input);
    if (!projectedPositions.first) {
        linear(layer.position, positions, ws.p);
        projectedPositions = {ws.p.values.data(), ws.p.rows};
    }
    // The encodings' rows, as a matrix of the width.
    const struct
    {
        const float *first;
        int rows;
        size_t width;
        const float *row(int r) const { return first + size_t(r) * width; }
    } p{projectedPositions.first, projectedPositions.rows, size_t(d)};
    FrameMatrix &context = ws.context;
    context.reshape(T, d);
    // The weighted sum of the values in registers where it makes exactly
    // what this kernel set's addScaled makes.
    const MatrixKernels *avx2 = MatrixKernels::avx2();
    const FrameWeightedSum weightedSum =
        avx2 && kernels.addScaled == avx2->addScaled ? avx2FrameWeightedSumIfBuilt() : nullptr;
    if (!weightedSum)
        std::fill(context.values.begin(), context.values.end(), 0.0f);
    const float scale = 1.0f / std::sqrt(float(dk));
    // Keys and position encodings per head in blocks of kAttentionBlock
    // rows, transposed, so that the kernels score a tile of queries against
    // a whole block at once.
    constexpr int B = kAttentionBlock;
    const int keyBlocks = (T + B - 1) / B, positionBlocks = (p.rows + B - 1) / B;
    const size_t blockSize = size_t(dk) * B;
    std::vector<float> &keysT = ws.keysT, &positionsT = ws.positionsT;
    // Every value is written below, the last blocks' rows past the keys
    // (encodings) as zeros: by the threads, not in a pass of the caller.
    keysT.resize(size_t(heads) * size_t(keyBlocks) * blockSize);
    positionsT.resize(size_t(heads) * size_t(positionBlocks) * blockSize);
    ThreadPool &pool = m_model->pool();
    // Eight rows at a time in 8 x 8 transposes where the kernels have them
    // (the rows past `count` as zeros, so that every value of the blocks
    // is written), else value by value.
    const FramePanelPack transpose8 = dk % 8 == 0 ? avx2FramePanelPackIfBuilt() : nullptr;
    const auto transposeRows = [&](float *blocks, int count, const auto &rowOf) {
        const int blockCount = (count + B - 1) / B;
        if (transpose8) {
            std::vector<float> rows(size_t(8) * size_t(dk));
            for (int j0 = 0; j0 < blockCount * B; j0 += 8) {
                for (int i = 0; i < 8; ++i) {
                    float *row = rows.data() + size_t(i) * size_t(dk);
                    if (j0 + i < count)
                        std::copy_n(rowOf(j0 + i), dk, row);
                    else
                        std::fill_n(row, dk, 0.0f);
                }
                transpose8(rows.data(), dk, blocks + size_t(j0 / B) * blockSize + size_t(j0 % B), B);
            }
            return;
        }
        float *lastBlock = blocks + size_t(blockCount - 1) * blockSize;
        const int used = count - (blockCount - 1) * B;
        for (int e = 0; e < dk; ++e)
            std::fill(lastBlock + size_t(e) * B + size_t(used), lastBlock + size_t(e + 1) * B, 0.0f);
        for (int j = 0; j < count; ++j) {
            float *block = blocks + size_t(j / B) * blockSize;
            const float *row = rowOf(j);
            for (int e = 0; e < dk; ++e)
                block[size_t(e) * B + size_t(j % B)] = row[e];
        }
    };
    const auto transposeHead = [&](int h) {
        transposeRows(keysT.data() + size_t(h) * size_t(keyBlocks) * blockSize, T,
                      [&](int j) { return k.row(j) + size_t(h) * dk; });
        transposeRows(positionsT.data() + size_t(h) * size_t(positionBlocks) * blockSize, p.rows,
                      [&](int r) { return p.row(r) + size_t(h) * dk; });
    };
    // A head's blocks are made by the first thread to score its queries (0:
    // not begun, 1: being made, 2: made); one that finds them being made
    // makes the next heads' meanwhile. No pass of the threads of their own.
    const std::unique_ptr<std::atomic<int>[]> headState = std::make_unique<std::atomic<int>[]>(size_t(heads));
    const auto claimHead = [&](int h) {
        int expected = 0;
        if (headState[size_t(h)].load(std::memory_order_acquire) != 0
            || !headState[size_t(h)].compare_exchange_strong(expected, 1, std::memory_order_acq_rel))
            return false;
        transposeHead(h);
        headState[size_t(h)].store(2, std::memory_order_release);
        return true;
    };
    const auto awaitHead = [&](int h) {
        claimHead(h);
        for (int ahead = h + 1; headState[size_t(h)].load(std::memory_order_acquire) != 2;)
            if (ahead < heads)
                claimHead(ahead++);
            else
                std::this_thread::yield();
    };
    constexpr int kQueries = 8;
    const int queryTiles = (T + kQueries - 1) / kQueries;
    pool.parallelFor(heads * queryTiles, 1, [&](int begin, int end) {
        std::vector<float> qu(size_t(kQueries) * dk), qv(size_t(kQueries) * dk);
        std::vector<float> content(size_t(kQueries) * size_t(keyBlocks) * B), weights(size_t(kQueries) * size_t(T));
        std::vector<float> relative(size_t(kQueries) * size_t(positionBlocks) * B), tile(size_t(kQueries) * B);
        for (int item = begin; item < end; ++item) {
            const int h = item / queryTiles, i0 = (item % queryTiles) * kQueries, m = std::min(kQueries, T - i0);
            awaitHead(h);
            for (int i = 0; i < m; ++i) {
                const float *qi = q.row(i0 + i) + size_t(h) * dk;
                for (int e = 0; e < dk; ++e) {
                    qu[size_t(i) * dk + size_t(e)] = qi[e] + layer.biasU[size_t(h) * dk + size_t(e)];
                    qv[size_t(i) * dk + size_t(e)] = qi[e] + layer.biasV[size_t(h) * dk + size_t(e)];
                }
            }
            // Scores against every key, and against the position rows that
            // these queries' distances reach: query i meets row T-1-i+j of
            // the encodings for key j (the relative shift, without forming
            // the shifted matrix).
            const auto score = [&](const std::vector<float> &queries, const std::vector<float> &blocksT, int blocks,
                                   int firstBlock, int lastBlock, std::vector<float> &out) {
                for (int b = firstBlock; b <= lastBlock; ++b) {
                    kernels.blockScores(queries.data(), m,
                                        blocksT.data() + (size_t(h) * size_t(blocks) + size_t(b)) * blockSize, dk,
                                        tile.data());
                    for (int i = 0; i < m; ++i)
                        std::copy_n(tile.data() + size_t(i) * B, B,
                                    out.data() + (size_t(i) * size_t(blocks) + size_t(b)) * B);
                }
            };
            score(qu, keysT, keyBlocks, 0, keyBlocks - 1, content);
            score(qv, positionsT, positionBlocks, (T - 1 - (i0 + m - 1)) / B, (2 * T - 2 - i0) / B, relative);
            for (int i = 0; i < m; ++i) {
                const float *ac = content.data() + size_t(i) * size_t(keyBlocks) * B;
                const float *bd = relative.data() + size_t(i) * size_t(positionBlocks) * B + (T - 1 - (i0 + i));
                float *scores = weights.data() + size_t(i) * size_t(T);
                float highest = -INFINITY;
                for (int j = 0; j < T; ++j) {
                    scores[j] = (ac[j] + bd[j]) * scale;
                    highest = std::max(highest, scores[j]);
                }
                for (int j = 0; j < T; ++j)
                    scores[j] -= highest;
                kernels.expInPlace(scores, T);
                float sum = 0;
                for (int j = 0; j < T; ++j)
                    sum += scores[j];
                if (weightedSum) {
                    for (int j = 0; j < T; ++j)
                        scores[j] /= sum;
                } else {
                    float *o = context.row(i0 + i) + size_t(h) * dk;
                    for (int j = 0; j < T; ++j)
                        kernels.addScaled(o, scores[j] / sum, v.row(j) + size_t(h) * dk, dk);
                }
            }
            // The tile's queries together, each value row read once for all.
            if (weightedSum)
                weightedSum(context.row(i0) + size_t(h) * dk, size_t(d), weights.data(), size_t(T), m, T,
                            v.row(0) + size_t(h) * dk, size_t(d), dk);
        }
    });
    linear(layer.output, context, ws.y);
}

void ConformerEncoder::convolution(const TdtConformerLayer &layer, const std::vector<float> &taps, const FrameMatrix &x,
                                   const FrameRowTransform &input, Workspace &ws) const
{
    const TdtModelConfig &c = m_model->config();
    const MatrixKernels &kernels = m_model->kernels();
    const int T = x.rows, d = c.modelWidth, kernel = c.convKernel, pad = (kernel - 1) / 2;
    FrameMatrix &expanded = ws.expanded, &gated = ws.gated;
    linears({{&layer.pointwise1, &expanded}}, x, input);
    gated.reshape(T, d);
    // The gated linear unit's rows are made as the frames that the last
    // product packs first reach them, each once, by the first thread that
    // needs it (0: not begun, 1: being made, 2: made): no pass of its own.
    const std::unique_ptr<std::atomic<int>[]> rowState = std::make_unique<std::atomic<int>[]>(size_t(T));
    const auto gatedRow = [&](int t) {
        std::atomic<int> &state = rowState[size_t(t)];
        int expected = 0;
        if (state.load(std::memory_order_acquire) != 2) {
            if (state.compare_exchange_strong(expected, 1, std::memory_order_acq_rel)) {
                gatedInPlace(kernels, expanded.row(t), expanded.row(t) + d, gated.row(t), d);
                state.store(2, std::memory_order_release);
            } else {
                while (state.load(std::memory_order_acquire) != 2)
                    std::this_thread::yield();
            }
        }
        return static_cast<const float *>(gated.row(t));
    };
    // The depthwise convolution, batch norm and SiLU of a frame are made as
    // the last product packs that frame (one wait for the threads fewer).
    const auto depthwise = [&](const float *in, float *o) {
        const int t = int((in - gated.values.data()) / d);
        std::fill(o, o + d, 0.0f);
        for (int tap = 0; tap < kernel; ++tap) {
            const int source = t + tap - pad;
            if (source < 0 || source >= T)
                continue;
            const float *g = gatedRow(source), *w = taps.data() + size_t(tap) * size_t(d);
            for (int j = 0; j < d; ++j)
                o[j] += w[j] * g[j];
        }
        for (int j = 0; j < d; ++j)
            o[j] = o[j] * layer.convScale[size_t(j)] + layer.convShift[size_t(j)];
        silu(kernels, o, o, d);
    };
    linears({{&layer.pointwise2, &ws.y}}, gated, depthwise);
}

void ConformerEncoder::runBlock(int index, FrameMatrix &x, const FrameMatrix &positions) const
{
    Workspace ws;
    runBlock(index, x, positions, ws, {}, nullptr, false);
}

void ConformerEncoder::runBlock(int index, FrameMatrix &x, const FrameMatrix &positions, Workspace &ws,
                                PositionRows projectedPositions, const TdtConformerLayer *unfinished,
                                bool leaveUnfinished) const
{
    const TdtConformerLayer &layer = m_model->layers()[size_t(index)];
    // Each module's residual sum (x += its output, halved for the feed-
    // forward halves) and the next module's normalisation are done as that
    // module's first products take the frames; so are the block before's
    // last sum and output normalisation, when it left them.
    if (unfinished) {
        linears({{&layer.ff1Up, &ws.hidden}}, x,
                finishingThenNormalizing(x, ws.y, *unfinished, layer.ff1NormWeight, layer.ff1NormBias));
        std::swap(x, ws.y);
        feedForwardDown(layer.ff1Up, layer.ff1Down, ws);
    } else {
        feedForward(layer.ff1Up, layer.ff1Down, normalizing(layer.ff1NormWeight, layer.ff1NormBias, x.cols), x, ws);
    }
    attention(layer, x, addingThenNormalizing(x, ws.y, 0.5f, layer.attentionNormWeight, layer.attentionNormBias),
              positions, projectedPositions, ws);
    convolution(layer, m_convTaps[size_t(index)], x,
                addingThenNormalizing(x, ws.y, 1.0f, layer.convNormWeight, layer.convNormBias), ws);
    feedForward(layer.ff2Up, layer.ff2Down,
                addingThenNormalizing(x, ws.y, 1.0f, layer.ff2NormWeight, layer.ff2NormBias), x, ws);
    if (leaveUnfinished)
        return;
    // The last half feed-forward's sum, normalised into the block's output.
    FrameMatrix &y = ws.y;
    m_model->pool().parallelFor(x.rows, 4, [&](int t0, int t1) {
        for (int t = t0; t < t1; ++t) {
            float *row = x.row(t), *out = y.row(t);
            for (int j = 0; j < x.cols; ++j)
                row[j] += 0.5f * out[j];
            normalizeRow(row, out, x.cols, layer.outNormWeight, layer.outNormBias);
        }
    });
    std::swap(x, ws.y);
}

FrameMatrix ConformerEncoder::encode(const FrameMatrix &mel) const
{
    FrameMatrix x = subsample(mel);
    if (x.rows == 0)
        return x;
    const int T = x.rows, width = m_model->config().modelWidth, layers = m_model->config().layerCount;
    // Every block's projection of the encodings at once (one input, packed
    // once, and one pass of the threads instead of one each) while they
    // take little memory: they grow with the square of the length. They
    // depend on the length alone, so they are kept for later passes, which
    // read the middle rows of the longest pass's so far.
    const auto fits = [&](int frames) {
        return size_t(layers) * size_t(2 * frames - 1) * size_t(width) * sizeof(float) <= kProjectedPositionsBytes;
    };
    const bool ahead = fits(T);
    std::shared_ptr<const TdtProjectedPositions> projected = ahead ? m_model->projectedPositions() : nullptr;
    if (ahead && (!projected || projected->frames < T)) {
        const int rounded = (T + kProjectedPositionsStep - 1) / kProjectedPositionsStep * kProjectedPositionsStep;
        auto made = std::make_shared<TdtProjectedPositions>();
        made->frames = fits(rounded) ? rounded : T;
        made->layers.resize(size_t(layers));
        std::vector<std::pair<const TdtLinear *, FrameMatrix *>> products;
        for (int i = 0; i < layers; ++i)
            products.emplace_back(&m_model->layers()[size_t(i)].position, &made->layers[size_t(i)]);
        linears(products, relativePositions(made->frames, width, &m_model->pool()), nullptr);
        m_model->keepProjectedPositions(made);
        projected = std::move(made);
    }
    const FrameMatrix positions = ahead ? FrameMatrix() : relativePositions(T, width, &m_model->pool());
    Workspace ws;
    for (int i = 0; i < layers; ++i) {
        PositionRows rows;
        if (projected)
            rows = {projected->layers[size_t(i)].row(projected->frames - T), 2 * T - 1};
        // Each block but the last leaves its last sum and normalisation to
        // the next block's first product (one wait for the threads fewer).
        runBlock(i, x, positions, ws, rows, i > 0 ? &m_model->layers()[size_t(i - 1)] : nullptr, i + 1 < layers);
    }
    return x;
}
