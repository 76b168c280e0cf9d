/*
 * Derives the look of a note icon from text alone, by three separate routes. Colours for names
 * come from the palette entry picked for the text, letters come from cutting user-perceived
 * characters off its front, and emoji and folder looks come from small tables searched from top to
 * bottom. Each route has a fallback, so text that matches nothing still gets an icon. The sample
 * lists supply input for all of them.
 */
#include "ExploreNotes/NoteIconStyle.h"

#include "ExplorationKit/ExplorationGallery.h"
#include "Kit/FolderStyle.h"

#include <QTextBoundaryFinder>

namespace {

// The first `count` user-perceived characters.
QString leadingCharacters(const QString &text, int count)
{
    // Positions are UTF-16 indexes, while the count is in graphemes. For "e", a combining accent
    // and "x" with a count of 1, the first boundary is 2, so the accent stays with its letter.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int i = 0; i < count && end < text.size(); ++i) {
        const qsizetype next = graphemes.toNextBoundary();
        // A negative result means there is no further boundary; the end found so far is kept.
        if (next < 0)
            break;
        end = next;
    }
    return text.left(end);
}

} // namespace

const QStringList &NoteIconStyle::palette()
{
    // The entries are hex digits without a leading "#", the form handed to folderColorFromHex.
    // Changing the order or number of entries can give existing texts another colour.
    static const QStringList colors{QStringLiteral("6C8EF5"), QStringLiteral("E5829B"), QStringLiteral("F6B45A"),
                                    QStringLiteral("5BC0A8"), QStringLiteral("A78BFA"), QStringLiteral("EC6F6F"),
                                    QStringLiteral("4FB6E0"), QStringLiteral("C9A227")};
    return colors;
}

QStringList NoteIconStyle::sampleNames()
{
    return {QStringLiteral("Maya"), QStringLiteral("Jonas"), QStringLiteral("Priya"), QStringLiteral("Leo"),
            QStringLiteral("Sofia"), QStringLiteral("Omar")};
}

QStringList NoteIconStyle::sampleTitles()
{
    // The last title borrows the last sample name, so the two lists stay in step when the names
    // change.
    return {tr("Q3 Strategy Review"), tr("Design tokens"), tr("Paylink deep-dive"), tr("Launch roadmap"),
            tr("Sprint retro"), tr("1:1 with %1").arg(sampleNames().last())};
}

QStringList NoteIconStyle::sampleFolders()
{
    return {QStringLiteral("Accounting"), QStringLiteral("Calendar"), QStringLiteral("Design"),
            QStringLiteral("Marketing"), QStringLiteral("Payments"), QStringLiteral("Personal")};
}

QStringList NoteIconStyle::samples(Samples list)
{
    switch (list) {
    case Samples::names: return sampleNames();
    case Samples::titles: return sampleTitles();
    case Samples::folders: return sampleFolders();
    }
    return {};
}

QString NoteIconStyle::nameColorHex(const QString &text) { return ExplorationGallery::paletteEntry(palette(), text); }

QColor NoteIconStyle::nameColor(const QString &text) { return folderColorFromHex(nameColorHex(text)); }

QString NoteIconStyle::initial(const QString &text)
{
    // Upper-casing comes after the cut and can lengthen the result: "ß" becomes "SS".
    return text.isEmpty() ? QStringLiteral("?") : leadingCharacters(text, 1).toUpper();
}

// Spaces count as characters here: "A Bc" gives "A" and a space, where titleMonogram gives "AB".
QString NoteIconStyle::monogram(const QString &text) { return leadingCharacters(text, 2).toUpper(); }

QString NoteIconStyle::titleMonogram(const QString &text)
{
    // Skipping empty parts keeps doubled or leading spaces from using up one of the two letters:
    // "Design  tokens" still gives "DT".
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString letters;
    for (qsizetype i = 0; i < words.size() && i < 2; ++i)
        letters += leadingCharacters(words[i], 1);
    return letters.isEmpty() ? initial(text) : letters.toUpper();
}

QString NoteIconStyle::emoji(const QString &title)
{
    // The first rule with a hit wins, so order matters: "Design review" contains "review" and
    // takes the first emoji, not the second. Keywords match anywhere in the title, as "pay" does
    // in "Paylink", and must be lower case because the title is lowered before the search.
    static const struct
    {
        const char *keywords[2];
        const char *emoji;
    } rules[] = {
        {{"strategy", "review"}, "\U0001F4CA"},
        {{"design", "token"}, "\U0001F3A8"},
        {{"launch", "roadmap"}, "\U0001F680"},
        {{"pay", "billing"}, "\U0001F4B3"},
        {{"retro", "sprint"}, "\U0001F501"},
        {{"1:1", "with "}, "\U0001F9D1"},
    };
    const QString lower = title.toLower();
    for (const auto &rule : rules)
        for (const char *keyword : rule.keywords)
            if (lower.contains(QLatin1String(keyword)))
                return QString::fromUtf8(rule.emoji);
    return QStringLiteral("\U0001F4DD");
}

NoteIconStyle::FolderLook NoteIconStyle::folderStyle(const QString &name)
{
    // The match is case-sensitive. "Personal" from the sample folders has no row, so it shows the
    // grey fallback.
    static const struct
    {
        const char *name, *color, *symbol;
    } rows[] = {
        {"Accounting", "6E8B3D", "chart.bar.fill"}, {"Calendar", "3B82F6", "calendar"},
        {"Design", "A78BFA", "cube.fill"},          {"Marketing", "E8833A", "megaphone.fill"},
        {"Payments", "1C64F2", "creditcard.fill"},
    };
    for (const auto &row : rows)
        if (name == QLatin1String(row.name))
            return {QString::fromLatin1(row.color), QString::fromLatin1(row.symbol)};
    return {QStringLiteral("9AA0A6"), QStringLiteral("folder.fill")};
}

QColor NoteIconStyle::folderColor(const QString &name) { return folderColorFromHex(folderStyle(name).colorHex); }
