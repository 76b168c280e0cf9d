/*
 * Checks the text functions that turn raw recogniser output into readable sentences. The full
 * cleanup drops filler words, repairs spaces and punctuation and raises the first letter; the
 * spacing and capital steps are also tested alone. Sentence splitting, counting by grapheme and
 * the filler expression have tests of their own.
 */
#include "Recording/Transcription/TranscriptCleanup.h"

#include "QtPrinting.h"

#include <gtest/gtest.h>

namespace {

struct Case
{
    const char *input;
    const char *expected;
};

TEST(TranscriptCleanup, CleansFillersPunctuationAndBlanks)
{
    const Case cases[] = {
        {"um, so, uh, we should go.", "So, we should go."},
        {"Hello , world", "Hello world"},
        {"Wait!! Really??", "Wait! Really?"},
        {"Hmm... okay", "Okay"},
        {"Um UH er ah hmm mm mhm yes", "Yes"},
        // Fillers only as whole words.
        {"peter went ahead this summer", "Peter went ahead this summer"},
        {"Um.", ""},
        {"  lots   of\tblank\n space  ", "Lots of blank space"},
        {"", ""},
        {"123 go", "123 Go"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cleanTranscriptText(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

TEST(TranscriptCleanup, FixesPunctuationSpacing)
{
    // A mark set off by spaces goes away, while a doubled mark attached to a word shrinks to one:
    // "a ! b" loses its mark, "end,," keeps one comma.
    const Case cases[] = {
        {"I, , think", "I, think"},
        {"I , think so", "I think so"},
        {" ,. start", "start"},
        {"end,, here..", "end, here."},
        {"a ! b", "a b"},
        {"keep. this", "keep. this"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fixPunctuationSpacing(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

TEST(TranscriptCleanup, CapitalizesOnlyTheFirstLetter)
{
    // Digits and marks before the first letter are passed over. A capital may be longer than its
    // letter: ß becomes SS, and the rest of the word stays.
    const Case cases[] = {
        {"hello. world", "Hello. world"},
        {"42 apples", "42 Apples"},
        {"... ok", "... Ok"},
        {"ßtraße", "SStraße"},
        {"élan", "Élan"},
        {"?!", "?!"},
        {"𐐨x", "𐐀x"}, // a letter outside the basic plane
    };
    for (const Case &c : cases)
        EXPECT_EQ(capitalizeFirstLetter(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

TEST(TranscriptCleanup, SplitsSentences)
{
    struct SplitCase
    {
        const char *input;
        QStringList expected;
    };
    // Text after the last mark is kept as a sentence of its own, and blanks alone give an empty
    // list.
    const SplitCase cases[] = {
        {"   ", {}},
        {"no punctuation at all", {QStringLiteral("no punctuation at all")}},
        {"Hello there. How are", {QStringLiteral("Hello there."), QStringLiteral("How are")}},
        {"  We start now.  Any questions? No.\n", {QStringLiteral("We start now."), QStringLiteral("Any questions?"), QStringLiteral("No.")}},
        {"Wow! Really?", {QStringLiteral("Wow!"), QStringLiteral("Really?")}},
    };
    for (const SplitCase &c : cases)
        EXPECT_EQ(splitSentences(QString::fromUtf8(c.input)), c.expected) << c.input;
}

TEST(TranscriptCleanup, CountsGraphemeClusters)
{
    // e + combining acute, a flag (two regional indicators), a family emoji.
    const QString text = QString::fromUtf8("e\u0301🇩🇪👨‍👩‍👧x");
    // The same text is 15 UTF-16 code units: 2, 4, 8 and 1. A start past the last cluster gives an
    // empty string.
    EXPECT_EQ(Graphemes::count(text), 4);
    EXPECT_EQ(Graphemes::mid(text, 3), QStringLiteral("x"));
    EXPECT_EQ(Graphemes::mid(text, 9), QString());
}

TEST(TranscriptCleanup, FillerExpressionIsSharedAndValid)
{
    ASSERT_NE(fillerWordRegex(), nullptr);
    EXPECT_EQ(fillerWordRegex(), fillerWordRegex());
    // The pattern holds lower-case words only, and pattern() does not show the options; that "UH"
    // is removed as well is checked by the first test.
    EXPECT_EQ(fillerWordRegex()->pattern(), QStringLiteral(R"(\b(?:um|uh|er|ah|hmm|mm|mhm)\b)"));
}

} // namespace
