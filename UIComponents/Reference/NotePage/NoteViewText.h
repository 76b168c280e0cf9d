#pragma once

#include "NoteData/NoteSummary.h"
#include "States/ReferenceSummaries.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The text rules of the reference note page's read-only views: summary
// bullets and their reveal order, the loupe's word steps, the line classes
// of the notes view, the templates' faces and the inline markup they all
// render. Pure functions, any thread.
namespace NoteViewText {

struct SummaryBullet
{
    int level = 0; // 0 or 1
    QString text;
    bool operator==(const SummaryBullet &) const = default;
};
// Indentation (a tab, four spaces or two spaces a unit) gives the level,
// capped at 1; one leading marker ("- ", "• ", "◦ ", "* ") goes.
SummaryBullet parseSummaryBullet(QStringView raw);

// Reading order over the whole summary from 1: each heading, then its bullets.
int headingIndex(const QList<int> &bulletCounts, int section);
// Milliseconds before an item's reveal starts: 80 + 90 a place, at most 1,400.
int revealDelayMs(int index);

// The loupe's words: split at every space, empty words kept.
QStringList loupeWords(const QString &snippet);
// What shows after `count` words.
QString loupeText(const QStringList &words, int count);

enum class LineKind { numbered, h1, h2, h3, bullet, quote, body, spacer };
struct MarkdownLine
{
    LineKind kind = LineKind::body;
    QString label; // numbered only: the number as written and a full stop
    QString text;
    bool operator==(const MarkdownLine &) const = default;
};
// One line feed, one more line; no other character ends a line.
QList<MarkdownLine> markdownLines(const QString &markdown);
MarkdownLine classifyLine(QStringView line);
struct NumberedItem
{
    QString label;
    QString text;
};
std::optional<NumberedItem> numberedItem(QStringView trimmed);

// Inline emphasis, code spans and web or mail links as styled text; every
// other character, markup included, is shown as typed. No image is loaded.
QString inlineMarkup(const QString &text);
bool isOpenableLink(const QUrl &url);

using SummaryTemplate = ReferenceSummaries::SummaryTemplate;
QList<SummaryTemplate> allTemplates();
QString templateRawValue(SummaryTemplate t);
std::optional<SummaryTemplate> templateFromRawValue(const QString &raw);
QString templateTitle(SummaryTemplate t);
QString templateSymbol(SummaryTemplate t);

// The outline the summary tab draws, one entry per heading or bullet in
// reading order: kind ("heading"/"bullet"), text, markup, level, index,
// first (the section's first item after its heading, or the first heading).
QVariantList summaryOutline(const QList<NoteSummary::Section> &sections);

} // namespace NoteViewText

// The same rules for QML.
class NoteViewTextRules : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(NoteViewText)
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static int revealDelay(int index) { return NoteViewText::revealDelayMs(index); }
    Q_INVOKABLE static QStringList loupeWords(const QString &snippet) { return NoteViewText::loupeWords(snippet); }
    Q_INVOKABLE static QString loupeText(const QStringList &words, int count) { return NoteViewText::loupeText(words, count); }
    // Each line: { kind (LineKind's order), label, markup }.
    Q_INVOKABLE static QVariantList markdownLines(const QString &markdown);
    Q_INVOKABLE static QString inlineMarkup(const QString &text) { return NoteViewText::inlineMarkup(text); }
    // Opens web and mail links in the desktop's handler; refuses the rest.
    Q_INVOKABLE static bool openLink(const QString &link);
    // Each template: { value, title, symbol }, in the picker's order.
    Q_INVOKABLE static QVariantList templates();
    // Sections as { title, bullets } maps, as the note page hands them.
    Q_INVOKABLE static QVariantList summaryOutline(const QVariantList &sections);
};
