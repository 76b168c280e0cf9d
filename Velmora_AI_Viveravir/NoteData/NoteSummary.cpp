/*
 * Turns the Markdown of a model reply into a title and a tidy body, cuts such text into titled
 * bullet sections, and converts sections to and from JSON. NoteSummary::parse takes the title off
 * the first line with content and hands the rest to normalizeSummaryBody; sectionsFromMarkdown is
 * a separate step, so a freshly parsed summary has no sections. Bullets and previews share the
 * marker helpers at the top, and previews also go through plainText, which strips nested inline
 * markup by recursion. Odd Markdown ends in fallbacks or literal text, whereas bad JSON ends in an
 * error.
 */
#include "NoteData/NoteSummary.h"

#include "NoteData/JsonDecoding.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <cmath>

using namespace JsonDecoding;

namespace {

bool isSpaceOrTab(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Spaces and tabs only; line breaks stay.
QString trimSpaces(const QString &s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && isSpaceOrTab(s.at(b)))
        ++b;
    while (e > b && isSpaceOrTab(s.at(e - 1)))
        --e;
    return s.mid(b, e - b);
}

// Each marker is two characters long and dropListMarker cuts exactly two, so a longer entry here
// would leave part of itself in the text.
const QStringList &listMarkers()
{
    static const QStringList markers{QStringLiteral("- "), QStringLiteral("* "), QStringLiteral("+ "), QStringLiteral("> ")};
    return markers;
}

QString dropListMarker(const QString &line)
{
    for (const QString &m : listMarkers())
        if (line.startsWith(m))
            return line.mid(2);
    return line;
}

QString dropTaskBox(const QString &line)
{
    static const QRegularExpression box(QStringLiteral("^\\[[ xX]\\]\\s*"));
    return QString(line).remove(box);
}

} // namespace

QString NoteSummary::Section::markdown() const
{
    QString text = QStringLiteral("## ") + title;
    if (!bullets.isEmpty()) {
        QStringList lines;
        for (const QString &b : bullets)
            lines.append(QStringLiteral("- ") + b);
        text += QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
    }
    return text;
}

QJsonObject NoteSummary::Section::toJson() const
{
    return QJsonObject{{QStringLiteral("id"), id.toString(QUuid::WithoutBraces).toUpper()},
                       {QStringLiteral("title"), title},
                       {QStringLiteral("bullets"), QJsonArray::fromStringList(bullets)}};
}

DataResult<NoteSummary::Section> NoteSummary::Section::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return typeMismatch(QStringLiteral("section"), QStringLiteral("an object"));
    const QJsonObject o = value.toObject();
    const auto idText = requiredString(o, QStringLiteral("id"));
    if (!idText)
        return idText.error();
    const QUuid id = QUuid::fromString(*idText);
    // QUuid::fromString also reads the braced form, which is 38 characters long; the length check
    // turns it away. The all-zero id counts as null and is refused too.
    if (id.isNull() || idText->size() != 36)
        return invalidValue(QStringLiteral("id"), QStringLiteral("not a UUID"));
    const auto title = requiredString(o, QStringLiteral("title"));
    if (!title)
        return title.error();
    const auto bullets = requiredStringList(o, QStringLiteral("bullets"));
    if (!bullets)
        return bullets.error();
    return Section{id, *title, *bullets};
}

QJsonArray sectionsToJson(const QList<NoteSummary::Section> &sections)
{
    QJsonArray array;
    for (const auto &s : sections)
        array.append(s.toJson());
    return array;
}

// One bad section fails the whole list, so a caller never gets a silently shortened summary.
DataResult<QList<NoteSummary::Section>> sectionsFromJson(const QJsonValue &value)
{
    if (!value.isArray())
        return typeMismatch(QStringLiteral("sections"), QStringLiteral("an array"));
    QList<NoteSummary::Section> list;
    for (const QJsonValue &v : value.toArray()) {
        auto s = NoteSummary::Section::fromJson(v);
        if (!s)
            return s.error();
        list.append(*s);
    }
    return list;
}

