// The preferences file's own INI reader and writer, against QSettings' INI
// format: on what QSettings itself writes, and on seeded random files made
// of the syntax's awkward pieces, it reads what QSettings reads, except the
// values of kinds the program never writes, which it leaves out undecoded.
#include "Foundation/IniSettingsFormat.h"
#include "support/TempDir.h"

#include <QSettings>

#include <random>

namespace {

using Map = QSettings::SettingsMap;

// QSettings keeps what it read of a path for the process, and looks at the
// file again only when its time or size changed: each read is from a path of
// its own, so that it is the file that is read.
Map readByQSettings(const QString &path, bool *wellFormed = nullptr)
{
    static int reads = 0;
    const QString fresh = path + QStringLiteral(".read-%1").arg(++reads);
    QFile::remove(fresh);
    EXPECT_TRUE(QFile::copy(path, fresh));
    QSettings settings(fresh, QSettings::IniFormat);
    Map map;
    for (const QString &key : settings.allKeys()) {
        QVariant value = settings.value(key);
        // A list with a text written "@String(...)" comes back as a list of
        // variants; ours reads it as the list of texts it was.
        if (value.typeId() == QMetaType::QVariantList) {
            QStringList texts;
            for (const QVariant &element : value.toList())
                if (element.typeId() == QMetaType::QString)
                    texts << element.toString();
            if (texts.size() == value.toList().size())
                value = texts;
        }
        map.insert(key, value);
    }
    if (wellFormed)
        *wellFormed = settings.status() != QSettings::FormatError;
    return map;
}

std::string shown(const QByteArray &bytes)
{
    std::string out;
    for (const char c : bytes)
        out += c >= 0x20 && c < 0x7f && c != '\\' ? std::string(1, c) : "\\x" + QByteArray::number(uchar(c), 16).toStdString();
    return out;
}

// "key: type value" per line, for the failure messages.
std::string described(const Map &map)
{
    QString out;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        QString value;
        if (it.value().typeId() == QMetaType::QStringList)
            value = u'[' + it.value().toStringList().join(QStringLiteral("|")) + u']';
        else if (it.value().typeId() == QMetaType::QByteArray)
            value = QString::fromLatin1(it.value().toByteArray().toHex());
        else
            value = it.value().toString();
        out += it.key() + QStringLiteral(": ") + QString::fromLatin1(it.value().typeName()) + u' ' + value + u'\n';
    }
    return out.toStdString();
}

// What the program may keep of a value QSettings decoded: texts, lists of
// texts, data and nothing; any other type came from an "@" form.
bool programKind(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::QByteArray:
    case QMetaType::QStringList:
        return true;
    case QMetaType::QString:
        return true;
    default:
        return false;
    }
}

} // namespace

class IniSettingsFormatTest : public TempDirTest
{
};

// Random values of every kind the program stores, written by QSettings'
// INI format and by ours: each reads back the same through both.
TEST_F(IniSettingsFormatTest, ReadsWhatQSettingsWritesAndWritesWhatItReads)
{
    std::mt19937 random(20261228);
    const QString pieces[] = {QStringLiteral("a"), QStringLiteral(" "),  QStringLiteral("\t"), QStringLiteral(","),  QStringLiteral(";"),
                              QStringLiteral("="), QStringLiteral("\""), QStringLiteral("\\"), QStringLiteral("@"),  QStringLiteral("@@"),
                              QStringLiteral("\n"), QStringLiteral("\r"), QString(QChar(0)), QStringLiteral("1"), QStringLiteral("f"),
                              QStringLiteral("ü"), QStringLiteral("\U0001F600"), QString(QChar(0x7f)), QStringLiteral("@Variant("),
                              QStringLiteral("@ByteArray("), QStringLiteral(")"), QStringLiteral("\\x41")};
    auto text = [&] {
        QString s;
        for (int n = int(random() % 6); n > 0; --n)
            s += pieces[random() % std::size(pieces)];
        return s;
    };
    for (int round = 0; round < 60; ++round) {
        Map values;
        for (int k = int(random() % 5) + 1; k > 0; --k) {
            const QString key = QStringLiteral("key.%1").arg(k) + (random() % 3 == 0 ? QStringLiteral("/sub") : QString());
            switch (random() % 4) {
            case 0:
                values.insert(key, text());
                break;
            case 1: {
                QStringList list;
                for (int n = int(random() % 4); n > 0; --n)
                    list << text();
                values.insert(key, list);
                break;
            }
            case 2: {
                QByteArray data;
                for (int n = int(random() % 8); n > 0; --n)
                    data += char(random() % 256);
                values.insert(key, data);
                break;
            }
            default:
                values.insert(key, QStringList{QStringLiteral("@list"), text()});
            }
        }
        const QString byQt = tempFile(QStringLiteral("qt.ini"));
        QFile::remove(byQt);
        {
            QSettings settings(byQt, QSettings::IniFormat);
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                settings.setValue(it.key(), it.value());
        }
        const QString byUs = writeFile(QStringLiteral("ours.ini"), IniSettingsFormat::serialize(values));
        const Map expected = readByQSettings(byQt);
        const QByteArray written = readFile(byQt);
        const IniSettingsFormat::Parsed parsed = IniSettingsFormat::parse(written);
        EXPECT_EQ(described(parsed.values), described(expected)) << shown(written);
        EXPECT_EQ(parsed.refused, 0) << shown(written);
        EXPECT_EQ(described(readByQSettings(byUs)), described(expected)) << shown(readFile(byUs));
        EXPECT_EQ(described(IniSettingsFormat::parse(readFile(byUs)).values), described(expected)) << shown(readFile(byUs));
    }
}

