/*
 * Pins the corner radius of the note page controls and the exact rich text built for titles and
 * the live line.
 */
#include "ExplorationKit/NotePageGallery.h"

#include <gtest/gtest.h>

TEST(NotePageGallery, OnlyTheExactStopSymbolGetsARoundedSquare)
{
    // The stop symbol gets 0.28 of the size, so 44 gives 12.32. Anything else gets half the size,
    // a full circle: 36 gives 18.
    const struct
    {
        const char *symbol;
        qreal size;
        qreal radius;
    } table[] = {
        {"stop.fill", 44, 44 * 0.28},
        {"stop.fill", 32, 32 * 0.28},
        {"pause.fill", 36, 18},
        {"Stop.fill", 40, 20},
        {"stop.fill ", 40, 20},
        {"stop", 40, 20},
        {"", 34, 17},
    };
    for (const auto &row : table)
        EXPECT_DOUBLE_EQ(NotePageGallery::controlRadius(QString::fromUtf8(row.symbol), row.size), row.radius) << row.symbol;
}

TEST(NotePageGallery, TitleMarkupShowsTheTitleAsTypedBeforeTheSuffix)
{
    const QColor primary(0x11, 0x19, 0x28);
    const QColor muted(0x6B, 0x72, 0x80);
    const struct
    {
        const char *title;
        const char *shown;
    } table[] = {
        {"Meeting", "Meeting"},
        {"<b>x</b> **y**", "&lt;b&gt;x&lt;/b&gt;&nbsp;**y**"},
        {"A & B  \"C\"", "A&nbsp;&amp;&nbsp;B&nbsp;&nbsp;&quot;C&quot;"},
        {"", ""},
    };
    // Spaces in the title become non-breaking, two in a row giving two entities, while asterisks
    // stay literal. An empty title still yields its empty font element and the suffix.
    for (const auto &row : table) {
        EXPECT_EQ(NotePageGallery::titleMarkup(QString::fromUtf8(row.title), primary, muted),
                  QStringLiteral("<font color=\"#111928\">%1</font><font color=\"#6b7280\">&nbsp;&nbsp;@Today</font>")
                      .arg(QString::fromUtf8(row.shown)))
            << row.title;
    }
}

TEST(NotePageGallery, LiveLineIsEscapedAndStaysBreakable)
{
    // Here the spaces stay plain, unlike in titleMarkup, so the text can wrap, and the angle
    // brackets are still escaped.
    EXPECT_EQ(NotePageGallery::twoToneMarkup(QStringLiteral("use of the "), QStringLiteral("<@ mention> "), QColor(0x1F, 0x2A, 0x37),
                                             QColor(0x6B, 0x72, 0x80)),
              QStringLiteral("<font color=\"#1f2a37\">use of the </font><font color=\"#6b7280\">&lt;@ mention&gt; </font>"));
}
