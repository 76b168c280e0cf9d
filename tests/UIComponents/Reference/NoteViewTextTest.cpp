/*
 * Checks how note text becomes what the screen shows: summary bullets and their reveal delays,
 * transcript words, Markdown lines, inline markup and template names. Those tests call free
 * functions, mostly from tables of input and expected output. The later ones drive an object
 * through a sequence of calls: title edits and template picks on a ReadyPhaseState, then line
 * spacing on a QTextDocument. The state needs its scheduler and its section source set before a
 * template is picked.
 */
#include "NotePage/NoteViewText.h"
#include "NotePage/ReadyPhaseState.h"
#include "Kit/TextLineSpacing.h"
#include "support/MeetingDetectionFakes.h"

#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QVariantMap>
#include <gtest/gtest.h>

using namespace NoteViewText;

// Two spaces or a tab of indentation make level 1, and deeper indentation stays there. A marker is
// dropped when a space follows it and the indentation comes out even. With three spaces before "-
// word" one space is left over, so the level is 1 but the marker stays in the text; a single space
// gives level 0 and the same text.
TEST(SummaryBullets, ParseTable)
{
    const struct
    {
        QString raw;
        int level;
        QString text;
    } cases[] = {
        {QStringLiteral("- Ship it"), 0, QStringLiteral("Ship it")},
        {QStringLiteral("    - Four spaces"), 1, QStringLiteral("Four spaces")},
        {QStringLiteral("  * Two spaces"), 1, QStringLiteral("Two spaces")},
        {QStringLiteral("\t\t• Capped"), 1, QStringLiteral("Capped")},
        {QStringLiteral("\t  - Tab and two"), 1, QStringLiteral("Tab and two")},
        {QStringLiteral("-dash word"), 0, QStringLiteral("-dash word")},
        {QStringLiteral("- * word"), 0, QStringLiteral("* word")},
        {QStringLiteral("• "), 0, QString()},
        {QStringLiteral(" - word"), 0, QStringLiteral("- word")},
        {QStringLiteral("   - word"), 1, QStringLiteral("- word")},
        {QStringLiteral("◦ ring \t"), 0, QStringLiteral("ring")},
        {QStringLiteral("Plain line"), 0, QStringLiteral("Plain line")},
    };
    for (const auto &c : cases) {
        const SummaryBullet b = parseSummaryBullet(c.raw);
        EXPECT_EQ(b.level, c.level) << c.raw.toStdString();
        EXPECT_EQ(b.text, c.text) << c.raw.toStdString();
    }
}