// Only the first non-blank line can give the title, and it then leaves the body. If it is no
// heading, it stays in the body and the title falls back to a fixed text. Inline markup in the
// title is kept.
NoteSummary NoteSummary::parse(const QString &modelOutput, const QDateTime &date, const QString &durationLabel)
{
    QString text = modelOutput.trimmed();
    const QString fence = QStringLiteral("```");
    // Unwraps a reply set in a code fence. The opening line goes, along with any language word on
    // it, and the text is cut at the last fence, which also drops remarks after it. A missing
    // closing fence is accepted.
    if (text.startsWith(fence)) {
        const qsizetype nl = text.indexOf(QLatin1Char('\n'));
        text = nl < 0 ? QString() : text.mid(nl + 1);
        const qsizetype close = text.lastIndexOf(fence);
        if (close >= 0)
            text = text.left(close);
        text = text.trimmed();
    }

    QStringList lines = text.split(QLatin1Char('\n'));
    QString title;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString trimmed = trimSpaces(lines.at(i));
        if (trimmed.isEmpty())
            continue;
        if (trimmed.startsWith(QStringLiteral("# "))) {
            title = trimSpaces(trimmed.mid(2));
            lines.removeAt(i);
        } else if (trimmed.startsWith(QLatin1Char('#'))) {
            // Deeper headings count as a title too: "### Weekly sync" gives k = 4 and leaves
            // "Weekly sync".
            qsizetype k = 0;
            while (k < trimmed.size() && (trimmed.at(k) == QLatin1Char('#') || trimmed.at(k) == QLatin1Char(' ')))
                ++k;
            title = trimmed.mid(k);
            lines.removeAt(i);
        }
        break;
    }
    if (title.isEmpty())
        title = QStringLiteral("Untitled meeting");
    return NoteSummary{title, date, durationLabel, {}, normalizeSummaryBody(lines.join(QLatin1Char('\n')))};
}

// Drops blank lines, except for one before a plain line that follows other text. "A", blank,
// blank, "- b", blank, "C" becomes "A", "- b", blank, "C"; a second pass changes nothing.
QString normalizeSummaryBody(const QString &body)
{
    static const QRegularExpression trailing(QStringLiteral("[ \\t]+$"));
    QStringList out;
    bool droppedBefore = false;
    for (QString line : body.split(QLatin1Char('\n'))) {
        line.remove(trailing);
        if (line.isEmpty()) {
            droppedBefore = true;
            continue;
        }
        if (droppedBefore && !out.isEmpty() && !isMarkdownBlockLine(line))
            out.append(QString());
        out.append(line);
        droppedBefore = false;
    }
    return out.join(QLatin1Char('\n'));
}

// Recognises headings, list and quote markers, and numbered items. "12. x" stops at d = 2 and
// counts, while "12.5 x" does not, since a digit follows the dot where a space is needed.
bool isMarkdownBlockLine(const QString &line)
{
    qsizetype i = 0;
    while (i < line.size() && isSpaceOrTab(line.at(i)))
        ++i;
    const QString rest = line.mid(i);
    if (rest.startsWith(QLatin1Char('#')))
        return true;
    for (const QString &m : listMarkers())
        if (rest.startsWith(m))
            return true;
    qsizetype d = 0;
    while (d < rest.size()) {
        const QChar c = rest.at(d);
        const bool numeric = c.isNumber() || (c.isHighSurrogate() && d + 1 < rest.size()
                                                 && QChar::isNumber(QChar::surrogateToUcs4(c, rest.at(d + 1))));
        if (!numeric)
            break;
        d += c.isHighSurrogate() ? 2 : 1;
    }
    return d > 0 && d + 1 < rest.size() && (rest.at(d) == QLatin1Char('.') || rest.at(d) == QLatin1Char(')'))
        && rest.at(d + 1) == QLatin1Char(' ');
}

