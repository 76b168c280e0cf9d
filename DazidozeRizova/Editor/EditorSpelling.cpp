/*
 * Provides the spelling checker that editors share and decides, for one editor, which words may be
 * marked. EditorSpelling reads a dictionary on a worker thread, or is given a checker, and wraps
 * it with a cache and the user's own words; signals announce each change. Its Marks part works on
 * a single editor's text and parsed tokens, keeping marks out of code, formulas and links. It also
 * holds back the word being typed, and offers and applies corrections. A checker given by the host
 * takes precedence over the dictionary from then on.
 */
#include "EditorSpelling.h"

#include "HunspellSpellChecker.h"
#include "NativeTextViewCoordinator.h"

#include <QLocale>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace DazidozeRizova {

EditorSpelling::EditorSpelling(QObject *parent) : QObject(parent)
{
    // After the declaration's properties are set, so a folder given there
    // is the one read.
    QTimer::singleShot(0, this, [this] {
        // A folder set in the meantime has already started a load, and a given checker needs none.
        if (!loading && !read && !given)
            load();
    });
}

// Blocks until a running read is done, so the worker does not outlive this object.
EditorSpelling::~EditorSpelling()
{
    if (loading)
        loading->waitForFinished();
}

QString EditorSpelling::systemDictionaryFolder() { return QStringLiteral("/usr/share/hunspell"); }

// Turns the system's languages into dictionary names, in order of preference: en-US becomes en_US.
// Names that come out the same are kept once, at their first place.
QStringList EditorSpelling::preferredDictionaries()
{
    QStringList out;
    for (QString name : QLocale::system().uiLanguages()) {
        name.replace(u'-', u'_');
        if (!out.contains(name))
            out.append(name);
    }
    return out;
}

// Once a checker has been given, a new folder is stored and announced but not read.
void EditorSpelling::setDictionaryFolder(const QString &f)
{
    if (f == folder)
        return;
    folder = f;
    emit dictionaryFolderChanged();
    if (!given)
        load();
}

// The given flag is not taken back here, so a dictionary still being read will not replace this
// checker when it arrives. A null checker leaves the editors without one.
void EditorSpelling::setChecker(std::shared_ptr<SpellChecker> checker)
{
    given = true;
    take(std::move(checker));
    emit loaded();
}

void EditorSpelling::take(std::shared_ptr<SpellChecker> found)
{
    const bool wasReady = ready();
    // The personal words lie outside the cache, so learning a word needs no cached answer thrown
    // away. They are shared by pointer, and a later change reaches this checker without building
    // it again.
    spellChecker = found ? std::make_shared<PersonalSpellChecker>(std::make_shared<CachingSpellChecker>(std::move(found)),
                                                                  words)
                         : nullptr;
    // Also sent when one ready checker replaces another; silent only if there was none before and
    // there is none now.
    if (wasReady || ready())
        emit readyChanged();
}

void EditorSpelling::setPolicy(const SpellCheckingPolicy &policy)
{
    if (policy == currentPolicy)
        return;
    currentPolicy = policy;
    emit policyChanged();
}

// Goes through setPolicy, so an unchanged value sends no signal.
void EditorSpelling::setCheckSpellingWhileTyping(bool check)
{
    SpellCheckingPolicy p = currentPolicy;
    p.continuousSpellChecking = check;
    setPolicy(p);
}

// A set has no stable order, so the list is sorted to come out the same each time.
QStringList EditorSpelling::sorted(const QSet<QString> &set)
{
    QStringList out(set.cbegin(), set.cend());
    out.sort();
    return out;
}

// Works on a copy and compares, so a change that alters nothing, such as learning a known word
// again, sends no signal.
void EditorSpelling::changeWords(const std::function<void(PersonalWords &)> &change)
{
    PersonalWords next = *words;
    change(next);
    if (next.learned == words->learned && next.ignored == words->ignored)
        return;
    // The checkers hold the same words: changed in place, on this thread,
    // where the editors ask them.
    *words = std::move(next);
    emit wordsChanged();
}

namespace {

// Trims each word and drops blanks and repeats: " foo ", "foo" and "" give just foo.
QSet<QString> wordSet(const QStringList &list)
{
    QSet<QString> out;
    for (const QString &w : list)
        if (const QString t = w.trimmed(); !t.isEmpty())
            out.insert(t);
    return out;
}

} // namespace

void EditorSpelling::setLearnedWords(const QStringList &list)
{
    changeWords([&](PersonalWords &w) { w.learned = wordSet(list); });
}

void EditorSpelling::setIgnoredWords(const QStringList &list)
{
    changeWords([&](PersonalWords &w) { w.ignored = wordSet(list); });
}

void EditorSpelling::learnWord(const QString &word)
{
    if (const QString t = word.trimmed(); !t.isEmpty())
        changeWords([&](PersonalWords &w) { w.learned.insert(t); });
}

void EditorSpelling::ignoreWord(const QString &word)
{
    if (const QString t = word.trimmed(); !t.isEmpty())
        changeWords([&](PersonalWords &w) { w.ignored.insert(t); });
}

