// One runner for the data files in cases/: each file holds examples of one
// operation, an input and its expected output:
//
//   ```````````````````````````````` example <title>
//   input lines
//   .
//   expected lines
//   ````````````````````````````````
//
// Input lines are joined with "\n" and get no final line break unless the
// last input line is empty. In inputs and outputs "→" stands for a tab,
// "␍" for a carriage return, "␣" for a space, "⌁" for U+2028 (line
// separator), "⁋" for U+2029 (paragraph separator) and "␤" for U+0085.
// VELMORA_REGEN_CASES=1 rewrites the expectations from the current output.

#include "CaseDump.h"
#include "Parsing/MarkdownHTMLRenderer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <gtest/gtest.h>

using namespace DazidozeRizova;

namespace {

const QString fence = QString(32, u'`');

struct Case {
    QString file;
    QString operation;
    QString title;
    QString input;
    QString expected;
    qsizetype line = 0;
};

QString decodeVisible(QString s)
{
    s.replace(u'→', u'\t');
    s.replace(u'␍', u'\r');
    s.replace(u'␣', u' ');
    s.replace(u'⌁', QChar(0x2028));
    s.replace(u'⁋', QChar(0x2029));
    s.replace(u'␤', QChar(0x0085));
    return s;
}

QString encodeVisible(QString s)
{
    s.replace(u'\t', u'→');
    s.replace(u'\r', u'␍');
    s.replace(QChar(0x2028), u'⌁');
    s.replace(QChar(0x2029), u'⁋');
    s.replace(QChar(0x0085), u'␤');
    QStringList lines = s.split(u'\n');
    for (QString &l : lines)
        if (l.endsWith(u' '))
            l = l.chopped(1) + u'␣';
    return lines.join(u'\n');
}

QStringList readLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(u'\n');
}

QList<Case> loadCases()
{
    QList<Case> cases;
    const QDir dir(QStringLiteral(VELMORA_TEST_DIR "/cases"));
    for (const QFileInfo &info : dir.entryInfoList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        const QStringList lines = readLines(info.filePath());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (!lines[i].startsWith(fence + QStringLiteral(" example")))
                continue;
            Case c;
            c.file = info.filePath();
            c.operation = info.completeBaseName();
            c.title = lines[i].mid(fence.size() + 8).trimmed();
            c.line = i + 1;
            QStringList input, expected;
            qsizetype j = i + 1;
            for (; j < lines.size() && lines[j] != u"."; ++j)
                input.append(lines[j]);
            for (++j; j < lines.size() && lines[j] != fence; ++j)
                expected.append(lines[j]);
            c.input = decodeVisible(input.join(u'\n'));
            c.expected = decodeVisible(expected.join(u'\n'));
            cases.append(c);
            i = j;
        }
    }
    return cases;
}

QString run(const Case &c)
{
    const QString &in = c.input;
    if (c.operation == u"blocks")
        return CaseDump::blocks(scanBlocks(in));
    if (c.operation == u"inlines")
        return CaseDump::inlines(InlineParser::parse(in));
    if (c.operation == u"tokens")
        return CaseDump::tokens(parseDocumentCached(in));
    if (c.operation == u"tree")
        return CaseDump::tree(parseMarkdownAST(in));
    if (c.operation == u"html")
        return MarkdownHTMLRenderer::render(in);
    if (c.operation == u"markdown")
        return HTMLToMarkdownConverter::convert(in).value_or(QStringLiteral("(nothing)"));
    if (c.operation == u"reader") {
        bool sawTag = false;
        const auto root = HTMLToMarkdownConverter::parse(in, sawTag);
        return (sawTag ? QStringLiteral("tags\n") : QStringLiteral("no tags\n")) + CaseDump::htmlTree(*root);
    }
    return QStringLiteral("unknown operation ") + c.operation;
}

const QList<Case> &allCases()
{
    static const QList<Case> cases = loadCases();
    return cases;
}

class MarkdownCases : public ::testing::TestWithParam<qsizetype> {};

TEST_P(MarkdownCases, matchesExpectation)
{
    const Case &c = allCases()[GetParam()];
    const QString actual = run(c);
    EXPECT_EQ(encodeVisible(actual).toStdString(), encodeVisible(c.expected).toStdString())
        << c.file.toStdString() << ":" << c.line << " (" << c.title.toStdString() << ")\ninput: "
        << encodeVisible(c.input).toStdString();
}

std::vector<qsizetype> caseIndices()
{
    std::vector<qsizetype> out;
    for (qsizetype i = 0; i < allCases().size(); ++i)
        out.push_back(i);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Files, MarkdownCases, ::testing::ValuesIn(caseIndices()),
                         [](const ::testing::TestParamInfo<qsizetype> &info) {
                             const Case &c = allCases()[info.param];
                             return c.operation.toStdString() + "_" + std::to_string(c.line);
                         });

TEST(MarkdownCaseFiles, everyFileHasCases)
{
    ASSERT_GT(allCases().size(), 50);
    if (!qEnvironmentVariableIsSet("VELMORA_REGEN_CASES"))
        return;
    // Rewrite the expectations in place from the current results.
    QHash<QString, QList<const Case *>> byFile;
    for (const Case &c : allCases())
        byFile[c.file].append(&c);
    for (auto it = byFile.cbegin(); it != byFile.cend(); ++it) {
        QStringList lines = readLines(it.key());
        for (auto c = it->crbegin(); c != it->crend(); ++c) {
            qsizetype sep = (*c)->line;
            while (lines[sep] != u".")
                ++sep;
            qsizetype end = sep + 1;
            while (lines[end] != fence)
                ++end;
            const QStringList actual = encodeVisible(run(**c)).split(u'\n');
            lines.remove(sep + 1, end - sep - 1);
            for (qsizetype k = actual.size() - 1; k >= 0; --k)
                lines.insert(sep + 1, actual[k]);
        }
        QFile f(it.key());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(lines.join(u'\n').toUtf8());
    }
}

} // namespace
