#pragma once

// The markdown engine's case files: "cases/<operation>.txt" beside a test,
// each case a fenced block "<32 backticks> example <title>", the input, a
// line ".", the expected output and the closing fence. Characters that a
// text file cannot show plainly are written visibly: → tab, ␍ carriage
// return, ␣ a trailing space, ⌁ line separator, ⁋ paragraph separator, ␤ next line.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace MarkdownCaseFiles {

struct Case
{
    QString file;
    QString operation;
    QString title;
    QString input;
    QString expected;
    qsizetype line = 0;
};

inline QString fence()
{
    return QString(32, u'`');
}

inline QString decodeVisible(QString s)
{
    s.replace(u'→', u'\t');
    s.replace(u'␍', u'\r');
    s.replace(u'␣', u' ');
    s.replace(u'⌁', QChar(0x2028));
    s.replace(u'⁋', QChar(0x2029));
    s.replace(u'␤', QChar(0x0085));
    return s;
}

inline QString encodeVisible(QString s)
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

inline QStringList readLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(u'\n');
}

// Every case of every "*.txt" in `folder`, by file name and then in order.
inline QList<Case> load(const QString &folder)
{
    QList<Case> cases;
    const QString open = fence() + QStringLiteral(" example");
    for (const QFileInfo &info : QDir(folder).entryInfoList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        const QStringList lines = readLines(info.filePath());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (!lines[i].startsWith(open))
                continue;
            Case c;
            c.file = info.filePath();
            c.operation = info.completeBaseName();
            c.title = lines[i].mid(fence().size() + 8).trimmed();
            c.line = i + 1;
            QStringList input, expected;
            qsizetype j = i + 1;
            for (; j < lines.size() && lines[j] != u"."; ++j)
                input.append(lines[j]);
            for (++j; j < lines.size() && lines[j] != fence(); ++j)
                expected.append(lines[j]);
            c.input = decodeVisible(input.join(u'\n'));
            c.expected = decodeVisible(expected.join(u'\n'));
            cases.append(c);
            i = j;
        }
    }
    return cases;
}

// Rewrites each case's expectation in place from `run`'s result; false when
// a file could not be written.
inline bool regenerate(const QList<Case> &cases, const std::function<QString(const Case &)> &run)
{
    QHash<QString, QList<const Case *>> byFile;
    for (const Case &c : cases)
        byFile[c.file].append(&c);
    for (auto it = byFile.cbegin(); it != byFile.cend(); ++it) {
        QStringList lines = readLines(it.key());
        for (auto c = it->crbegin(); c != it->crend(); ++c) {
            qsizetype sep = (*c)->line;
            while (lines[sep] != u".")
                ++sep;
            qsizetype end = sep + 1;
            while (lines[end] != fence())
                ++end;
            const QStringList actual = encodeVisible(run(**c)).split(u'\n');
            lines.remove(sep + 1, end - sep - 1);
            for (qsizetype k = actual.size() - 1; k >= 0; --k)
                lines.insert(sep + 1, actual[k]);
        }
        QFile f(it.key());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        f.write(lines.join(u'\n').toUtf8());
    }
    return true;
}

} // namespace MarkdownCaseFiles
