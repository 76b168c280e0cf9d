#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Writes small model folders with random weights for the runtime's tests and
// benchmarks: config.json, a byte-level tokenizer, tokenizer_config.json and
// model.safetensors in the layouts that model repositories use.
namespace TinyModel {

enum class Format { F32, F16, BF16, Q4, Q8 };

struct Spec
{
    QString architecture = QStringLiteral("LlamaForCausalLM");
    Format format = Format::F32;
    int hidden = 64;
    int intermediate = 128;
    int layers = 2;
    int heads = 4;
    int kvHeads = 2;
    int headDim = 0;          // 0: hidden / heads (not written)
    int vocab = 320;
    int groupSize = 32;
    int maxPositions = 256;
    bool tied = false;
    bool biases = false;      // QKV biases (Qwen2)
    bool qkNorms = false;     // per-head q/k norms (Qwen3)
    bool bf16Scales = false;  // quantisation scales in bfloat16 instead of float16
    bool llama3Rope = false;
    double ropeTheta = 10000.0;
    uint64_t seed = 1;
};

// A safetensors tensor to write: raw little-endian bytes.
struct Tensor
{
    std::string dtype;
    std::vector<int64_t> shape;
    QByteArray bytes;
};

QByteArray safetensorsBytes(const std::map<std::string, Tensor> &tensors);

// The tensors of a model built from the given description (quantised as it asks).
std::map<std::string, Tensor> weights(const Spec &spec);
QJsonObject config(const Spec &spec);
// A byte-level BPE tokenizer over the 256 byte tokens, a few merges and the
// ChatML special tokens; ids stay below 270.
QByteArray tokenizerJson(const QString &splitPattern = QString());
QByteArray chatMLTokenizerConfig();

// Writes every file of a model folder; returns false on a write error.
bool writeFolder(const QString &folder, const Spec &spec);

} // namespace TinyModel
