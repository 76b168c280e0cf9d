#include "DashboardPage/NoteCardStyle.h"

#include <gtest/gtest.h>

TEST(NoteCardStyle, MetaTextAndSummaryLine)
{
    EXPECT_EQ(NoteCardStyle::metaText(QStringLiteral("2:30 PM"), QString()), QStringLiteral("2:30 PM"));
    EXPECT_EQ(NoteCardStyle::metaText(QStringLiteral("2:30 PM"), QStringLiteral("47 min")), QString::fromUtf8("2:30 PM · 47 min"));
    EXPECT_FALSE(NoteCardStyle::showsSummary(QString()));
    EXPECT_TRUE(NoteCardStyle::showsSummary(QStringLiteral(" ")));
}

TEST(NoteCardStyle, TagColoursMatchExactNames)
{
    const struct { const char *label; const char *token; } rows[] = {
        {"Engineering", "tagEngineering"}, {"Design", "tagDesign"},       {"Payments", "tagPayments"},
        {"Accounting", "tagAccounting"},   {"Research", "tagResearch"},   {"engineering", "textPlaceholder"},
        {"Engineering ", "textPlaceholder"}, {"Marketing", "textPlaceholder"}, {"", "textPlaceholder"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(NoteCardStyle::tagToken(QString::fromLatin1(row.label)), QString::fromLatin1(row.token)) << row.label;
}

TEST(NoteCardStyle, TheBackdropPictureIsBuiltIn)
{
    EXPECT_EQ(NoteCardStyle::emptyStateBackdrop(), QUrl(QStringLiteral("qrc:/Velmora/Resources/empty-state-backdrop.png")));
}