// Seeded random files of the syntax's pieces (escapes that wrap at 16 bits,
// backslashes before line ends, quotes, lists, comments, sections, "@"
// forms): where QSettings keeps a value of a kind the program writes, ours
// reads the same; whatever it leaves out QSettings decoded as another kind.
TEST_F(IniSettingsFormatTest, ReadsCraftedFilesAsQSettingsDoesButOtherKinds)
{
    // No "@Variant(" or "@DateTime(" here: QSettings would decode them.
    const QByteArray pieces[] = {
        "k",      "key.b", "K",    "=",     "\"",        "\\",      ",",        ";",          " ",           "\t",       "\r",
        "\n",     "\r\n",  "\n\r", "a",     "é",         "\xc3",    "\xa9",     "\\x10040",   "\\x",         "\\101",    "\\0",
        "\\Z",    "\\n",   "\\\r\n", "\"\" ", "@",      "@@",      "@ByteArray(", ")",       "@Invalid()",  "@String(", "@Rect(1 2 3 4)",
        "@Size(", "%41",   "%U00e9", "%",   "[General]\n", "[sec]\n", "[%General]\n", "[a\\b]\n", "[",         "]",        "\\x40",
        "s:",     "\f",    "\v",   "\xef\xbb\xbf"};
    std::mt19937 random(94);
    const QString path = tempFile(QStringLiteral("crafted.ini"));
    int compared = 0;
    const QByteArray keys[] = {"k", "key.b", "K", " k ", "%41", "a\\b", "é"};
    for (int round = 0; round < 400; ++round) {
        // Lines of a key, "=" and pieces, with pieces between them too.
        QByteArray file;
        for (int line = int(random() % 6) + 1; line > 0; --line) {
            file += keys[random() % std::size(keys)] + "=";
            for (int n = int(random() % 8); n > 0; --n)
                file += pieces[random() % std::size(pieces)];
            file += random() % 4 == 0 ? "\r\n" : "\n";
            if (random() % 3 == 0)
                file += pieces[random() % std::size(pieces)];
        }
        {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(file);
        }
        bool qtWellFormed = true;
        const Map qt = readByQSettings(path, &qtWellFormed);
        const IniSettingsFormat::Parsed ours = IniSettingsFormat::parse(file);
        EXPECT_EQ(ours.wellFormed, qtWellFormed) << shown(file);
        for (auto it = ours.values.cbegin(); it != ours.values.cend(); ++it) {
            EXPECT_TRUE(qt.contains(it.key())) << shown(file) << " key " << it.key().toStdString();
            EXPECT_EQ(qt.value(it.key()), it.value()) << shown(file) << " key " << it.key().toStdString();
            ++compared;
        }
        for (auto it = qt.cbegin(); it != qt.cend(); ++it) {
            // A key QSettings lists but cannot look up (empty, or with empty groups): ours leaves it out.
            if (ours.values.contains(it.key()) || it.key().isEmpty() || it.key().split(u'/', Qt::SkipEmptyParts).join(u'/') != it.key())
                continue;
            // Left out: QSettings made it of another kind, or of a text starting "@" that the program would have written "@@".
            bool otherKind = !programKind(it.value()) || it.value().typeId() == QMetaType::QVariantList
                             || (it.value().typeId() == QMetaType::QString && it.value().toString().startsWith(u'@'));
            // A list QSettings made of variants (shown here as texts) had an element of another kind.
            for (const QString &element : it.value().typeId() == QMetaType::QStringList ? it.value().toStringList() : QStringList())
                otherKind = otherKind || element.startsWith(u'@');
            EXPECT_TRUE(otherKind) << shown(file) << " key " << it.key().toStdString();
        }
    }
    EXPECT_GT(compared, 600) << "the random files hardly had values";
}

// The forms that reached a deep variant through the earlier screen: none is
// decoded, whatever QSettings would make of it.
TEST_F(IniSettingsFormatTest, NoEscapeSpellsAVariantThrough)
{
    const QByteArray cases[] = {
        "h=\\Z@Variant(\\0\\0\\0\\x2)",     "h=@\\ZVariant(\\0\\0\\0\\x2)",   "h=\\\r\n@Variant(\\0\\0\\0\\x2)",
        "h=\"\" @Variant(\\0\\0\\0\\x2)",   "h=\\x10040Variant(\\0\\0\\0\\x2)", "h=\\200100Variant(\\0\\0\\0\\x2)",
        "h=a,\\,@Variant(\\0\\0\\0\\x2)",   "h=@DateTime(\\0)",               "h=@Rect(1 2 3 4)",
        "h=a, @ByteArray(x)",               "h=@Point(1 2)",                  "h=@Nothing",
    };
    for (const QByteArray &line : cases) {
        const IniSettingsFormat::Parsed parsed = IniSettingsFormat::parse(QByteArray("[General]\nkept=s:yes\n" + line + "\n"));
        EXPECT_EQ(parsed.refused, 1) << shown(line);
        EXPECT_FALSE(parsed.values.contains(QStringLiteral("h"))) << shown(line);
        EXPECT_EQ(parsed.values.value(QStringLiteral("kept")), QVariant(QStringLiteral("s:yes"))) << shown(line);
    }
}
