#include "ModelCatalog.h"

#include "Foundation/AppInfo.h"

namespace ModelCatalog {

namespace {

bool isLoopbackHost(const QString &host)
{
    return host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost") || host == QLatin1String("::1");
}

// Only https, or plain http to this machine (a local mirror), and never with
// credentials in the address.
bool acceptableMirror(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    return url.scheme() == QLatin1String("http") && isLoopbackHost(url.host());
}

} // namespace

std::optional<QUrl> configuredMirrorBaseURL(const AppInfo &info)
{
    if (const auto configured = info.nonEmptyString(QStringLiteral("ModelMirrorBaseURL"))) {
        QUrl url(configured->trimmed());
        if (acceptableMirror(url))
            return url;
    }
    return std::nullopt;
}

QUrl mirrorBaseURL(const AppInfo &info)
{
    return configuredMirrorBaseURL(info).value_or(QUrl(QString::fromLatin1(defaultMirrorBaseURL)));
}

QUrl mirrorBaseURL() { return mirrorBaseURL(AppInfo::main()); }

Entry speechModelEntry(const QUrl &baseURL)
{
    // The en-us model as the distribution installs it: the acoustic model
    // folder, the language model and the pronunciation dictionary.
    struct File
    {
        const char *path;
        qint64 bytes;
        const char *sha256;
    };
    static const File files[] = {
        {"en-us/en-us/README", 1617, "8b88de980568509c646d0527b8414beef136964391903b40996d32f737bf752e"},
        {"en-us/en-us/feat.params", 230, "9f8058c107ebbc42abef6d39c67c6aedbcf60ac371332e550994e12a0392cb02"},
        {"en-us/en-us/mdef", 2959176, "2360f9a86889c1cfee8bd618a0269387911e5fb2920a594f506b18b8c79683b0"},
        {"en-us/en-us/means", 838732, "832019e32cac12eb318964f96f469034acb12d0348eeddc3831831a100cb4dd4"},
        {"en-us/en-us/noisedict", 56, "7295b07df2c204c4f87c6782b6be1a3859d7006d4e3864181c955d6dab105a33"},
        {"en-us/en-us/sendump", 1969024, "8c9564c0d5bef69ca9d9bf1014abe162f071644cf02cf1fa8a483c3dc165a7a8"},
        {"en-us/en-us/transition_matrices", 2080, "c1f7f28ea43177be734be1f88bd7f1b9a853d0e660f8599c67c6eaeca8bb539a"},
        {"en-us/en-us/variances", 838732, "b00d696f85e96834fc10f8e5f06428d8c4db6bffdbe5845b6f69bf6efbc48fa5"},
        {"en-us/en-us.lm.bin", 27114385, "db21d0642286677699e6dbc859d2e5395570222361999387ce60f6e1d01995d6"},
        {"en-us/cmudict-en-us.dict", 3272051, "9de99dd2a24b63c653c1c30ab39388d05185cae36d0875f15c319b4ad6dc43af"},
    };
    Entry e;
    e.huggingFaceID = QStringLiteral("velmora/pocketsphinx-en-us");
    e.displayName = QStringLiteral("PocketSphinx US English");
    e.purpose = QStringLiteral("Turns speech into live transcript, on-device");
    for (const File &f : files) {
        const QString path = QString::fromLatin1(f.path);
        e.files.append(path);
        e.checks.insert(path, FileCheck{f.bytes, QByteArray(f.sha256)});
        e.approxBytes += f.bytes;
    }
    e.baseURL = baseURL;
    return e;
}

Entry summaryModelEntry(const std::optional<QUrl> &baseURL)
{
    // Sizes of the language-model files are approximate and their digests are
    // not pinned here: from the hub, every file is checked against the size
    // and hash its metadata gives; from a mirror, against the size the mirror
    // announces, and the folder by the completeness rule.
    Entry e;
    e.huggingFaceID = QStringLiteral("mlx-community/Qwen2.5-1.5B-Instruct-4bit");
    e.displayName = QStringLiteral("Qwen 2.5 1.5B Instruct (4-bit)");
    e.purpose = QStringLiteral("Writes summaries and action items from the transcript");
    e.files = {
        QStringLiteral("model.safetensors"),          // about 869 MB
        QStringLiteral("model.safetensors.index.json"),
        QStringLiteral("config.json"),
        QStringLiteral("tokenizer.json"),             // about 7 MB
        QStringLiteral("tokenizer_config.json"),
        QStringLiteral("special_tokens_map.json"),
        QStringLiteral("vocab.json"),                 // about 2.8 MB
        QStringLiteral("merges.txt"),                 // about 1.7 MB
        QStringLiteral("added_tokens.json"),
    };
    e.approxBytes = 880'540'000;
    if (baseURL && !baseURL->isEmpty())
        e.baseURL = *baseURL;
    return e;
}

Entry neuralSpeechModelEntry(const std::optional<QUrl> &baseURL)
{
    // The MLX conversion of the FastConformer-TDT English model: its config
    // (with the vocabulary) and one float32 weights file. Sizes and digests
    // come from the hub's listing at the commit a run resolves; the total is
    // the listing's, for progress and the completeness rule.
    Entry e;
    e.huggingFaceID = QStringLiteral("mlx-community/parakeet-tdt-0.6b-v2");
    e.displayName = QStringLiteral("Parakeet TDT 0.6B v2");
    e.purpose = QStringLiteral("Turns speech into live transcript, on-device");
    e.files = {
        QStringLiteral("config.json"),
        QStringLiteral("model.safetensors"), // about 2.47 GB
    };
    e.approxBytes = 2'471'000'000;
    if (baseURL && !baseURL->isEmpty())
        e.baseURL = *baseURL;
    return e;
}

Catalog shippedCatalog(const QUrl &speechBaseURL, const std::optional<QUrl> &summaryBaseURL)
{
    return Catalog{speechModelEntry(speechBaseURL), summaryModelEntry(summaryBaseURL), neuralSpeechModelEntry(summaryBaseURL)};
}

Catalog shippedCatalog(const AppInfo &info) { return shippedCatalog(mirrorBaseURL(info), configuredMirrorBaseURL(info)); }

const Catalog &catalog()
{
    static const Catalog shipped = shippedCatalog(AppInfo::main());
    return shipped;
}

const Entry &speechModel() { return catalog().speech; }
const Entry &summaryModel() { return catalog().summary; }
const Entry &neuralSpeechModel() { return catalog().neuralSpeech; }
const Entry &entry(ModelEngine engine) { return catalog().entry(engine); }

QString mirrorRepositoryName(const Entry &entry)
{
    const QStringList pieces = entry.huggingFaceID.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return pieces.isEmpty() ? entry.huggingFaceID : pieces.last();
}

RepositoryFolder repositoryFolder(const QString &id)
{
    // At most one split: the name keeps any further "/" and may span levels.
    QString rest = id;
    while (rest.startsWith(QLatin1Char('/')))
        rest.remove(0, 1);
    if (rest.isEmpty() || rest.count(QLatin1Char('/')) == rest.size())
        return {QStringLiteral("unknown-org"), id};
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return {rest, id};
    QString name = rest.mid(slash + 1);
    while (name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    if (name.isEmpty())
        return {rest.left(slash), id};
    return {rest.left(slash), name};
}

QUrl mirrorURL(const QUrl &base, const Entry &entry, const QString &path)
{
    QUrl url = base;
    QString prefix = base.path();
    while (prefix.endsWith(QLatin1Char('/')))
        prefix.chop(1);
    url.setPath(prefix + QLatin1Char('/') + mirrorRepositoryName(entry) + QLatin1Char('/') + path);
    return url;
}

} // namespace ModelCatalog
