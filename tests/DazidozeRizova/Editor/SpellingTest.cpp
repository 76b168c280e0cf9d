// Spelling marks: which words of a note are judged, against a word list and
// against the system's hunspell dictionary, and the corrections the context
// menu offers.

#include "CoordinatorFixture.h"
#include "Editor/EditorContextMenu.h"
#include "Editor/EditorSpelling.h"
#include "Editor/HunspellSpellChecker.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace DazidozeRizova;
using namespace CoordinatorFixture;

namespace {

// Knows the words it is given; suggests each unknown word reversed.
class WordList final : public SpellChecker {
public:
    explicit WordList(QStringList words) : words(std::move(words)) {}
    bool isCorrect(const QString &word) override
    {
        ++asked;
        // The case of a word is ignored, but its characters are compared as they stand, so another
        // apostrophe or a decomposed accent makes another word.
        return words.contains(word, Qt::CaseInsensitive);
    }
    // The reversed word is not looked up in the list. It gives the tests a fixed answer they can
    // foresee: "tac" yields "cat".
    QStringList suggestions(const QString &word) override
    {
        QString reversed = word;
        std::reverse(reversed.begin(), reversed.end());
        return {reversed};
    }
    QStringList words;
    // Counts the questions that reach this list, which shows whether a cache in front of it
    // answered instead.
    int asked = 0;
};

// Turns ranges into the words they cover, so that expectations read as words. A word marked twice
// appears twice, in the order of the ranges.
QStringList texts(const QString &text, const QList<TextRange> &ranges)
{
    QStringList out;
    for (const TextRange r : ranges)
        out.append(text.mid(r.location, r.length));
    return out;
}

// "don't" is listed with the straight and with the curly apostrophe, because the list does not
// treat the two as equal.
const QStringList known = {QStringLiteral("the"), QStringLiteral("cat"), QStringLiteral("sat"),
                           QStringLiteral("don't"), QStringLiteral("don’t"), QStringLiteral("café")};

TEST(Spelling, wordsOfProseAreJudgedAndNamesAreNot)
{
    struct Case {
        const char *text;
        QStringList marked;
    };
    // The mail address, the path, the word with a digit, the link, the name with an underscore and
    // the tag are passed over without being judged. "mail", "or", "see" and "and" are marked only
    // because the list does not hold them. A hyphen parts two words, and the apostrophe at the end
    // of "dont’" is left out of the mark.
    const Case cases[] = {
        {"the cat sat", {}},
        {"teh cat sta", {QStringLiteral("teh"), QStringLiteral("sta")}},
        {"don't dont’ don’t", {QStringLiteral("dont")}}, // apostrophes inside a word belong to it
        {"café cafe\u0301", {QStringLiteral("cafe\u0301")}}, // a combining accent stays in its word
        {"mail bob@example.org or see src/main.cpp and v2x", {QStringLiteral("mail"), QStringLiteral("or"), QStringLiteral("see"), QStringLiteral("and")}},
        {"https://velmora.test/a the_cat #tag", {}},
        {"well-knwn", {QStringLiteral("well"), QStringLiteral("knwn")}},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        WordList list(known);
        EXPECT_EQ(texts(text, SpellingMarks::misspelledWords(text, {0, text.size()}, list)), c.marked) << c.text;
    }
}

TEST(Spelling, aScopeJudgesWholeWordsAndTheCacheAsksOncePerWord)
{
    const QString text = QStringLiteral("teh cat teh cat xyz");
    auto list = std::make_shared<WordList>(known);
    CachingSpellChecker cached(list);
    // A scope from inside "cat" to inside "xyz" judges both words whole.
    EXPECT_EQ(texts(text, SpellingMarks::misspelledWords(text, {5, 12}, cached)),
              (QStringList{QStringLiteral("teh"), QStringLiteral("xyz")}));
    EXPECT_EQ(texts(text, SpellingMarks::misspelledWords(text, {0, text.size()}, cached)),
              (QStringList{QStringLiteral("teh"), QStringLiteral("teh"), QStringLiteral("xyz")}));
    // Both calls together meet nine words, but only three different ones: "teh", "cat" and "xyz".
    // The second call is answered wholly from the cache.
    EXPECT_EQ(list->asked, 3);
    EXPECT_EQ(SpellingMarks::wordAt(text, 2), (TextRange{0, 3}));
    // Position 3 is just behind the last letter and still belongs to the word, as for a caret at
    // its end.
    EXPECT_EQ(SpellingMarks::wordAt(text, 3), (TextRange{0, 3}));
    // Position 2 lies between the two spaces and touches no word, so the answer is an empty range
    // at that place.
    EXPECT_EQ(SpellingMarks::wordAt(QStringLiteral("a  b"), 2), (TextRange{2, 0}));
}

TEST(Spelling, codeLinksFormulasAndTablesAreNeverMarked)
{
    // Only the first "teh" and the final "sta" stand in plain prose. The others sit in inline
    // code, a link, a wiki link, a formula, an image, a fence and a table, so a form that let its
    // word through would show as one more "teh" in the result.
    const QString note = QStringLiteral(
        "teh `teh` [teh](https://teh.example) [[teh]] $teh$ ![teh](teh.png)\n"
        "\n"
        "```\nteh\n```\n"
        "\n"
        "| teh | cat |\n|---|---|\n| teh | cat |\n"
        "\n"
        "sta");
    Editor e(note);
    e.coordinator.spellChecker = std::make_shared<WordList>(known);
    e.put(e.text().size());
    EXPECT_EQ(texts(e.text(), e.coordinator.misspelledWords({0, e.text().size()})), (QStringList{QStringLiteral("teh"), QStringLiteral("sta")}));
    // Spelling switched off, or the caret in code: no marks at all.
    e.view.setSelectedRange({5, 0});
    EXPECT_TRUE(e.view.spellingSuppressed);
    EXPECT_TRUE(e.coordinator.misspelledWords({0, e.text().size()}).isEmpty());
    e.view.setSelectedRange({0, 0});
    EXPECT_EQ(e.coordinator.misspelledWords({0, e.text().size()}).size(), 2);
    // The configuration is read at each question, so the switch works without restyling or setting
    // the checker again.
    e.coordinator.configuration.spellChecking.continuousSpellChecking = false;
    EXPECT_TRUE(e.coordinator.misspelledWords({0, e.text().size()}).isEmpty());
}

// The user's choices: learnt and ignored words are spelt right wherever the
// shared dictionary is used; the check-while-typing switch, once the user
// flips it, is the user's and reaches the host.
TEST(Spelling, learntAndIgnoredWordsAndTheUsersSwitch)
{
    EditorSpelling spelling;
    spelling.setChecker(std::make_shared<WordList>(known));
    Editor e(QStringLiteral("the teh cat sta"));
    // The coordinator is given the shared checker once. The words learnt, ignored and forgotten
    // below change its answers without handing it over again.
    e.coordinator.spellChecker = spelling.checker();
    e.put(0);
    const auto marked = [&] { return texts(e.text(), e.coordinator.misspelledWords({0, e.text().size()})); };
    EXPECT_EQ(marked(), (QStringList{QStringLiteral("teh"), QStringLiteral("sta")}));

    QSignalSpy words(&spelling, &EditorSpelling::wordsChanged);
    spelling.learnWord(QStringLiteral("teh"));
    // The spaces around the word are trimmed before it is stored, so the next call brings a word
    // already there and sends no signal: two changes from three calls.
    spelling.ignoreWord(QStringLiteral(" sta "));
    spelling.ignoreWord(QStringLiteral("sta"));
    EXPECT_EQ(words.count(), 2) << "a word known already changes nothing";
    EXPECT_TRUE(marked().isEmpty());
    EXPECT_EQ(spelling.learnedWords(), QStringList{QStringLiteral("teh")});
    EXPECT_EQ(spelling.ignoredWords(), QStringList{QStringLiteral("sta")});
    // This replaces the learnt words as a whole and leaves the ignored ones, so "teh" is marked
    // again and "sta" is not.
    spelling.setLearnedWords({});
    EXPECT_EQ(marked(), QStringList{QStringLiteral("teh")});

    QList<MarkdownEditorConfiguration::SpellCheckingPolicy> told;
    e.coordinator.onSpellCheckingPolicyChanged = [&](const auto &policy) { told.append(policy); };
    // One call hands over all the choices, and the host is told once, with the resulting policy.
    e.coordinator.captureSpellCheckingPreferences({false, true, false});
    EXPECT_FALSE(e.coordinator.userPrefersContinuousSpellChecking);
    EXPECT_FALSE(e.coordinator.userPrefersAutomaticSpellingCorrection);
    ASSERT_EQ(told.size(), 1);
    EXPECT_FALSE(told[0].continuousSpellChecking);
    EXPECT_TRUE(marked().isEmpty());
    EXPECT_FALSE(e.coordinator.misspellingAtSelection());
    // Restored (as from the stored choices): marks again, and no one is told.
    e.coordinator.takeSpellCheckingPreferences({true, true, true});
    EXPECT_EQ(marked(), QStringList{QStringLiteral("teh")});
    EXPECT_EQ(told.size(), 1);
}

TEST(Spelling, theWordBeingTypedIsMarkedOnceTheCaretLeavesIt)
{
    Editor e(QStringLiteral("the "));
    e.coordinator.spellChecker = std::make_shared<WordList>(known);
    e.put(4);
    // The text is now "the ca" with the caret right behind the unknown "ca". It is spared while it
    // is being typed, since it may yet become "cat"; the space that follows ends the word and
    // brings the mark.
    e.view.type(QStringLiteral("ca"));
    EXPECT_TRUE(e.coordinator.misspelledWords({0, e.text().size()}).isEmpty());
    e.view.type(QStringLiteral(" "));
    EXPECT_EQ(texts(e.text(), e.coordinator.misspelledWords({0, e.text().size()})), QStringList{QStringLiteral("ca")});
    // Clicking back to its end (no typing) keeps the mark.
    e.view.click(6);
    EXPECT_EQ(e.coordinator.misspelledWords({0, e.text().size()}).size(), 1);
}

TEST(Spelling, theMenuOffersCorrectionsForTheMisspeltWordAtTheSelection)
{
    Editor e(QStringLiteral("the tac sat `tac`"));
    e.coordinator.spellChecker = std::make_shared<WordList>(known);
    struct Case {
        TextRange selection;
        bool offered;
    };
    // Caret inside, at the end, or the word selected: offered. A correct
    // word, a selection wider than the word, or the word in code: not.
    const Case cases[] = {{{5, 0}, true}, {{7, 0}, true}, {{4, 3}, true}, {{1, 0}, false},
                          {{3, 5}, false}, {{14, 0}, false}};
    for (const Case &c : cases) {
        e.view.setSelectedRange(c.selection);
        const auto m = e.coordinator.misspellingAtSelection();
        ASSERT_EQ(m.has_value(), c.offered) << c.selection.location << "+" << c.selection.length;
        if (m) {
            EXPECT_EQ(m->word, (TextRange{4, 3}));
            EXPECT_EQ(m->suggestions, QStringList{QStringLiteral("cat")});
        }
    }
    // One suggestion gives five entries: the correction, a separator, learn, ignore and a closing
    // separator. The action of a correction carries the word itself behind the prefix.
    const QList<ContextMenuEntry> entries = EditorContextMenu::spellingEntries({QStringLiteral("cat")});
    ASSERT_EQ(entries.size(), 5);
    EXPECT_EQ(entries[0].action, EditorContextMenu::correctionPrefix + QStringLiteral("cat"));
    EXPECT_TRUE(entries[1].isSeparator());
    EXPECT_EQ(entries[2].title, u"Learn Spelling");
    EXPECT_EQ(entries[3].title, u"Ignore Spelling");
    EXPECT_TRUE(entries[4].isSeparator());
    // Without suggestions a disabled entry takes the place of the corrections, so the count stays
    // at five and learn and ignore can still be reached.
    const QList<ContextMenuEntry> none = EditorContextMenu::spellingEntries({});
    ASSERT_EQ(none.size(), 5);
    EXPECT_FALSE(none[0].enabled);

    // A correction is one undo step, and reaches the host.
    ASSERT_TRUE(e.coordinator.correctSpelling({4, 3}, QStringLiteral("cat")));
    EXPECT_EQ(e.text(), QStringLiteral("the cat sat `tac`"));
    // Text reaches the host through a pending write, so the test flushes it before looking at the
    // last one.
    e.coordinator.flushPendingTextWrite();
    ASSERT_FALSE(e.writes.isEmpty());
    EXPECT_EQ(e.writes.last().second, QStringLiteral("the cat sat `tac`"));
    EXPECT_EQ(e.coordinator.undoManager().undoActionName(), u"Correct Spelling");
    ASSERT_TRUE(e.coordinator.undo());
    EXPECT_EQ(e.text(), QStringLiteral("the tac sat `tac`"));
}

TEST(Spelling, theSystemDictionaryJudgesEnglish)
{
    // The result is null when the dictionary cannot be opened. The test is then skipped, since
    // this depends on what the machine has installed.
    auto checker = HunspellSpellChecker::open(EditorSpelling::systemDictionaryFolder(), QStringLiteral("en_US"));
    if (!checker)
        GTEST_SKIP() << "no en_US hunspell dictionary in " << EditorSpelling::systemDictionaryFolder().toStdString()
                     << " (scripts/setup installs hunspell-en-us)";
    for (const char *word : {"hello", "Meeting", "don't", "summaries"})
        EXPECT_TRUE(checker->isCorrect(QString::fromUtf8(word))) << word;
    for (const char *word : {"helo", "teh", "recieve"})
        EXPECT_FALSE(checker->isCorrect(QString::fromUtf8(word))) << word;
    EXPECT_TRUE(checker->suggestions(QStringLiteral("recieve")).contains(u"receive"));
    EXPECT_LE(checker->suggestions(QStringLiteral("xq")).size(), 6);
    EXPECT_EQ(HunspellSpellChecker::open(EditorSpelling::systemDictionaryFolder(), QStringLiteral("xx_XX")), nullptr);
    // None of the languages asked for exists, so the English dictionary is taken instead. The
    // result can be used without a check because en_US was opened above.
    EXPECT_EQ(HunspellSpellChecker::openFirst(EditorSpelling::systemDictionaryFolder(), {QStringLiteral("xx_XX")})
                  ->language(),
              u"en_US");
}

TEST(Spelling, theSharedDictionaryIsReadOnAWorkerAndAMissingOneMarksNothing)
{
    EditorSpelling missing;
    missing.setDictionaryFolder(QStringLiteral("/nonexistent-dictionaries"));
    // Both spies are set up before the wait, which runs the event loop, so no signal from the load
    // is missed.
    QSignalSpy readyChanges(&missing, &EditorSpelling::readyChanged);
    QSignalSpy loaded(&missing, &EditorSpelling::loaded);
    // The end of the load is announced even when nothing was found. Only then does the absence of
    // a ready signal mean anything; checked earlier, it could just be too soon.
    ASSERT_TRUE(loaded.wait(10000));
    EXPECT_FALSE(missing.ready());
    EXPECT_EQ(readyChanges.size(), 0);

    // Opened only to see whether a dictionary is there. The check stands after the first half,
    // which needs none and so runs on every machine.
    if (!HunspellSpellChecker::open(EditorSpelling::systemDictionaryFolder(), QStringLiteral("en_US")))
        GTEST_SKIP() << "no en_US hunspell dictionary";
    EditorSpelling system;
    QSignalSpy ready(&system, &EditorSpelling::readyChanged);
    ASSERT_TRUE(ready.wait(10000));
    // The signal tells only of a change, so the value is checked too before the checker is used.
    ASSERT_TRUE(system.ready());
    EXPECT_FALSE(system.checker()->isCorrect(QStringLiteral("teh")));
}

} // namespace
