/*
 * Checks the rules that tie a model's identifier to its folder, its mirror address and its state
 * on disk. The first tests compare pure results: paths, addresses, and the sizes and digests of
 * the built-in entries. One test hashes an installed copy of the speech model against those
 * digests and is skipped where there is none. The last builds folders step by step in a temporary
 * directory to find the point where a model counts as complete.
 */
#include "ModelCatalog/ModelCatalog.h"
#include "ModelCatalog/ModelFolders.h"
#include "Foundation/AppInfo.h"
#include "support/TempDir.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace ModelCatalog;

namespace {

Entry entryWithID(const QString &id)
{
    Entry e;
    e.huggingFaceID = id;
    return e;
}

} // namespace

TEST(ModelCatalogTest, LocalFolderAndMirrorNameFollowTheIdentifier)
{
    struct Case
    {
        QString id, organisation, name, mirrorName;
    };
    // The first slash separates organisation and name, while the mirror name is what follows the
    // last one, so "a/b/c" gives "a", "b/c" and "c". Without a slash the identifier serves as all
    // three. An identifier with no usable part goes under "unknown-org" and is otherwise kept as
    // it is.
    const Case cases[] = {
        {QStringLiteral("mlx-community/Qwen2.5-1.5B-Instruct-4bit"), QStringLiteral("mlx-community"), QStringLiteral("Qwen2.5-1.5B-Instruct-4bit"), QStringLiteral("Qwen2.5-1.5B-Instruct-4bit")},
        {QStringLiteral("solo"), QStringLiteral("solo"), QStringLiteral("solo"), QStringLiteral("solo")},
        {QStringLiteral("a/b/c"), QStringLiteral("a"), QStringLiteral("b/c"), QStringLiteral("c")},
        {QStringLiteral(""), QStringLiteral("unknown-org"), QStringLiteral(""), QStringLiteral("")},
        {QStringLiteral("//"), QStringLiteral("unknown-org"), QStringLiteral("//"), QStringLiteral("//")},
    };
    for (const Case &c : cases) {
        const RepositoryFolder folder = repositoryFolder(c.id);
        EXPECT_EQ(folder.organisation, c.organisation) << c.id.toStdString();
        EXPECT_EQ(folder.name, c.name) << c.id.toStdString();
        EXPECT_EQ(mirrorRepositoryName(entryWithID(c.id)), c.mirrorName) << c.id.toStdString();
    }

    Catalog catalog{entryWithID(QStringLiteral("a/b/c")), entryWithID(QStringLiteral("solo")), {}};
    ModelFolders folders(QStringLiteral("/m"), catalog);
    EXPECT_EQ(folders.localFolder(ModelEngine::transcription), QStringLiteral("/m/models/a/b/c"));
    // "solo" is both organisation and name, hence the doubled folder.
    EXPECT_EQ(folders.localFolder(ModelEngine::summary), QStringLiteral("/m/models/solo/solo"));
}

TEST(ModelCatalogTest, ShippedEntriesAndTheirFolders)
{
    const Catalog shipped = shippedCatalog(QUrl(QStringLiteral("https://mirror.example")));
    ModelFolders folders(QStringLiteral("/m"), shipped);
    EXPECT_EQ(folders.localFolder(ModelEngine::summary), QStringLiteral("/m/models/mlx-community/Qwen2.5-1.5B-Instruct-4bit"));
    // For the language model the downloaded folder is loaded directly. The speech model is loaded
    // from the "en-us" folder one level below its own.
    EXPECT_EQ(folders.engineModelFolder(ModelEngine::summary), folders.localFolder(ModelEngine::summary));
    EXPECT_TRUE(folders.engineModelFolder(ModelEngine::transcription).endsWith(QStringLiteral("/models/velmora/pocketsphinx-en-us/en-us")));

    // The whole speech model lies inside its loadable folder, and every file
    // carries its size and digest.
    qint64 sum = 0;
    for (const QString &path : shipped.speech.files) {
        EXPECT_TRUE(path.startsWith(QStringLiteral("en-us/"))) << path.toStdString();
        const FileCheck check = shipped.speech.check(path);
        EXPECT_GT(check.bytes, 0);
        // A SHA-256 digest is 32 bytes, written as 64 hexadecimal digits.
        EXPECT_EQ(check.sha256.size(), 64);
        sum += check.bytes;
    }
    // The total is kept apart from the sizes of the single files, so adding or replacing a file
    // means updating both.
    EXPECT_EQ(sum, shipped.speech.approxBytes);
    EXPECT_EQ(shipped.totalExpectedBytes(), shipped.speech.approxBytes + shipped.summary.approxBytes);
    for (const char *required : {"config.json", "tokenizer.json", "tokenizer_config.json", "model.safetensors"})
        EXPECT_TRUE(shipped.summary.files.contains(QString::fromUtf8(required))) << required;

    // A base address without a final slash gets one before the repository name.
    EXPECT_EQ(mirrorURL(QUrl(QStringLiteral("https://mirror.example")), shipped.summary, QStringLiteral("config.json")).toString(),
              QStringLiteral("https://mirror.example/Qwen2.5-1.5B-Instruct-4bit/config.json"));
    // A base with its own path and a final slash keeps the path and gains no second slash. Both
    // "en-us" levels of the catalog path stay in the address.
    EXPECT_EQ(mirrorURL(QUrl(QStringLiteral("http://127.0.0.1:8080/base/")), shipped.speech, QStringLiteral("en-us/en-us/mdef")).toString(),
              QStringLiteral("http://127.0.0.1:8080/base/pocketsphinx-en-us/en-us/en-us/mdef"));
}