// Headings and bullets share one running index from 1: A is 1, its bullets 2 to 4, B 5, its
// bullets 6 and 7, and the empty C still takes 8. The delay is 80 plus 90 per index, so index 1
// gives 170 and index 8 gives 800.
TEST(SummaryBullets, RevealOrderAndDelays)
{
    // Sections of 3 and 2 bullets, and one without any.
    NoteSummary::Section a{{}, QStringLiteral("A"), {QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("a3")}};
    NoteSummary::Section b{{}, QStringLiteral("B"), {QStringLiteral("b1"), QStringLiteral("    b2")}};
    NoteSummary::Section c{{}, QStringLiteral("C"), {}};
    const QVariantList items = summaryOutline({a, b, c});
    QList<int> indices;
    QList<int> delays;
    for (const QVariant &v : items) {
        indices.append(v.toMap().value(QStringLiteral("index")).toInt());
        delays.append(revealDelayMs(indices.last()));
    }
    EXPECT_EQ(indices, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(delays, (QList<int>{170, 260, 350, 440, 530, 620, 710, 800}));
    // Positions count from 0 and indices from 1, so position 4 is heading B and position 6 is b2,
    // whose four spaces became its level.
    EXPECT_EQ(items.at(4).toMap().value(QStringLiteral("kind")).toString(), QStringLiteral("heading"));
    EXPECT_EQ(items.at(6).toMap().value(QStringLiteral("level")).toInt(), 1);
    EXPECT_EQ(items.at(6).toMap().value(QStringLiteral("text")).toString(), QStringLiteral("b2"));
    EXPECT_TRUE(summaryOutline({}).isEmpty());
    // Far into a long summary every item starts together.
    EXPECT_EQ(revealDelayMs(14), 1340);
    // Index 15 would come to 80 + 15 * 90 = 1430, so it is the first one held at 1400.
    for (int i : {15, 16, 20, 200})
        EXPECT_EQ(revealDelayMs(i), 1400) << i;
    // A title is shown as typed; a bullet's emphasis is styled.
    NoteSummary::Section marked{{}, QStringLiteral("**Title**"), {QStringLiteral("- a **bold** word")}};
    const QVariantList styled = summaryOutline({marked});
    EXPECT_EQ(styled.at(0).toMap().value(QStringLiteral("text")).toString(), QStringLiteral("**Title**"));
    EXPECT_EQ(styled.at(1).toMap().value(QStringLiteral("markup")).toString(), QStringLiteral("a <b>bold</b> word"));
}

// Words are split at each single space and empty ones are kept, so joining them with spaces
// restores the passage exactly. "one  two" has three words, the middle one empty, which is why one
// step shows "one " with its trailing space. Tabs and line feeds do not split.
TEST(TranscriptLoupe, WordSteps)
{
    const auto steps = [](const QString &snippet) {
        const QStringList words = loupeWords(snippet);
        QStringList shown;
        for (int n = 1; n <= words.size(); ++n)
            shown.append(loupeText(words, n));
        return shown;
    };
    EXPECT_EQ(steps(QString()), QStringList{QString()});
    EXPECT_EQ(steps(QStringLiteral("one  two")),
              (QStringList{QStringLiteral("one"), QStringLiteral("one "), QStringLiteral("one  two")}));
    EXPECT_EQ(steps(QStringLiteral(" lead")), (QStringList{QString(), QStringLiteral(" lead")}));
    EXPECT_EQ(steps(QStringLiteral("tab\tstays\nin")), QStringList{QStringLiteral("tab\tstays\nin")});
    QStringList many;
    for (int i = 0; i < 200; ++i)
        many.append(QStringLiteral("w%1").arg(i));
    const QString passage = many.join(u' ');
    EXPECT_EQ(loupeWords(passage).size(), 200);
    EXPECT_EQ(loupeText(loupeWords(passage), 200), passage);
    EXPECT_EQ(loupeText(loupeWords(passage), 0), QString());
}

// The line is trimmed, then the marker at its start decides the kind, and the rest is not
// classified again: "# - x" is a heading with the text "- x". Because of the trimming, "- " has no
// space left after its dash and is body text. One space goes with a bullet's marker, so "-   word"
// keeps the other two.
TEST(MarkdownLines, ClassifyTable)
{
    using K = LineKind;
    const struct
    {
        QString line;
        K kind;
        // Filled for numbered lines alone, and as typed: 007. keeps its zeros and -3. its sign.
        // What stands before the first full stop must be a whole number, so Q3.5 goals is body
        // text.
        QString label;
        // In a numbered line the text starts after the first space, not after the stop: 3.5 apples
        // has the label 3. and the text apples. With no space, as in 1.First, the line is body
        // text.
        QString text;
    } cases[] = {
        {QString(), K::spacer, {}, {}},
        {QStringLiteral(" \t\u00A0"), K::spacer, {}, {}},
        {QStringLiteral("# Title"), K::h1, {}, QStringLiteral("Title")},
        {QStringLiteral("## Sub"), K::h2, {}, QStringLiteral("Sub")},
        {QStringLiteral("### Small"), K::h3, {}, QStringLiteral("Small")},
        {QStringLiteral("#Title"), K::body, {}, QStringLiteral("#Title")},
        {QStringLiteral("#### Deep"), K::body, {}, QStringLiteral("#### Deep")},
        {QStringLiteral("  - nested"), K::bullet, {}, QStringLiteral("nested")},
        {QStringLiteral("-   word"), K::bullet, {}, QStringLiteral("  word")},
        {QStringLiteral("- "), K::body, {}, QStringLiteral("-")},
        {QStringLiteral("-item"), K::body, {}, QStringLiteral("-item")},
        {QStringLiteral("+ item"), K::body, {}, QStringLiteral("+ item")},
        {QStringLiteral("* star"), K::bullet, {}, QStringLiteral("star")},
        {QStringLiteral("- > x"), K::bullet, {}, QStringLiteral("> x")},
        {QStringLiteral("# - x"), K::h1, {}, QStringLiteral("- x")},
        {QStringLiteral("> quoted"), K::quote, {}, QStringLiteral("quoted")},
        {QStringLiteral("1. First"), K::numbered, QStringLiteral("1."), QStringLiteral("First")},
        {QStringLiteral("10. Tenth"), K::numbered, QStringLiteral("10."), QStringLiteral("Tenth")},
        {QStringLiteral("007. Bond"), K::numbered, QStringLiteral("007."), QStringLiteral("Bond")},
        {QStringLiteral("1.First"), K::body, {}, QStringLiteral("1.First")},
        {QStringLiteral("1.First item"), K::numbered, QStringLiteral("1."), QStringLiteral("item")},
        {QStringLiteral("3.5 apples"), K::numbered, QStringLiteral("3."), QStringLiteral("apples")},
        {QStringLiteral("Q3.5 goals"), K::body, {}, QStringLiteral("Q3.5 goals")},
        {QStringLiteral("-3. x"), K::numbered, QStringLiteral("-3."), QStringLiteral("x")},
        {QStringLiteral("+4. y"), K::numbered, QStringLiteral("+4."), QStringLiteral("y")},
        {QStringLiteral("-. x"), K::body, {}, QStringLiteral("-. x")},
        {QStringLiteral("1) x"), K::body, {}, QStringLiteral("1) x")},
        {QStringLiteral("no stop here"), K::body, {}, QStringLiteral("no stop here")},
        // The largest 64-bit number is an item; one more is body text.
        {QStringLiteral("9223372036854775807. max"), K::numbered, QStringLiteral("9223372036854775807."), QStringLiteral("max")},
        {QStringLiteral("9223372036854775808. over"), K::body, {}, QStringLiteral("9223372036854775808. over")},
        {QStringLiteral("-9223372036854775809. under"), K::body, {}, QStringLiteral("-9223372036854775809. under")},
        // The prefix is counted in characters as a reader sees them.
        {QStringLiteral("# \u0301x"), K::h1, {}, QStringLiteral("x")},
    };
    for (const auto &c : cases) {
        const MarkdownLine line = classifyLine(c.line);
        EXPECT_EQ(int(line.kind), int(c.kind)) << c.line.toStdString();
        EXPECT_EQ(line.label, c.label) << c.line.toStdString();
        // In the last row the accent combines with the space before it, so a prefix of two visible
        // characters is three code units long and x remains.
        EXPECT_EQ(line.text, c.text) << c.line.toStdString();
    }
}

// There is one entry more than there are line feeds, so a trailing feed adds a spacer and an empty
// text gives one spacer, not an empty list. A lone carriage return does not split.
TEST(MarkdownLines, OneLinePerLineFeed)
{
    const auto kinds = [](const QString &text) {
        QList<LineKind> out;
        for (const MarkdownLine &l : markdownLines(text))
            out.append(l.kind);
        return out;
    };
    EXPECT_EQ(kinds(QString()), QList<LineKind>{LineKind::spacer});
    EXPECT_EQ(kinds(QStringLiteral("a\n\nb")), (QList<LineKind>{LineKind::body, LineKind::spacer, LineKind::body}));
    EXPECT_EQ(kinds(QStringLiteral("- a\n")), (QList<LineKind>{LineKind::bullet, LineKind::spacer}));
    EXPECT_EQ(kinds(QStringLiteral("a\rb")), QList<LineKind>{LineKind::body});
}

// Notes and bullets are the user's or a model's text: only emphasis, code
// and web or mail links are styled, and nothing else of the markup acts.
TEST(InlineMarkup, StylesOnlyEmphasisCodeAndSafeLinks)
{
    // Characters with a meaning in HTML come out escaped, also within code and in a link's
    // address. Links with other schemes, images and typed tags stay readable as text.
    const struct
    {
        QString text;
        QString markup;
    } cases[] = {
        {QStringLiteral("**bold** and *it*"), QStringLiteral("<b>bold</b> and <i>it</i>")},
        {QStringLiteral("***both***"), QStringLiteral("<b><i>both</i></b>")},
        {QStringLiteral("run `make <all>`"), QStringLiteral("run <tt>make &lt;all&gt;</tt>")},
        {QStringLiteral("[site](https://example.com/a?b=1&c=2)"),
         QStringLiteral("<a href=\"https://example.com/a?b=1&amp;c=2\">site</a>")},
        {QStringLiteral("[mail](mailto:a@example.com)"), QStringLiteral("<a href=\"mailto:a@example.com\">mail</a>")},
        {QStringLiteral("[x](javascript:alert(1))"), QStringLiteral("[x](javascript:alert(1))")},
        {QStringLiteral("[f](file:///etc/passwd)"), QStringLiteral("[f](file:///etc/passwd)")},
        {QStringLiteral("![pic](https://example.com/p.png)"), QStringLiteral("![pic](https://example.com/p.png)")},
        {QStringLiteral("<img src=\"https://example.com/p.png\">"),
         QStringLiteral("&lt;img src=&quot;https://example.com/p.png&quot;&gt;")},
        {QStringLiteral("<b>not bold</b> & co"), QStringLiteral("&lt;b&gt;not bold&lt;/b&gt; &amp; co")},
        {QStringLiteral("~~gone~~ ==lit=="), QStringLiteral("~~gone~~ ==lit==")},
        {QStringLiteral("[[Wiki]]"), QStringLiteral("[[Wiki]]")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(inlineMarkup(c.text), c.markup) << c.text.toStdString();

    for (const char *ok : {"http://a.example", "https://a.example/x", "MAILTO:a@b.example"})
        EXPECT_TRUE(isOpenableLink(QUrl(QString::fromLatin1(ok)))) << ok;
    // A relative path and an empty address have no scheme, so they are refused like the schemes
    // that are not on the list. Above, MAILTO shows that the scheme's case does not matter.
    for (const char *no : {"file:///etc/passwd", "javascript:alert(1)", "relative/path", "ftp://a.example", ""})
        EXPECT_FALSE(isOpenableLink(QUrl(QString::fromLatin1(no)))) << no;
}

// The raw value has to lead back to the same template, so no two templates can share one.
// Comparing the titles as a list also fixes the order of allTemplates().
TEST(SummaryTemplates, RawValuesTitlesAndSymbols)
{
    const QList<SummaryTemplate> all = allTemplates();
    ASSERT_EQ(all.size(), 5);
    QStringList titles;
    for (SummaryTemplate t : all) {
        EXPECT_EQ(templateFromRawValue(templateRawValue(t)), t);
        titles.append(templateTitle(t));
    }
    EXPECT_EQ(titles, (QStringList{QStringLiteral("General"), QStringLiteral("1 to 1"), QStringLiteral("User interview"),
                                   QStringLiteral("Sales"), QStringLiteral("Brainstorm")}));
    EXPECT_EQ(templateSymbol(SummaryTemplate::sales), QStringLiteral("bag.fill"));
    for (const char *raw : {"General", "ONETOONE", "", "sales "})
        EXPECT_FALSE(templateFromRawValue(QString::fromLatin1(raw)).has_value()) << raw;
}

namespace {

// Section source for the template test: one section titled after the template asked for, so the
// title that lands tells which pick produced it.
QVariantList sectionsNamed(ReferenceSummaries::SummaryTemplate t)
{
    return {QVariantMap{{QStringLiteral("title"), NoteViewText::templateTitle(t)}, {QStringLiteral("bullets"), QStringList()}}};
}

} // namespace

// A commit signals when the trimmed draft is neither empty nor equal to the current title. "Weekly
// sync " trims to the current title and signals nothing, while the Launch review draft is sent
// without its outer blanks.
TEST(ReadyPhase, TitleCommitTable)
{
    const struct
    {
        QString draft;
        std::optional<QString> committed;
    } cases[] = {
        {QStringLiteral("Weekly sync"), std::nullopt},
        {QStringLiteral("   "), std::nullopt},
        {QString(), std::nullopt},
        {QStringLiteral("  Launch review \n"), QStringLiteral("Launch review")},
        {QStringLiteral("Weekly sync "), std::nullopt},
    };
    for (const auto &c : cases) {
        ReadyPhaseState state;
        QSignalSpy committed(&state, &ReadyPhaseState::titleCommitted);
        state.beginEditingTitle(QStringLiteral("Weekly sync"));
        EXPECT_TRUE(state.isEditingTitle());
        EXPECT_EQ(state.titleDraft(), QStringLiteral("Weekly sync"));
        state.setTitleDraft(c.draft);
        state.commitTitle(QStringLiteral("Weekly sync")); // Return
        // The first commit has ended the editing, so this one must do nothing; a second signal
        // would make the count 2.
        state.commitTitle(QStringLiteral("Weekly sync")); // then the focus leaves
        EXPECT_FALSE(state.isEditingTitle());
        ASSERT_EQ(committed.count(), c.committed ? 1 : 0) << c.draft.toStdString();
        if (c.committed) {
            EXPECT_EQ(committed.first().first().toString(), *c.committed);
        }
    }
}

// A pick hides the summary, requests its tab and starts a timed regeneration, at whose end the
// override sections are set and the summary is revealed again. A pick made meanwhile replaces the
// pending one.
TEST(ReadyPhase, TemplatePicksRegenerateAndTheLaterWins)
{
    using T = ReferenceSummaries::SummaryTemplate;
    // Declared before the state so that it outlives it: a state that is destroyed withdraws its
    // pending call from the scheduler.
    SteppedScheduler clock;
    ReadyPhaseState state;
    state.setScheduler(&clock);
    state.setSections(sectionsNamed);
    state.reveal();
    QSignalSpy tab(&state, &ReadyPhaseState::summaryTabRequested);

    // The template already shown changes nothing.
    state.chooseTemplate(int(T::general));
    EXPECT_EQ(tab.count(), 0);
    EXPECT_FALSE(state.regenerating());
    EXPECT_EQ(clock.live(), 0);

    state.chooseTemplate(int(T::sales));
    EXPECT_EQ(state.selectedTemplate(), int(T::sales));
    EXPECT_EQ(tab.count(), 1);
    EXPECT_TRUE(state.regenerating());
    EXPECT_FALSE(state.revealed());
    clock.advance(900);
    state.chooseTemplate(int(T::brainstorm));
    // The clock is now 1800 past the first pick but 900 past the second. The second is done by
    // 1600, as checked below, so the first would have landed by now had it not been dropped.
    clock.advance(900);
    EXPECT_TRUE(state.regenerating()) << "the earlier pick does not land";
    EXPECT_FALSE(state.hasOverride());
    clock.advance(700);
    EXPECT_FALSE(state.regenerating());
    EXPECT_TRUE(state.revealed());
    ASSERT_TRUE(state.hasOverride());
    EXPECT_EQ(state.overrideSections().first().toMap().value(QStringLiteral("title")).toString(),
              QStringLiteral("Brainstorm"));
    EXPECT_EQ(clock.live(), 0);

    // A body gone away is never called back.
    auto gone = std::make_unique<ReadyPhaseState>();
    gone->setScheduler(&clock);
    gone->setSections(sectionsNamed);
    gone->chooseTemplate(int(T::oneToOne));
    // Destroyed while its pick is pending. The live count must fall to zero at once; the clock
    // then moves 2000, longer than a pick takes, and a leftover call would reach a deleted object.
    gone.reset();
    EXPECT_EQ(clock.live(), 0);
    clock.advance(2000);
}

// apply() returns how many blocks it changed, so a second run over the same text returns 0. If it
// added an undo step, the first undo would take back spacing instead of typing.
TEST(NotesCanvas, LineSpacingCostsNoUndoStepAndNewLinesInheritIt)
{
    const auto spaced = [](const QTextDocument &doc) {
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            if (b.blockFormat().lineHeightType() != QTextBlockFormat::LineDistanceHeight ||
                b.blockFormat().lineHeight() != 3)
                return false;
        return true;
    };
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("one\ntwo\nthree"));
    EXPECT_EQ(TextLineSpacing::apply(doc, 3), 3);
    EXPECT_TRUE(spaced(doc));
    EXPECT_EQ(doc.availableUndoSteps(), 0) << "a loaded text has nothing to undo";
    EXPECT_EQ(TextLineSpacing::apply(doc, 3), 0);

    // Typed and pasted lines take their block's spacing; one undo takes back the typing.
    QTextCursor cursor(&doc);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("\nfour\nfive"));
    EXPECT_TRUE(spaced(doc));
    // Ten characters were inserted, so position() - 9 lies just after the first line feed and the
    // range runs from the start of "four" to the end of "five". Zero means both already had the
    // spacing.
    EXPECT_EQ(TextLineSpacing::apply(doc, 3, cursor.position() - 9, cursor.position()), 0);
    doc.undo();
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("one\ntwo\nthree"));
    EXPECT_TRUE(spaced(doc));

    // A block that lost it (a format cleared by an edit) gets it back.
    cursor.movePosition(QTextCursor::End);
    // The explicit default format replaces the one a new block would inherit, so this block alone
    // lacks the spacing and the count below is 1.
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(QStringLiteral("six"));
    EXPECT_EQ(TextLineSpacing::apply(doc, 3), 1);
    EXPECT_TRUE(spaced(doc));
}
