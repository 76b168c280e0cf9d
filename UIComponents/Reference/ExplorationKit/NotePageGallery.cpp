/*
 * Supplies the note-page drawings with sample people, a sample summary, a corner radius rule and
 * two-colour styled text. The initials and the names line are derived from the first names, so
 * changing those changes all three. Both markup methods build their text from styledRun, which
 * escapes its input and wraps it in a colour.
 */
#include "ExplorationKit/NotePageGallery.h"

#include <QVariantMap>

QString NotePageGallery::sampleSpeaker()
{
    return QStringLiteral("R. Maren Holloway");
}

QStringList NotePageGallery::sampleFirstNames()
{
    return {QStringLiteral("Maren"), QStringLiteral("Tomas")};
}

// Takes the first UTF-16 unit of each name in capitals, in the order of the names: "Maren" and
// "Tomas" give "M" and "T".
QStringList NotePageGallery::sampleInitials()
{
    QStringList initials;
    for (const QString &name : sampleFirstNames())
        initials << name.left(1).toUpper();
    return initials;
}

QString NotePageGallery::sampleNamesLine()
{
    return sampleFirstNames().join(QStringLiteral(", "));
}

QVariantList NotePageGallery::sampleSummary()
{
    // A bullet is a plain two-item list, so readers depend on the order: text first, then the
    // citation number.
    const auto bullet = [](const char *text, int citation) { return QVariantList{QString::fromUtf8(text), citation}; };
    const auto section = [](const char *title, const QVariantList &bullets) {
        return QVariantMap{{QStringLiteral("title"), QString::fromUtf8(title)}, {QStringLiteral("bullets"), bullets}};
    };
    return {
        section("Accounting Overview",
                {bullet("The team discussed accounting progress, specifically regarding money in and overview", 0),
                 bullet("Additional details about the accounting discussion were not captured in the available transcript", 0)}),
        section("Meeting Notes Features and Best Practices",
                {bullet("Meeting summaries can be enhanced by using @ mentions to link relevant pages or people", 1),
                 bullet("Examples of useful links include product roadmaps or teammates for follow-up", 1),
                 bullet("AI Meeting Notes settings allow customization of meeting format and language preferences", 2),
                 bullet("These settings directly impact how the meeting notes summary is generated", 2)}),
    };
}

// At size 50 the stop symbol gets 14, any other symbol 25, half the size and so a full circle.
qreal NotePageGallery::controlRadius(const QString &symbol, qreal size)
{
    if (symbol == QLatin1String("stop.fill"))
        return size * 0.28;
    return size / 2;
}

namespace {
QString styledRun(const QString &text, const QColor &color, bool keepBlanks)
{
    // Escaping has to come before the blanks are replaced; the other way round the "&" of "&nbsp;"
    // would be escaped too and show as typed letters.
    QString escaped = text.toHtmlEscaped();
    // Styled text folds runs of blanks into one; a one-line text keeps every
    // blank as typed (a wrapping one needs its blanks to break at).
    if (keepBlanks)
        escaped.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
    return QStringLiteral("<font color=\"%1\">%2</font>").arg(color.name(QColor::HexRgb), escaped);
}
} // namespace

// Puts nothing between the two parts, so a blank wanted there must be in one of the texts.
QString NotePageGallery::twoToneMarkup(const QString &finished, const QString &pending, const QColor &finishedColor,
                                       const QColor &pendingColor)
{
    return styledRun(finished, finishedColor, false) + styledRun(pending, pendingColor, false);
}

// Keeps blanks in both runs, or the two before "@Today" would fold into one.
QString NotePageGallery::titleMarkup(const QString &title, const QColor &titleColor, const QColor &suffixColor)
{
    return styledRun(title, titleColor, true) + styledRun(QStringLiteral("  @Today"), suffixColor, true);
}