// Collects bullets until the next "## " heading closes the section. Bullets ahead of the first
// heading go into a section with an empty title. Sections get fresh random ids, so those from two
// runs over the same text do not compare equal.
QList<NoteSummary::Section> NoteSummary::sectionsFromMarkdown(const QString &markdown)
{
    QList<Section> result;
    std::optional<QString> title;
    QStringList bullets;
    auto close = [&] {
        if (title)
            result.append(Section{QUuid::createUuid(), *title, bullets});
        else if (!bullets.isEmpty())
            result.append(Section{QUuid::createUuid(), QString(), bullets});
        title.reset();
        bullets.clear();
    };
    for (const QString &raw : markdown.split(QLatin1Char('\n'))) {
        const QString line = trimSpaces(raw);
        if (line.isEmpty())
            continue;
        if (line.startsWith(QStringLiteral("## "))) {
            close();
            title = trimSpaces(line.mid(3));
        } else if (line.startsWith(QStringLiteral("# "))) {
            continue;
        } else {
            const QString bullet = summaryBulletText(line);
            if (!bullet.isEmpty())
                bullets.append(bullet);
        }
    }
    close();
    if (result.isEmpty()) {
        if (const auto preview = summaryPreview(markdown))
            result.append(Section{QUuid::createUuid(), QString(), {*preview}});
    }
    return result;
}

QString NoteSummary::markdownFor(const QList<Section> &sections)
{
    QStringList parts;
    for (const auto &s : sections)
        parts.append(s.markdown());
    return parts.join(QLatin1Char('\n'));
}

QString summaryBulletText(const QString &line)
{
    return trimSpaces(dropTaskBox(dropListMarker(line)));
}

// The order of removal matters, because marker, number and box are each matched at the start of
// the line. "1. [x] **Ship** it" loses "1. ", then "[x] ", then the stars, giving "Ship it". A
// line left without text is passed over for the next.
std::optional<QString> summaryPreview(const QString &markdown)
{
    static const QRegularExpression numbering(QStringLiteral("^\\d+[.)]\\s+"));
    for (const QString &raw : markdown.split(QLatin1Char('\n'))) {
        QString line = trimSpaces(raw);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        line = dropListMarker(line);
        line.remove(numbering);
        line = dropTaskBox(line);
        const QString text = trimSpaces(plainText(line));
        if (!text.isEmpty())
            return text;
    }
    return std::nullopt;
}

