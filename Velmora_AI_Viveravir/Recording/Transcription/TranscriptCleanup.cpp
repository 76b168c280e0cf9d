/*
 * Cleans recognised text with a fixed series of pattern replacements, and provides the sentence
 * and grapheme cutting that StreamSplitter counts with. cleanTranscriptText removes fillers first,
 * then repairs the punctuation and blanks they leave behind, and capitalises last. The patterns
 * are function-local statics, built at first use and shared by later calls.
 */
#include "Recording/Transcription/TranscriptCleanup.h"

#include <QTextBoundaryFinder>

namespace {

// Compiled at creation (isValid() compiles), so later matching from any
// thread only reads the compiled pattern.
QRegularExpression compiled(const QString &pattern, QRegularExpression::PatternOptions options = {})
{
    // Unicode properties make \b treat accented letters as part of a word; without them the "er"
    // in "créer" would match as a filler.
    QRegularExpression expression(pattern, options | QRegularExpression::UseUnicodePropertiesOption);
    (void)expression.isValid();
    return expression;
}

const QRegularExpression &loneGluedPunctuation()
{
    // The blank after the mark is only looked at, not consumed, so the words stay apart: "so, um,
    // yes" without its filler is "so, , yes" and becomes "so, yes".
    static const QRegularExpression expression = compiled(QStringLiteral(R"(\s+[.,;:!?]+(?=\s))"));
    return expression;
}

const QRegularExpression &leadingPunctuation()
{
    static const QRegularExpression expression = compiled(QStringLiteral(R"(^[\s.,;:!?]+)"));
    return expression;
}

const QRegularExpression &doubledPunctuation()
{
    static const QRegularExpression expression = compiled(QStringLiteral(R"(([.,;:!?])\1+)"));
    return expression;
}

const QRegularExpression &blankRuns()
{
    static const QRegularExpression expression = compiled(QStringLiteral(R"(\s+)"));
    return expression;
}

} // namespace

const QRegularExpression *fillerWordRegex()
{
    static const QRegularExpression expression = [] {
        const QStringList fillers{QStringLiteral("um"), QStringLiteral("uh"), QStringLiteral("er"), QStringLiteral("ah"),
                                  QStringLiteral("hmm"), QStringLiteral("mm"), QStringLiteral("mhm")};
        return compiled(QStringLiteral(R"(\b(?:)") + fillers.join(u'|') + QStringLiteral(R"()\b)"),
                        QRegularExpression::CaseInsensitiveOption);
    }();
    // The pointer refers to a static, so callers may keep it but do not own it.
    return expression.isValid() ? &expression : nullptr;
}

QString fixPunctuationSpacing(const QString &text)
{
    QString result = text;
    result.replace(loneGluedPunctuation(), QString());
    result.replace(leadingPunctuation(), QString());
    result.replace(doubledPunctuation(), QStringLiteral("\\1"));
    return result;
}

// Digits, quotes and other non-letters before the first letter are skipped, so "3 cats" becomes "3
// Cats". A surrogate pair is read as one code point, so that a letter outside the basic plane is
// neither missed nor split.
QString capitalizeFirstLetter(const QString &text)
{
    for (qsizetype i = 0; i < text.size();) {
        char32_t code = text.at(i).unicode();
        qsizetype width = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            width = 2;
        }
        if (QChar::isLetter(code))
            return text.left(i) + text.mid(i, width).toUpper() + text.mid(i + width);
        i += width;
    }
    return text;
}

QString cleanTranscriptText(const QString &text)
{
    // For example "Um, hello" loses its filler to become ", hello", then its leading punctuation,
    // and ends as "Hello".
    QString result = text;
    if (const QRegularExpression *fillers = fillerWordRegex())
        result.replace(*fillers, QString());
    result = fixPunctuationSpacing(result);
    result.replace(blankRuns(), QStringLiteral(" "));
    return capitalizeFirstLetter(result.trimmed());
}

QStringList splitSentences(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    QStringList sentences;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, trimmed);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        const QString sentence = trimmed.mid(start, end - start).trimmed();
        if (!sentence.isEmpty())
            sentences << sentence;
        start = end;
    }
    // Text that isn't blank thus gives at least one sentence.
    if (sentences.isEmpty())
        sentences << trimmed;
    return sentences;
}

namespace Graphemes {

// Each boundary after the start closes one cluster, so an "e" followed by a combining accent
// counts as 1 although it takes two QChars.
int count(const QString &text)
{
    if (text.isEmpty())
        return 0;
    int n = 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    while (finder.toNextBoundary() != -1)
        ++n;
    return n;
}

QString mid(const QString &text, int from)
{
    if (from <= 0)
        return text;
    // The finder turns the grapheme count into a QChar index by walking from the start, so the
    // cost grows with `from`. Running out of boundaries means `from` lies past the end, which
    // gives an empty string.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (int i = 0; i < from; ++i) {
        if (finder.toNextBoundary() == -1)
            return {};
    }
    return text.mid(finder.position());
}

} // namespace Graphemes
