#include "MarkdownListHandler.h"

#include <QRegularExpression>

namespace DazidozeRizova::MarkdownListHandler {

namespace {

const QRegularExpression &quotePrefix()
{
    static const QRegularExpression pattern(QStringLiteral("^( {0,3})(>+(?:[ \\t]+>+)*)[ \\t]*"));
    return pattern;
}

// The line holding the location, without its line feed.
TextRange lineAt(const QString &text, qint64 location)
{
    const qint64 at = std::clamp<qint64>(location, 0, text.size());
    const qint64 start = at == 0 ? 0 : text.lastIndexOf(u'\n', at - 1) + 1;
    qint64 end = text.indexOf(u'\n', at);
    if (end < 0)
        end = text.size();
    return rangeFromTo(start, end);
}

} // namespace

std::optional<Edit> quoteContinuation(const QString &text, TextRange selection)
{
    if (selection.location < 0 || selection.end() > text.size())
        return std::nullopt;
    const TextRange line = lineAt(text, selection.location);
    const QString lineText = text.mid(line.location, line.length);
    const QRegularExpressionMatch m = quotePrefix().match(lineText);
    if (!m.hasMatch())
        return std::nullopt;
    if (lineText.mid(m.capturedLength()).trimmed().isEmpty()) {
        // An empty quote line ends the quote: its marker goes, no new line.
        return Edit{{line.location, m.capturedLength()}, QString(), line.location};
    }
    const QString continued = u'\n' + m.captured(1) + m.captured(2) + u' ';
    return Edit{selection, continued, selection.location + continued.size()};
}

QString quotePastedText(const QString &pasted, qint64 location, const QString &text)
{
    if (!pasted.contains(u'\n') || location < 0 || location > text.size())
        return pasted;
    const TextRange line = lineAt(text, location);
    const QRegularExpressionMatch m = quotePrefix().match(text.mid(line.location, line.length));
    if (!m.hasMatch())
        return pasted;
    QString out = pasted;
    out.replace(u'\n', u'\n' + m.captured(1) + m.captured(2) + u' ');
    return out;
}

} // namespace DazidozeRizova::MarkdownListHandler