void EditorSpelling::load()
{
    if (loading) {
        // The folder changed while the last one was read: read again after.
        loading->disconnect(this);
        // Holds up the calling thread until the earlier read ends. Its result is dropped, as its
        // finished handler is already disconnected.
        loading->waitForFinished();
        loading->deleteLater();
    }
    const QString from = folder.isEmpty() ? systemDictionaryFolder() : folder;
    const QStringList languages = preferredDictionaries();
    loading = new QFutureWatcher<std::shared_ptr<SpellChecker>>(this);
    // Connected before the future is set, so that even a very quick read is not missed.
    connect(loading, &QFutureWatcherBase::finished, this, [this] {
        std::shared_ptr<SpellChecker> found = loading->result();
        loading->deleteLater();
        // Cleared before the signals go out, so a slot that changes the folder starts a fresh load
        // and does not meet this finished watcher.
        loading = nullptr;
        read = true;
        // A checker may have been given while the dictionary was read; it stays, but loaded is
        // still sent.
        if (!given)
            take(std::move(found));
        emit loaded();
    });
    // The worker gets copies of the folder and languages and touches no member of this object.
    loading->setFuture(QtConcurrent::run([from, languages]() -> std::shared_ptr<SpellChecker> {
        return HunspellSpellChecker::openFirst(from, languages);
    }));
}

// MARK: - Marks of one editor

namespace {

// The end counts too: for code from 3 to 8, a caret at 8, right behind the closing sign, is still
// held.
bool holdsWithEnd(const MarkdownToken &t, qint64 caret)
{
    return t.range.location <= caret && caret <= t.range.end();
}

} // namespace

// Taking a mark away is allowed anywhere; only setting one is tested. Tables and images are not
// considered here, unlike in mayMark.
bool EditorSpelling::Marks::allowsSpellingMark(TextRange range, bool settingMark)
{
    if (!settingMark)
        return true;
    return marksAllowed(range, blockers(s.currentDisplayText, range), false);
}

EditorSpelling::Marks::Blockers EditorSpelling::Marks::blockers(const QString &text, TextRange around)
{
    using TK = MarkdownTokenKind;
    const NativeTextViewCoordinator::ParsedDocument &parsed = c.parsedDocument(text);
    // A token that ends where the stretch begins still touches it.
    const auto near = [&](const MarkdownToken &t) {
        return t.range.location <= around.end() && t.range.end() >= around.location;
    };
    Blockers b;
    if (text.contains(u'`'))
        for (const MarkdownToken &t : parsed.codeTokens)
            if (near(t))
                b.code.append(t.range);
    if (text.contains(u'$'))
        for (const auto *kind : {&parsed.latexTokens, &parsed.blockLatexTokens})
            for (const MarkdownToken &t : *kind)
                if (near(t))
                    b.latex.append(t.range);
    // Links and pictures are kept in separate lists because marksAllowed tests pictures only when
    // asked to.
    for (const MarkdownToken &t : parsed.tokens) {
        if (!near(t))
            continue;
        if (t.kind == TK::link || t.kind == TK::wikiLink || t.kind == TK::imageEmbed)
            b.links.append(t.range);
        else if (t.kind == TK::table || t.kind == TK::imageLink)
            b.pictures.append(t.range);
    }
    return b;
}

bool EditorSpelling::Marks::marksAllowed(TextRange word, const Blockers &b, bool picturesToo)
{
    const auto touches = [&](TextRange t) {
        // An empty range overlaps nothing, so a bare position is tested against the token's ends
        // instead, both included.
        return word.length > 0 ? t.intersects(word) : t.location <= word.location && word.location <= t.end();
    };
    for (const TextRange &t : b.code)
        if (touches(t))
            return false;
    // Formulas go by where the word starts, their end included: with a formula from 5 to 10, a
    // word starting at 10 gets no mark.
    for (const TextRange &t : b.latex)
        if (t.location <= word.location && word.location <= t.end())
            return false;
    for (const TextRange &t : b.links)
        if (t.intersects(word))
            return false;
    // Tables are drawn as pictures, and an image's source is an address.
    if (picturesToo)
        for (const TextRange &t : b.pictures)
            if (t.intersects(word))
                return false;
    return true;
}

