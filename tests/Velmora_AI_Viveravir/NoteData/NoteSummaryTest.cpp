/*
 * Checks the text functions around a note's summary. A raw reply goes through parse(), which
 * yields a title and a normalised Markdown body. sectionsFromMarkdown() splits such Markdown into
 * headed bullet lists, and markdownFor() and the JSON functions carry those lists back and forth.
 * The rest covers the one-line preview, the duration label and the speaker-labelled transcript.
 * The cases are plain values in tables, so a new rule usually means a new row.
 */
#include "NoteData/NoteSummary.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Lets one comparison cover the number, the order and the empty title of a section.
QStringList titles(const QList<NoteSummary::Section> &sections)
{
    QStringList t;
    for (const auto &s : sections)
        t.append(s.title);
    return t;
}

} // namespace

TEST(NoteSummaryTest, ParseTakesTitleAndNormalisesTheBody)
{
    struct Case { QString reply; QString title; QString body; };
    // The first row loses its code fence and the "Thanks!" after it. A heading of either level can
    // give the title, while a bare "#" or no heading gives "Untitled meeting".
    const Case cases[] = {
        {QStringLiteral("```markdown\n# Weekly sync\n\n## Key decisions\n- Ship Friday\n```\nThanks!"),
         QStringLiteral("Weekly sync"), QStringLiteral("## Key decisions\n- Ship Friday")},
        {QStringLiteral("Just text\n\nmore"), QStringLiteral("Untitled meeting"), QStringLiteral("Just text\n\nmore")},
        {QStringLiteral("## Sync\n- a"), QStringLiteral("Sync"), QStringLiteral("- a")},
        {QStringLiteral("#\nbody"), QStringLiteral("Untitled meeting"), QStringLiteral("body")},
        {QStringLiteral("```"), QStringLiteral("Untitled meeting"), QString()},
    };
    const QDateTime date = QDateTime::fromSecsSinceEpoch(0);
    for (const Case &c : cases) {
        const NoteSummary s = NoteSummary::parse(c.reply, date, QStringLiteral("1 min"));
        EXPECT_EQ(s.title, c.title) << c.reply.toStdString();
        EXPECT_EQ(s.markdownBody, c.body) << c.reply.toStdString();
        // parse() fills the Markdown body and leaves the sections empty.
        EXPECT_TRUE(s.sections.isEmpty());
    }
    // Blank lines shrink to one between paragraphs and vanish before a list item or heading;
    // trailing blanks go too.
    EXPECT_EQ(normalizeSummaryBody(QStringLiteral("Intro\n\n\nMore text  \n\n- a\n\n## B")),
              QStringLiteral("Intro\n\nMore text\n- a\n## B"));
    // Indentation is allowed before a list number, but "12." with no text after it is no list
    // item.
    EXPECT_TRUE(isMarkdownBlockLine(QStringLiteral("  12) x")));
    EXPECT_FALSE(isMarkdownBlockLine(QStringLiteral("12.")));
}

TEST(NoteSummaryTest, SectionsFromMarkdownAndBack)
{
    // A bullet ahead of the first heading lands in a section with an empty title. The "-" and "*"
    // markers are dropped, while "1." stays part of the text.
    const auto sections = NoteSummary::sectionsFromMarkdown(QStringLiteral("- orphan\n## A\n- one\n* two\n1. three\n## B"));
    ASSERT_EQ(sections.size(), 3);
    EXPECT_EQ(titles(sections), (QStringList{QString(), QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(sections[0].bullets, QStringList{QStringLiteral("orphan")});
    EXPECT_EQ(sections[1].bullets, (QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("1. three")}));
    EXPECT_TRUE(sections[2].bullets.isEmpty());
    EXPECT_NE(sections[0].id, sections[1].id);

    EXPECT_TRUE(NoteSummary::sectionsFromMarkdown(QStringLiteral("# Title only")).isEmpty());
    EXPECT_TRUE(NoteSummary::sectionsFromMarkdown(QString()).isEmpty());

    // The text comes back unchanged because it uses "- " throughout; the bullet marker itself is
    // not kept in a section.
    const QString plain = QStringLiteral("## A\n- one\n- two\n## B\n## C\n- three");
    EXPECT_EQ(NoteSummary::markdownFor(NoteSummary::sectionsFromMarkdown(plain)), plain);
    EXPECT_EQ(NoteSummary::markdownFor({}), QString());

    // Sections round-trip through JSON with their identifiers.
    const auto back = sectionsFromJson(QJsonDocument::fromJson(QJsonDocument(sectionsToJson(sections)).toJson()).array());
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(*back, sections);
    // One identifier that is no UUID, or is absent, refuses the whole array.
    EXPECT_FALSE(sectionsFromJson(QJsonDocument::fromJson(R"([{"id":"x","title":"t","bullets":[]}])").array()).ok());
    EXPECT_FALSE(sectionsFromJson(QJsonDocument::fromJson(R"([{"title":"t","bullets":[]}])").array()).ok());
}

TEST(NoteSummaryTest, PreviewAndPlainText)
{
    struct Case { QString markdown; std::optional<QString> preview; };
    // Headings alone give no preview. Underscores inside a word and a "*" between blanks are text,
    // not markup, so they survive.
    const Case cases[] = {
        {QStringLiteral("# T\n## Key decisions\n- [x] **Ship** it"), QStringLiteral("Ship it")},
        {QStringLiteral("# T\n## A"), std::nullopt},
        {QStringLiteral("   \n\t"), std::nullopt},
        {QStringLiteral("2) [ ] Call [Ana](https://x.org) about `api_v2` and snake_case_name"),
         QStringLiteral("Call Ana about api_v2 and snake_case_name")},
        {QStringLiteral("> _quoted_ ~~old~~ 2 * 3"), QStringLiteral("quoted old 2 * 3")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(summaryPreview(c.markdown), c.preview) << c.markdown.toStdString();
}

TEST(NoteSummaryTest, DurationLabelsAndSpeakerLabels)
{
    // Seconds are rounded first: 59.4 becomes 59 and stays below a minute, 59.5 becomes 60.
    // Minutes are then cut off, so 3599 gives 59, and 5430 is one hour and 30.5 minutes, shown as
    // 1h 30m.
    const std::pair<double, const char *> cases[] = {
        {0.4, "0 min"}, {std::nan(""), "0 min"}, {1, "<1 min"}, {59.4, "<1 min"}, {59.5, "1 min"},
        {3599, "59 min"}, {3600, "1h 0m"}, {5430, "1h 30m"}};
    for (const auto &[seconds, label] : cases)
        EXPECT_EQ(formatDurationLabel(seconds), QString::fromUtf8(label)) << seconds;

    EXPECT_EQ(speakerLabeledTranscript({{Speaker::me, QStringLiteral("Hi"), 0, 1}, {Speaker::them, QStringLiteral("Yo"), 1, 2}}),
              QStringLiteral("Me: Hi\n\nThem: Yo"));
    EXPECT_EQ(speakerLabeledTranscript({}), QString());
}