namespace {

bool isPunctuationOrSpace(QChar c)
{
    return c.isSpace() || c.isPunct() || c.isSymbol();
}

// Finds the closing run for an emphasis opener of `run` at `from`.
qsizetype findCloser(const QString &s, qsizetype from, const QString &run)
{
    for (qsizetype i = from; i + run.size() <= s.size(); ++i) {
        if (s.at(i) == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        // A code span may begin here, and its content must not close emphasis. The search gives
        // up, and stripInline then keeps the opening markers as text.
        if (s.at(i) == QLatin1Char('`'))
            return -1;
        if (QStringView(s).mid(i, run.size()) == run && i > from && !s.at(i - 1).isSpace()) {
            const qsizetype after = i + run.size();
            // An underscore inside a word does not close: in "_a_b_" the one before b is passed
            // over and the last is taken.
            if (run.at(0) == QLatin1Char('_') && after < s.size() && !isPunctuationOrSpace(s.at(after)))
                continue;
            // In a longer run the match slides to its end: in "*a**" position 2 is skipped and 3
            // returned, so the inner star stays in the text.
            if (after < s.size() && s.at(after) == run.at(0))
                continue;
            return i;
        }
    }
    return -1;
}

// Scans left to right; whatever does not form a complete construct is copied as it stands. Each
// branch moves i forward and the recursive calls get a shorter string, so the work ends. Code is
// copied without recursion, since markup inside it is literal.
QString stripInline(const QString &s)
{
    QString out;
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('\\') && i + 1 < s.size() && s.at(i + 1).isPunct()) {
            out += s.at(i + 1);
            i += 2;
            continue;
        }
        if (c == QLatin1Char('`')) {
            qsizetype n = 0;
            while (i + n < s.size() && s.at(i + n) == QLatin1Char('`'))
                ++n;
            const QString ticks(n, QLatin1Char('`'));
            const qsizetype end = s.indexOf(ticks, i + n);
            if (end > 0) {
                QString code = s.mid(i + n, end - i - n);
                if (code.size() >= 2 && code.startsWith(QLatin1Char(' ')) && code.endsWith(QLatin1Char(' ')) && !code.trimmed().isEmpty())
                    code = code.mid(1, code.size() - 2);
                out += code;
                i = end + n;
                continue;
            }
            out += ticks;
            i += n;
            continue;
        }
        const bool image = c == QLatin1Char('!') && i + 1 < s.size() && s.at(i + 1) == QLatin1Char('[');
        if (c == QLatin1Char('[') || image) {
            const qsizetype open = image ? i + 1 : i;
            const qsizetype close = s.indexOf(QStringLiteral("]("), open + 1);
            const qsizetype paren = close < 0 ? -1 : s.indexOf(QLatin1Char(')'), close + 2);
            // The label survives and the target is dropped; an image leaves its alternative text.
            // If the label holds another "[", the outer bracket is copied and the scan goes on to
            // the inner one.
            if (close > 0 && paren > 0 && !s.mid(open + 1, close - open - 1).contains(QLatin1Char('['))) {
                out += stripInline(s.mid(open + 1, close - open - 1));
                i = paren + 1;
                continue;
            }
        }
        if (c == QLatin1Char('<')) {
            const qsizetype end = s.indexOf(QLatin1Char('>'), i + 1);
            const QString inner = end > 0 ? s.mid(i + 1, end - i - 1) : QString();
            static const QRegularExpression autolink(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]{1,31}:[^\\s<>]*$"));
            if (end > 0 && autolink.match(inner).hasMatch()) {
                out += inner;
                i = end + 1;
                continue;
            }
        }
        if (c == QLatin1Char('*') || c == QLatin1Char('_') || c == QLatin1Char('~')) {
            qsizetype n = 0;
            while (i + n < s.size() && s.at(i + n) == c)
                ++n;
            // An opener needs a non-blank right after it, so "2 * 3" keeps its star. An underscore
            // after a letter or digit opens nothing, which keeps "snake_case" whole, and tildes
            // count only in pairs, so "~5 min" stays.
            const bool leftFlanking = i + n < s.size() && !s.at(i + n).isSpace();
            const bool intraword = c == QLatin1Char('_') && i > 0 && !isPunctuationOrSpace(s.at(i - 1));
            if (leftFlanking && !intraword && (c != QLatin1Char('~') || n == 2)) {
                const QString run(n, c);
                const qsizetype closer = findCloser(s, i + n, run);
                if (closer > 0) {
                    out += stripInline(s.mid(i + n, closer - i - n));
                    i = closer + n;
                    continue;
                }
            }
            out += QString(n, c);
            i += n;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

} // namespace

QString plainText(const QString &inlineMarkdown)
{
    return stripInline(inlineMarkdown);
}

// The negated first test also catches NaN, which fails every comparison. Rounding comes before the
// limits: 59.6 becomes 60 and gives "1 min". Minutes are cut, not rounded, so 119 seconds is "1
// min" as well.
QString formatDurationLabel(double seconds)
{
    if (!(seconds >= 1))
        return QStringLiteral("0 min");
    const qint64 s = static_cast<qint64>(std::round(seconds));
    if (s < 60)
        return QStringLiteral("<1 min");
    if (s < 3600)
        return QStringLiteral("%1 min").arg(s / 60);
    return QStringLiteral("%1h %2m").arg(s / 3600).arg((s % 3600) / 60);
}

QString speakerLabeledTranscript(const QList<Segment> &segments)
{
    QStringList lines;
    for (const Segment &s : segments)
        lines.append((s.speaker == Speaker::me ? QStringLiteral("Me: ") : QStringLiteral("Them: ")) + s.text);
    return lines.join(QStringLiteral("\n\n"));
}
