/*
 * Checks how a meeting transcript is handed to an AI assistant on the web. buildPrompt() joins
 * title, instruction and transcript lines into one text, and url() puts that text into the
 * provider's address as a single query value. If the prompt is too long for the provider, url()
 * gives nothing and homeURL() remains as the plain address to open. isAssistantAddress() is the
 * separate test of whether an address belongs to one of the providers.
 */
#include "Summaries/AIHandoff.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

TEST(AIHandoffTest, PromptCarriesTitleInstructionAndLines)
{
    // The flag marks the speaker: true is written as "Me", false as "Them".
    const QList<AIHandoff::TranscriptLine> lines{{QStringLiteral("00:05"), true, QStringLiteral("Ship Friday?")}, {QStringLiteral("01:10"), false, QStringLiteral("Yes.")}};
    struct Case
    {
        const char *name;
        QString title, instruction;
        QList<AIHandoff::TranscriptLine> lines;
        bool live;
        QString expected;
    };
    // Used when the instruction is empty after trimming, as in the second case with only white
    // space.
    const QString fallback = QStringLiteral("Summarize this meeting and pull out the key decisions and action items.");
    // The blocks are always title, instruction, an optional note for a live meeting, and
    // transcript, with a blank line between them. Quotes in the title are left as they are, and
    // the transcript heading stays even without lines.
    const Case cases[] = {
        {"finished", QStringLiteral("Launch \"v2\" sync"), QStringLiteral("  What did we decide?\n"), lines, false,
         QStringLiteral("Meeting: \"Launch \"v2\" sync\"\n\nWhat did we decide?\n\nTranscript:\n\n[00:05] Me: Ship Friday?\n[01:10] Them: Yes.")},
        {"live, blank instruction", QStringLiteral("Standup"), QStringLiteral(" \n\t"), lines, true,
         QStringLiteral("Meeting: \"Standup\"\n\n") + fallback + QStringLiteral("\n\n") + QStringLiteral("(Note: this meeting is still in progress — the transcript below is partial.)")
             + QStringLiteral("\n\nTranscript:\n\n[00:05] Me: Ship Friday?\n[01:10] Them: Yes.")},
        {"no lines", QStringLiteral("Empty"), QStringLiteral("Q"), {}, false, QStringLiteral("Meeting: \"Empty\"\n\nQ\n\nTranscript:\n\n")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AIHandoff::buildPrompt(c.title, c.instruction, c.lines, c.live).toStdString(), c.expected.toStdString()) << c.name;
}

TEST(AIHandoffTest, AddressesEncodeThePromptAsOneQueryValue)
{
    // Mixes characters that mean something in a query (& = + # ?) with a line break, a letter
    // outside ASCII and four signs that need no encoding.
    const QString prompt = QString::fromUtf8("a b&c=d+e\n#f?é~_.-");
    const auto address = AIHandoff::url(AIProvider::perplexity, prompt);
    ASSERT_TRUE(address);
    // A space becomes %20 and a real plus %2B, so neither can be taken for the other. The é
    // becomes its two UTF-8 bytes, C3 and A9.
    EXPECT_EQ(address->toEncoded(), "https://www.perplexity.ai/search?q=a%20b%26c%3Dd%2Be%0A%23f%3F%C3%A9~_.-");
    EXPECT_EQ(QUrlQuery(*address).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), prompt);
    EXPECT_EQ(QUrlQuery(*address).queryItems().size(), 1) << "nothing in the prompt can add a query item";

    EXPECT_EQ(AIHandoff::url(AIProvider::claude, QStringLiteral("hi"))->toEncoded(), "https://claude.ai/new?q=hi");
    EXPECT_EQ(AIHandoff::url(AIProvider::chatGPT, QStringLiteral("hi"))->toEncoded(), "https://chatgpt.com/?q=hi");
}

TEST(AIHandoffTest, LongPromptsFallBackToTheStartAddress)
{
    // Two UTF-16 units each, so 6000 of them make a string of size 12000. Counting units would
    // refuse it at the limit of 6000.
    const QString accent = QString::fromUtf8("e\u0301"); // one character, counted once
    EXPECT_TRUE(AIHandoff::url(AIProvider::chatGPT, accent.repeated(6000)));
    EXPECT_FALSE(AIHandoff::url(AIProvider::chatGPT, accent.repeated(6001)));
    // The limit belongs to the provider: the length just refused fits here, where up to 14000
    // characters are allowed.
    EXPECT_TRUE(AIHandoff::url(AIProvider::claude, accent.repeated(6001)));
    EXPECT_TRUE(AIHandoff::url(AIProvider::claude, QStringLiteral("x").repeated(14000)));
    EXPECT_FALSE(AIHandoff::url(AIProvider::claude, QStringLiteral("x").repeated(14001)));
    EXPECT_FALSE(AIHandoff::url(AIProvider::perplexity, QStringLiteral("x").repeated(4001)));

    EXPECT_EQ(AIHandoff::homeURL(AIProvider::claude).toString(), QStringLiteral("https://claude.ai/new"));
    EXPECT_EQ(AIHandoff::homeURL(AIProvider::chatGPT).toString(), QStringLiteral("https://chatgpt.com"));
    EXPECT_EQ(AIHandoff::homeURL(AIProvider::perplexity).toString(), QStringLiteral("https://www.perplexity.ai"));
    // Ties the two functions together: an address used as the fallback must also pass the address
    // check.
    for (AIProvider p : AIProviders::all())
        EXPECT_TRUE(AIHandoff::isAssistantAddress(AIHandoff::homeURL(p)));
}

TEST(AIHandoffTest, OnlyTheAssistantsHttpsAddressesAreOpened)
{
    // Each address breaks one rule: wrong scheme (twice), a foreign host, a user name, a port, a
    // local file, and a host that merely begins with a known name.
    for (const char *address : {"http://claude.ai/new", "claude://claude.ai/new?q=x", "https://evil.example/?q=x", "https://user@chatgpt.com/",
                                "https://chatgpt.com:8443/", "file:///etc/passwd", "https://claude.ai.evil.example/"})
        EXPECT_FALSE(AIHandoff::isAssistantAddress(QUrl(QString::fromUtf8(address)))) << address;
}

TEST(AIHandoffTest, ProvidersByRawValue)
{
    // Every provider must survive the way to its raw value and back.
    for (AIProvider p : AIProviders::all())
        EXPECT_EQ(AIProviders::fromRawValue(AIProviders::rawValue(p)), p);
    EXPECT_EQ(AIProviders::rawValue(AIProvider::chatGPT), QStringLiteral("chatGPT"));
    EXPECT_EQ(AIProviders::displayName(AIProvider::chatGPT), QStringLiteral("ChatGPT"));
    EXPECT_EQ(AIProviders::iconName(AIProvider::perplexity), QStringLiteral("ProviderPerplexity"));
    // Raw values are compared with case, so the lower-case spelling is unknown.
    EXPECT_FALSE(AIProviders::fromRawValue(QStringLiteral("chatgpt")));
    EXPECT_FALSE(AIProviders::fromRawValue(QStringLiteral("")));
}
