// Bad model folders and weights files: each a typed error, never a crash.
#include "Platform/LanguageModel/LocalLanguageModelRuntime.h"
#include "Platform/LanguageModel/SafetensorsFile.h"
#include "TinyModel.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace {

using Kind = LanguageModelError::Kind;

QByteArray withHeader(const QByteArray &json, const QByteArray &data, std::optional<quint64> claimedLength = {})
{
    QByteArray out(8, '\0');
    const quint64 n = claimedLength.value_or(quint64(json.size()));
    for (int i = 0; i < 8; ++i)
        out[i] = char((n >> (8 * i)) & 0xFF);
    return out + json + data;
}

std::optional<Kind> parseError(const QByteArray &bytes)
{
    auto result = SafetensorsHeader::parse(reinterpret_cast<const uint8_t *>(bytes.constData()), quint64(bytes.size()));
    if (auto *e = std::get_if<LanguageModelError>(&result))
        return e->kind;
    return std::nullopt;
}

TEST(SafetensorsHeaderTest, LyingOrBrokenHeadersAreRejected)
{
    const QByteArray data(16, '\x01');
    const struct
    {
        const char *name;
        QByteArray bytes;
        Kind kind;
    } cases[] = {
        {"shorter than the length field", QByteArray("\x05\x00\x00", 3), Kind::InvalidModel},
        {"header longer than the file", withHeader("{}", data, 1000), Kind::InvalidModel},
        {"header length near 2^64", withHeader("{}", data, ~0ull), Kind::InvalidModel},
        {"header not JSON", withHeader("{nope", data), Kind::InvalidModel},
        {"header a JSON array", withHeader("[1,2]", data), Kind::InvalidModel},
        {"tensor not an object", withHeader(R"({"a":3})", data), Kind::InvalidModel},
        {"unknown dtype", withHeader(R"({"a":{"dtype":"F8_E4M3","shape":[4],"data_offsets":[0,4]}})", data), Kind::UnsupportedModel},
        {"offsets beyond the data", withHeader(R"({"a":{"dtype":"F32","shape":[8],"data_offsets":[0,32]}})", data), Kind::InvalidModel},
        {"offsets reversed", withHeader(R"({"a":{"dtype":"F32","shape":[0],"data_offsets":[8,4]}})", data), Kind::InvalidModel},
        {"size differs from shape", withHeader(R"({"a":{"dtype":"F32","shape":[3],"data_offsets":[0,16]}})", data), Kind::InvalidModel},
        {"negative dimension", withHeader(R"({"a":{"dtype":"F32","shape":[-4],"data_offsets":[0,16]}})", data), Kind::InvalidModel},
        {"fractional offset", withHeader(R"({"a":{"dtype":"U8","shape":[4],"data_offsets":[0.5,4.5]}})", data), Kind::InvalidModel},
        {"shape overflowing 64 bits", withHeader(R"({"a":{"dtype":"F32","shape":[4294967296,4294967296,16],"data_offsets":[0,16]}})", data), Kind::InvalidModel},
        {"missing offsets", withHeader(R"({"a":{"dtype":"F32","shape":[4]}})", data), Kind::InvalidModel},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseError(c.bytes), c.kind) << c.name;
    // And a sound one, metadata included.
    EXPECT_EQ(parseError(withHeader(R"({"__metadata__":{"format":"mlx"},"a":{"dtype":"F32","shape":[2,2],"data_offsets":[0,16]}})", data)),
              std::nullopt);
}

TEST(SafetensorsHeaderTest, SurvivesRandomlyDamagedHeaders)
{
    TinyModel::Spec spec;
    spec.layers = 1;
    spec.hidden = 32;
    spec.intermediate = 32;
    spec.vocab = 8;
    spec.heads = 2;
    spec.kvHeads = 1;
    const QByteArray valid = TinyModel::safetensorsBytes(TinyModel::weights(spec));
    quint64 headerLength = 0;
    for (int i = 7; i >= 0; --i)
        headerLength = (headerLength << 8) | uchar(valid[i]);
    std::mt19937_64 random(2024);
    const char alphabet[] = "0123456789-.,:[]{}\"eE ";
    for (int round = 0; round < 1500; ++round) {
        QByteArray bytes = valid;
        const int edits = 1 + int(random() % 6);
        for (int e = 0; e < edits; ++e) {
            const size_t at = random() % (8 + headerLength);
            bytes[qsizetype(at)] = random() % 2 ? alphabet[random() % (sizeof alphabet - 1)] : char(random());
        }
        if (random() % 4 == 0)
            bytes.truncate(qsizetype(random() % bytes.size()));
        auto result = SafetensorsHeader::parse(reinterpret_cast<const uint8_t *>(bytes.constData()), quint64(bytes.size()));
        if (auto *header = std::get_if<SafetensorsHeader>(&result)) {
            for (const auto &[name, entry] : header->tensors)
                ASSERT_LE(header->dataOffset + entry.end, quint64(bytes.size())) << name;
        }
    }
}

class ModelFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_spec.format = TinyModel::Format::Q4;
        m_folder = m_dir.filePath(QStringLiteral("model"));
        ASSERT_TRUE(TinyModel::writeFolder(m_folder, m_spec));
    }

    QString path(const char *name) const { return QDir(m_folder).filePath(QLatin1String(name)); }
    void write(const char *name, const QByteArray &bytes) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QJsonObject readJson(const char *name) const
    {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(f.readAll()).object();
    }
    void writeJson(const char *name, const QJsonObject &o) const { write(name, QJsonDocument(o).toJson()); }

    std::optional<LanguageModelError> loadError(const QString &folder)
    {
        auto result = m_runtime.load(folder);
        if (auto *e = std::get_if<LanguageModelError>(&result))
            return *e;
        return std::nullopt;
    }

    QTemporaryDir m_dir;
    TinyModel::Spec m_spec;
    QString m_folder;
    LocalLanguageModelRuntime m_runtime{LocalLanguageModelRuntime::Options{1, {}}};
};

TEST_F(ModelFolderTest, BrokenFoldersAreTypedErrors)
{
    ASSERT_EQ(loadError(m_folder), std::nullopt) << "the untouched folder loads";
    const QByteArray weights = [&] {
        QFile f(path("model.safetensors"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const QJsonObject config = readJson("config.json");
    const QJsonObject tokenizerConfig = readJson("tokenizer_config.json");

    const struct
    {
        const char *name;
        std::function<void()> damage;
        Kind kind;
    } cases[] = {
        {"missing config.json", [&] { QFile::remove(path("config.json")); }, Kind::MissingFile},
        {"missing tokenizer.json", [&] { QFile::remove(path("tokenizer.json")); }, Kind::MissingFile},
        {"missing tokenizer_config.json", [&] { QFile::remove(path("tokenizer_config.json")); }, Kind::MissingFile},
        {"missing weights", [&] { QFile::remove(path("model.safetensors")); }, Kind::MissingFile},
        {"truncated weights", [&] { write("model.safetensors", weights.left(weights.size() - 100)); }, Kind::InvalidModel},
        {"weights cut inside the header", [&] { write("model.safetensors", weights.left(40)); }, Kind::InvalidModel},
        {"config.json not JSON", [&] { write("config.json", "{"); }, Kind::InvalidModel},
        {"unknown architecture", [&] { QJsonObject c = config; c[QStringLiteral("architectures")] = QJsonArray{QStringLiteral("MambaForCausalLM")}; writeJson("config.json", c); }, Kind::UnsupportedModel},
        {"3-bit weights", [&] { QJsonObject c = config; c[QStringLiteral("quantization")] = QJsonObject{{QStringLiteral("group_size"), 32}, {QStringLiteral("bits"), 3}}; writeJson("config.json", c); }, Kind::UnsupportedModel},
        {"dimensions that disagree with the weights", [&] { QJsonObject c = config; c[QStringLiteral("hidden_size")] = 96; writeJson("config.json", c); }, Kind::InvalidModel},
        {"heads that do not divide", [&] { QJsonObject c = config; c[QStringLiteral("num_key_value_heads")] = 3; writeJson("config.json", c); }, Kind::InvalidModel},
        {"a missing layer", [&] { QJsonObject c = config; c[QStringLiteral("num_hidden_layers")] = 3; writeJson("config.json", c); }, Kind::InvalidModel},
        {"unknown chat template", [&] { QJsonObject t = tokenizerConfig; t[QStringLiteral("chat_template")] = QStringLiteral("{{ '[INST]' + messages[0]['content'] }}"); writeJson("tokenizer_config.json", t); }, Kind::UnsupportedModel},
        {"no chat template", [&] { QJsonObject t = tokenizerConfig; t.remove(QStringLiteral("chat_template")); writeJson("tokenizer_config.json", t); }, Kind::UnsupportedModel},
        {"a vocabulary id past the model's vocabulary",
         [&] {
             QFile f(path("tokenizer.json"));
             ASSERT_TRUE(f.open(QIODevice::ReadOnly));
             QJsonObject t = QJsonDocument::fromJson(f.readAll()).object();
             f.close();
             QJsonArray added = t[QStringLiteral("added_tokens")].toArray();
             added.append(QJsonObject{{QStringLiteral("id"), 10000000}, {QStringLiteral("content"), QStringLiteral("<|far|>")}, {QStringLiteral("special"), true}});
             t[QStringLiteral("added_tokens")] = added;
             writeJson("tokenizer.json", t);
         },
         Kind::InvalidModel},
        {"rms_norm_eps that is infinite as a float", [&] { QJsonObject c = config; c[QStringLiteral("rms_norm_eps")] = 1e300; writeJson("config.json", c); }, Kind::InvalidModel},
        {"a head_dim of 999,999,998", [&] { QJsonObject c = config; c[QStringLiteral("head_dim")] = 999999998; writeJson("config.json", c); }, Kind::UnsupportedModel},
        {"a vocabulary far past the weights", [&] { QJsonObject c = config; c[QStringLiteral("vocab_size")] = 100000000; writeJson("config.json", c); }, Kind::UnsupportedModel},
        {"heads x head_dim past 2^32, with weights of the wrapped size",
         [&] {
             // 65,537 x 65,536 wraps to 65,536 in 32 bits: weights of that size
             // would pass a 32-bit shape check.
             TinyModel::Spec wrapped = m_spec;
             wrapped.layers = 1;
             wrapped.heads = 1;
             wrapped.kvHeads = 1;
             wrapped.headDim = 65536;
             write("model.safetensors", TinyModel::safetensorsBytes(TinyModel::weights(wrapped)));
             QJsonObject c = config;
             c[QStringLiteral("num_hidden_layers")] = 1;
             c[QStringLiteral("num_attention_heads")] = 65537;
             c[QStringLiteral("num_key_value_heads")] = 65537;
             c[QStringLiteral("head_dim")] = 65536;
             writeJson("config.json", c);
         },
         Kind::UnsupportedModel},
        {"weights that link out of the folder",
         [&] {
             const QString outside = m_dir.filePath(QStringLiteral("outside.safetensors"));
             QFile::remove(outside);
             ASSERT_TRUE(QFile::rename(path("model.safetensors"), outside));
             ASSERT_TRUE(QFile::link(outside, path("model.safetensors")));
         },
         Kind::InvalidModel},
        {"a shard that links out of the folder",
         [&] {
             const QString outside = m_dir.filePath(QStringLiteral("outside.safetensors"));
             QFile::remove(outside);
             ASSERT_TRUE(QFile::rename(path("model.safetensors"), outside));
             ASSERT_TRUE(QFile::link(outside, path("model-00001-of-00001.safetensors")));
             QJsonObject map;
             for (const auto &[name, tensor] : TinyModel::weights(m_spec))
                 map[QString::fromStdString(name)] = QStringLiteral("model-00001-of-00001.safetensors");
             writeJson("model.safetensors.index.json", QJsonObject{{QStringLiteral("weight_map"), map}});
         },
         Kind::InvalidModel},
        {"shard outside the folder",
         [&] {
             QFile::rename(path("model.safetensors"), path("model-00001-of-00001.safetensors"));
             writeJson("model.safetensors.index.json", QJsonObject{{QStringLiteral("weight_map"), QJsonObject{{QStringLiteral("model.norm.weight"), QStringLiteral("../model-00001-of-00001.safetensors")}}}});
         },
         Kind::InvalidModel},
    };
    for (const auto &c : cases) {
        QDir(m_folder).removeRecursively();
        ASSERT_TRUE(TinyModel::writeFolder(m_folder, m_spec));
        c.damage();
        const auto error = loadError(m_folder);
        if (!error) {
            ADD_FAILURE() << c.name << ": loaded";
            continue;
        }
        EXPECT_EQ(error->kind, c.kind) << c.name << ": " << error->description.toStdString();
        EXPECT_FALSE(error->description.isEmpty()) << c.name;
    }
    const auto missingFolder = loadError(m_dir.filePath(QStringLiteral("absent")));
    ASSERT_TRUE(missingFolder);
    EXPECT_EQ(missingFolder->kind, Kind::MissingFile);
}

TEST_F(ModelFolderTest, LoadsShardedWeightsAndATemplateFile)
{
    // Split the tensors over two shards named by the index; the template
    // comes from chat_template.jinja, as newer folders keep it.
    auto tensors = TinyModel::weights(m_spec);
    std::map<std::string, TinyModel::Tensor> first, second;
    QJsonObject map;
    for (auto &[name, tensor] : tensors) {
        const bool one = name.find("layers.1.") == std::string::npos;
        (one ? first : second)[name] = tensor;
        map[QString::fromStdString(name)] = one ? QStringLiteral("model-00001-of-00002.safetensors") : QStringLiteral("model-00002-of-00002.safetensors");
    }
    QFile::remove(path("model.safetensors"));
    write("model-00001-of-00002.safetensors", TinyModel::safetensorsBytes(first));
    write("model-00002-of-00002.safetensors", TinyModel::safetensorsBytes(second));
    writeJson("model.safetensors.index.json", QJsonObject{{QStringLiteral("metadata"), QJsonObject{}}, {QStringLiteral("weight_map"), map}});
    QJsonObject t = readJson("tokenizer_config.json");
    write("chat_template.jinja", t.value(QStringLiteral("chat_template")).toString().toUtf8());
    t.remove(QStringLiteral("chat_template"));
    writeJson("tokenizer_config.json", t);
    ASSERT_EQ(loadError(m_folder), std::nullopt);

    // A link that stays inside the folder is a file of the folder.
    ASSERT_TRUE(QFile::rename(path("model-00002-of-00002.safetensors"), path("second.bin")));
    ASSERT_TRUE(QFile::link(path("second.bin"), path("model-00002-of-00002.safetensors")));
    EXPECT_EQ(loadError(m_folder), std::nullopt);
}

} // namespace