QList<TextRange> EditorSpelling::Marks::misspelledWords(TextRange scope)
{
    if (!c.spellChecker || !c.checksSpellingWhileTyping() || c.cachedSpellingDisabled.value_or(false))
        return {};
    const QString text = s.currentDisplayText;
    // Without a view the location is -1, which no word's end can equal, so the typed word rule
    // below does not apply.
    const TextRange selection = s.view ? s.view->selectedRange() : TextRange{-1, 0};
    // The paint asks for the lines in view of a note that may be long: the
    // tokens near them are gathered once, not looked for over the whole
    // note for every word. The words at the edges may reach past the scope.
    const TextRange first = SpellingMarks::wordAt(text, qBound<qint64>(0, scope.location, text.size()));
    const TextRange last = SpellingMarks::wordAt(text, qBound<qint64>(0, scope.end(), text.size()));
    // For a scope of 10 to 20 with words at 7 to 12 and 18 to 25, the tokens are gathered around 7
    // to 25.
    const TextRange around = rangeFromTo(std::min(first.location, scope.location), std::max(last.end(), scope.end()));
    const Blockers near = blockers(text, around);
    const std::optional<qint64> typedWordEnd = c.typedWordEnd;
    return SpellingMarks::misspelledWords(text, scope, *c.spellChecker, [&](TextRange word) {
        // True means the word is passed over. With the typed word's end and the caret both at 14,
        // the word from 10 to 14 stays unmarked; once the caret moves on, it is judged like the
        // others.
        if (selection.length == 0 && typedWordEnd && *typedWordEnd == selection.location
            && word.end() == selection.location)
            return true;
        return !marksAllowed(word, near, true);
    });
}

void EditorSpelling::Marks::takePreferences(const SpellCheckingPolicy &policy)
{
    c.userPrefersContinuousSpellChecking = policy.continuousSpellChecking;
    c.userPrefersGrammarChecking = policy.grammarChecking;
    c.userPrefersAutomaticSpellingCorrection = policy.automaticSpellingCorrection;
    // Forgets what the view was last told, so the next updateSuppression passes its answer on even
    // if it is the same.
    c.cachedSpellingDisabled.reset();
}

void EditorSpelling::Marks::capturePreferences(const SpellCheckingPolicy &fromView)
{
    takePreferences(fromView);
    if (c.onSpellCheckingPolicyChanged)
        c.onSpellCheckingPolicyChanged(fromView);
}

bool EditorSpelling::Marks::mayMark(TextRange word)
{
    return marksAllowed(word, blockers(s.currentDisplayText, word), true);
}

// Offers suggestions for the selected word, or the word at a bare caret. The rule for a word still
// being typed is not applied, so a word just finished can be looked up.
std::optional<EditorSpelling::Misspelling> EditorSpelling::Marks::misspellingAtSelection()
{
    if (!c.spellChecker || !s.view || !c.checksSpellingWhileTyping())
        return std::nullopt;
    const TextRange selection = s.view->selectedRange();
    const QString &text = s.currentDisplayText;
    const TextRange word = selection.length > 0 ? selection : SpellingMarks::wordAt(text, selection.location);
    if (word.length == 0 || word.end() > text.size())
        return std::nullopt;
    // Only a whole word the marks would show: the same rules, over the word.
    const QList<TextRange> marked = SpellingMarks::misspelledWords(
        text, word, *c.spellChecker, [&](TextRange w) { return !mayMark(w); });
    // The one marked word has to be the whole range: selecting "teh cat" finds teh, but it is
    // shorter than the selection, so nothing is offered.
    if (marked.size() != 1 || marked.first() != word)
        return std::nullopt;
    const QString spelt = text.mid(word.location, word.length);
    return Misspelling{word, spelt, c.spellChecker->suggestions(spelt)};
}

bool EditorSpelling::Marks::correctSpelling(TextRange word, const QString &replacement)
{
    if (!s.view || !s.document || !s.view->isEditable() || word.location < 0
        || word.end() > s.currentDisplayText.size())
        return false;
    // Coalescing is broken before and after, so the correction is one undo step of its own and
    // does not merge with the typing around it.
    c.undoManager().breakCoalescing();
    c.replaceText(word, replacement);
    c.undoManager().setActionName(NativeTextViewCoordinator::tr("Correct Spelling"));
    c.undoManager().breakCoalescing();
    // Puts the caret behind the new word: a five-letter replacement at 10 leaves it at 15.
    s.view->setSelectedRange({word.location + replacement.size(), 0});
    return true;
}

void EditorSpelling::Marks::updateSuppression(qint64 caret)
{
    using TK = MarkdownTokenKind;
    const NativeTextViewCoordinator::ParsedDocument &parsed = c.parsedDocument(s.currentDisplayText);
    bool suppress = false;
    for (const MarkdownToken &t : parsed.codeTokens)
        suppress = suppress || holdsWithEnd(t, caret);
    for (const MarkdownToken &t : parsed.latexTokens)
        suppress = suppress || holdsWithEnd(t, caret);
    // Links leave out their end, unlike code and formulas: right behind a link, a new word can
    // already be checked.
    for (const MarkdownToken &t : parsed.tokens)
        if (t.kind == TK::link || t.kind == TK::wikiLink || t.kind == TK::imageEmbed)
            suppress = suppress || (t.range.location <= caret && caret < t.range.end());
    // The view is told only when the answer changes, or when none is recorded yet.
    if (c.cachedSpellingDisabled && *c.cachedSpellingDisabled == suppress)
        return;
    c.cachedSpellingDisabled = suppress;
    s.view->setSpellingSuppressed(suppress);
}

} // namespace DazidozeRizova