TEST(ModelCatalogTest, SpeechDigestsMatchTheInstalledModel)
{
    const QString installed = QStringLiteral(VELMORA_POCKETSPHINX_MODEL_DIR);
    if (!QFile::exists(installed + QStringLiteral("/en-us/mdef")))
        GTEST_SKIP() << "the pocketsphinx en-us model is not installed at " << installed.toStdString();
    // Nothing is fetched here; the address is needed just to build the entry.
    const Entry speech = speechModelEntry(QUrl(QStringLiteral("https://mirror.example")));
    for (const QString &path : speech.files) {
        // The installed folder lacks the catalog's outer "en-us/" level, so that prefix is cut off
        // before the file is opened.
        QFile file(installed + QStringLiteral("/") + path.mid(int(QStringLiteral("en-us/").size())));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(bytes.size(), speech.check(path).bytes) << path.toStdString();
        EXPECT_EQ(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(), speech.check(path).sha256)
            << path.toStdString();
    }
}

TEST(ModelCatalogTest, MirrorAddressComesFromTheInformationListWhenSafe)
{
    struct Case
    {
        QString configured, expected;
    };
    const QString fallback = QString::fromUtf8(defaultMirrorBaseURL);
    // Plain http is accepted for the loopback address but not for another host. Refused or empty
    // values lead to the default address instead of an error.
    const Case cases[] = {
        {QStringLiteral(""), fallback},
        {QStringLiteral("https://cdn.example.org"), QStringLiteral("https://cdn.example.org")},
        {QStringLiteral("http://127.0.0.1:4321"), QStringLiteral("http://127.0.0.1:4321")},
        {QStringLiteral("http://cdn.example.org"), fallback},          // plain http off this machine
        {QStringLiteral("https://user:pw@cdn.example.org"), fallback}, // credentials in the address
        {QStringLiteral("file:///etc"), fallback},
    };
    for (const Case &c : cases) {
        // The empty environment keeps a variable set on the developer's machine from deciding the
        // result.
        const AppInfo info(QJsonObject{{QStringLiteral("ModelMirrorBaseURL"), c.configured}}, QProcessEnvironment());
        EXPECT_EQ(mirrorBaseURL(info).toString(), c.expected) << c.configured.toStdString();
    }
    // With no entry in the list, the value comes from the environment variable named "VELMORA_"
    // plus the key.
    QProcessEnvironment env;
    env.insert(QStringLiteral("VELMORA_ModelMirrorBaseURL"), QStringLiteral("https://env.example"));
    EXPECT_EQ(mirrorBaseURL(AppInfo(QJsonObject{}, env)).toString(), QStringLiteral("https://env.example"));
}

class ModelFoldersTest : public TempDirTest
{
};

TEST_F(ModelFoldersTest, CompleteOnlyWithEveryFileAndNinetyPercentOfTheSize)
{
    Entry speech;
    speech.huggingFaceID = QStringLiteral("org/speech");
    speech.files = {QStringLiteral("en-us/a.bin"), QStringLiteral("en-us/sub/b.bin")};
    // Ninety percent of 1,000 sets the limit of the steps below at 900 bytes.
    speech.approxBytes = 1000;
    Entry summary;
    summary.huggingFaceID = QStringLiteral("org/summary");
    summary.files = {QStringLiteral("w.bin"), QStringLiteral("*.json")};
    summary.approxBytes = 10;
    ModelFolders folders(tempPath(), Catalog{speech, summary, {}});

    EXPECT_FALSE(folders.engineFilesPresent(ModelEngine::transcription));
    // A folder that does not exist counts as 0 bytes instead of failing.
    EXPECT_EQ(ModelFolders::directoryByteCount(tempFile(QStringLiteral("missing"))), 0);

    writeFile(QStringLiteral("models/org/speech/en-us/a.bin"), QByteArray(500, 'a'));
    writeFile(QStringLiteral("models/org/speech/en-us/sub/b.bin"), QByteArray());
    EXPECT_FALSE(folders.engineFilesPresent(ModelEngine::transcription)) << "an empty file counts as missing";

    // Both files now have content, so the size alone decides: 500 + 399 = 899.
    writeFile(QStringLiteral("models/org/speech/en-us/sub/b.bin"), QByteArray(399, 'b'));
    EXPECT_FALSE(folders.engineFilesPresent(ModelEngine::transcription)) << "899 bytes are below 90 %";

    // One more byte reaches exactly 900, which is enough. It also shows that hidden files and
    // files outside the catalog list count towards the size.
    writeFile(QStringLiteral("models/org/speech/en-us/.hidden"), QByteArray(1, 'h'));
    EXPECT_EQ(ModelFolders::directoryByteCount(folders.engineModelFolder(ModelEngine::transcription)), 900);
    EXPECT_TRUE(folders.engineFilesPresent(ModelEngine::transcription));

    // Patterns are never looked for on disk.
    writeFile(QStringLiteral("models/org/summary/w.bin"), QByteArray(9, 'w'));
    // 9 of 10 bytes is exactly 90 %, and no .json file exists, so the "*.json" entry did not stand
    // in the way.
    EXPECT_TRUE(folders.engineFilesPresent(ModelEngine::summary));
}
