// The caches and incremental paths must give exactly what a full parse gives.

#include "CaseDump.h"
#include "RandomMarkdown.h"

#include "Parsing/BlockScanner.h"
#include "Parsing/MarkdownToken.h"

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

using namespace DazidozeRizova;

namespace {

// Builds the reference result without the cached or incremental functions. Each block is tokenized
// from its own slice, so positions start at 0 and are shifted back: a token at 2 in a block at 10
// ends up at 12.
QString fullTokens(const QString &text)
{
    QList<MarkdownToken> out;
    for (const Block &b : scanBlocks(text))
        for (const MarkdownToken &t : buildBlockTokens(b.kind, QStringView(text).mid(b.range.location, b.range.length)))
            out.append(t.shifted(b.range.location));
    return CaseDump::tokens(out);
}

// Makes line breaks readable in failure messages; the comparisons themselves use the unescaped
// text.
std::string visible(const QString &s)
{
    QString v = s;
    v.replace(u'\n', QStringLiteral("\\n")).replace(u'\r', QStringLiteral("\\r")).replace(QChar(0x2028), QStringLiteral("\\u2028"));
    return v.toStdString();
}

TEST(IncrementalParsing, randomEditsMatchAFullParse)
{
    int blockRescans = 0, tokenRescans = 0, steps = 0;
    for (quint32 seed = 1; seed <= 150; ++seed) {
        RandomMarkdown random(seed);
        QString previous = random.document();
        QList<Block> previousBlocks = scanBlocks(previous);
        QList<MarkdownToken> previousTokens = tokenizeAll(previousBlocks, previous);
        // The results are dropped; these calls put the starting text through the caches before the
        // first edit.
        scanBlocksCached(previous);
        parseDocumentCached(previous);
        for (int edit = 0; edit < 40; ++edit) {
            const QString text = random.edit(previous);
            const QList<Block> full = scanBlocks(text);
            const QString expectedTokens = fullTokens(text);
            ++steps;

            // An empty optional means the incremental path declined the edit, which is allowed.
            // Only a returned result is counted and compared.
            if (auto rescanned = rescanBlocksIncrementally(previous, previousBlocks, text)) {
                ++blockRescans;
                ASSERT_EQ(CaseDump::blocks(*rescanned).toStdString(), CaseDump::blocks(full).toStdString())
                    << "seed " << seed << " edit " << edit << "\nfrom " << visible(previous) << "\nto   " << visible(text);
            }
            // The cached call has no way to decline, so it must match on each step, whichever path
            // it takes inside.
            ASSERT_EQ(CaseDump::blocks(scanBlocksCached(text)).toStdString(), CaseDump::blocks(full).toStdString()) << "seed " << seed << " edit " << edit;

            if (auto retokenized = retokenizeIncrementally(previous, previousTokens, text, full, &previousBlocks)) {
                ++tokenRescans;
                ASSERT_EQ(CaseDump::tokens(*retokenized).toStdString(), expectedTokens.toStdString())
                    << "seed " << seed << " edit " << edit << "\nfrom " << visible(previous) << "\nto   " << visible(text);
            }
            ASSERT_EQ(CaseDump::tokens(parseDocumentCached(text)).toStdString(), expectedTokens.toStdString())
                << "seed " << seed << " edit " << edit << "\nfrom " << visible(previous) << "\nto   " << visible(text);

            // The next step starts from the full results, not the incremental ones, so an edit is
            // judged on its own and not on what earlier rescans left.
            previous = text;
            previousBlocks = full;
            previousTokens = tokenizeAll(full, text);
        }
    }
    // The incremental paths must actually carry most edits, not just fall back.
    EXPECT_GT(blockRescans, steps / 3);
    // 150 seeds with 40 edits make 6000 steps, so each counter has to exceed 2000.
    EXPECT_GT(tokenRescans, steps / 3);
}

// Turning a row into a separator splits the paragraph above it; a code span
// that ran across the old paragraph no longer exists, so the link before it
// appears even though its text is unchanged.
TEST(IncrementalParsing, blocksSplitBeforeTheEditAreRetokenized)
{
    // The texts differ in one character, "b" against "-", so no position moves and only the block
    // structure changes.
    const QString before = QStringLiteral("[a](b `c)\n|a|\n|b|\nx`\n");
    const QString after = QStringLiteral("[a](b `c)\n|a|\n|-|\nx`\n");
    const QList<Block> beforeBlocks = scanBlocks(before);
    const QList<Block> afterBlocks = scanBlocks(after);
    const auto tokens = retokenizeIncrementally(before, tokenizeAll(beforeBlocks, before), after, afterBlocks, &beforeBlocks);
    // Declining isn't accepted here, since the incremental path itself is under test.
    ASSERT_TRUE(tokens.has_value());
    EXPECT_EQ(CaseDump::tokens(*tokens).toStdString(), fullTokens(after).toStdString());
    // Parsing the old text first gives the cached call for the new text a previous entry to start
    // from.
    parseDocumentCached(before);
    const QList<MarkdownToken> cached = parseDocumentCached(after);
    EXPECT_EQ(CaseDump::tokens(cached).toStdString(), fullTokens(after).toStdString());
    ASSERT_FALSE(cached.isEmpty());
    EXPECT_EQ(cached.front().kind, MarkdownTokenKind::link);
}

TEST(IncrementalParsing, typingAFenceTakesTheFullScan)
{
    const QString before = QStringLiteral("para one\n\n``");
    // The third backtick completes a fence. The rescan must return nothing, and the cached scan
    // must still give the full result.
    const QString after = before + u'`';
    EXPECT_FALSE(rescanBlocksIncrementally(before, scanBlocks(before), after));
    EXPECT_EQ(scanBlocksCached(before), scanBlocks(before));
    EXPECT_EQ(scanBlocksCached(after), scanBlocks(after));
    EXPECT_EQ(scanBlocks(after).back().kind, BlockKind::fencedCode);
}

TEST(IncrementalParsing, editInsideOneParagraphKeepsLaterTokensMoved)
{
    const QString before = QStringLiteral("first *a*\n\nsecond para\n\n**bold** end\n");
    QString after = before;
    // Inserts 7 characters behind "second". The bold token starts at 24 before the edit and must
    // start at 31 after it, while the number of tokens stays at two.
    after.insert(before.indexOf(u"second") + 6, QStringLiteral(" longer"));
    parseDocumentCached(before);
    const QList<MarkdownToken> tokens = parseDocumentCached(after);
    EXPECT_EQ(CaseDump::tokens(tokens).toStdString(), fullTokens(after).toStdString());
    ASSERT_EQ(tokens.size(), 2);
    EXPECT_EQ(tokens[1].range.location, before.indexOf(u"**bold**") + 7);
}

// The caches are shared by every thread; results must stay exact while
// threads replace each other's entries.
TEST(IncrementalParsing, concurrentCallersGetFullParseResults)
{
    std::atomic<int> mismatches{0};
    QList<QThread *> threads;
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value because the loop changes it, and seeds 1000 to
        // 1003 give each thread its own texts. Mismatches are only counted here and are asserted
        // once the threads are done.
        threads.append(QThread::create([t, &mismatches] {
            RandomMarkdown random(1000 + t);
            QString text = random.document(20);
            for (int i = 0; i < 150; ++i) {
                text = random.edit(text);
                if (scanBlocksCached(text) != scanBlocks(text) || CaseDump::tokens(parseDocumentCached(text)) != fullTokens(text))
                    ++mismatches;
            }
        }));
        threads.back()->start();
    }
    for (QThread *thread : threads) {
        // A QThread must not be deleted while it runs. Waiting also keeps mismatches alive for as
        // long as a thread refers to it.
        thread->wait();
        delete thread;
    }
    EXPECT_EQ(mismatches.load(), 0);
}

} // namespace
