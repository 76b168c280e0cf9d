#pragma once

#include "Parsing/TextRange.h"
#include "SpellChecker.h"
#include "Styling/MarkdownEditorConfiguration.h"

#include <QFutureWatcher>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace DazidozeRizova {

class NativeTextViewCoordinator;
struct CoordinatorState;

// The user's own words: those learnt (kept as spelt right everywhere) and
// those ignored. Shared by the dictionary's checker and its owner.
struct PersonalWords {
    QSet<QString> learned;
    QSet<QString> ignored;
    bool contains(const QString &word) const { return learned.contains(word) || ignored.contains(word); }
};

// A dictionary that also takes the user's own words as spelt right.
class PersonalSpellChecker final : public SpellChecker {
public:
    PersonalSpellChecker(std::shared_ptr<SpellChecker> inner, std::shared_ptr<const PersonalWords> words)
        : inner(std::move(inner)), words(std::move(words))
    {
    }
    bool isCorrect(const QString &word) override { return words->contains(word) || inner->isCorrect(word); }
    QStringList suggestions(const QString &word) override { return inner->suggestions(word); }

private:
    std::shared_ptr<SpellChecker> inner;
    std::shared_ptr<const PersonalWords> words;
};

// The spelling dictionary the editors of a window share, with the user's
// spelling choices: whether to check while typing, and the words learnt and
// ignored. The dictionary is read on a worker once the folder is known, so
// opening a note never waits for it; editors mark words once `ready` turns
// true. The owner stores the choices (they start as the defaults).
class EditorSpelling : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool checkSpellingWhileTyping READ checkSpellingWhileTyping WRITE setCheckSpellingWhileTyping NOTIFY policyChanged)
    Q_PROPERTY(QStringList learnedWords READ learnedWords WRITE setLearnedWords NOTIFY wordsChanged)
    Q_PROPERTY(QStringList ignoredWords READ ignoredWords WRITE setIgnoredWords NOTIFY wordsChanged)
    // Where the hunspell dictionaries are; empty: the system's folder.
    Q_PROPERTY(QString dictionaryFolder READ dictionaryFolder WRITE setDictionaryFolder NOTIFY dictionaryFolderChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    // The last read ended (with or without a dictionary).
    Q_PROPERTY(bool finishedReading READ finishedReading NOTIFY loaded)
public:
    explicit EditorSpelling(QObject *parent = nullptr);
    ~EditorSpelling() override;

    // The marks of one editor over the shared dictionary.
    class Marks;
    // The misspelt word the selection is on, with the dictionary's
    // suggestions.
    struct Misspelling {
        TextRange word;
        QString text;
        QStringList suggestions;
    };

    static QString systemDictionaryFolder();
    // The user's languages as dictionary names ("en-GB" becomes "en_GB").
    static QStringList preferredDictionaries();

    QString dictionaryFolder() const { return folder; }
    void setDictionaryFolder(const QString &folder);
    bool ready() const { return spellChecker != nullptr; }
    bool finishedReading() const { return given || (read && !loading); }
    // Absent until the dictionary has been read, or when there is none.
    std::shared_ptr<SpellChecker> checker() const { return spellChecker; }
    // A checker of the caller's (tests); no dictionary is read then.
    void setChecker(std::shared_ptr<SpellChecker> checker);

    using SpellCheckingPolicy = MarkdownEditorConfiguration::SpellCheckingPolicy;
    SpellCheckingPolicy policy() const { return currentPolicy; }
    void setPolicy(const SpellCheckingPolicy &policy);
    bool checkSpellingWhileTyping() const { return currentPolicy.continuousSpellChecking; }
    void setCheckSpellingWhileTyping(bool check);
    QStringList learnedWords() const { return sorted(words->learned); }
    void setLearnedWords(const QStringList &list);
    QStringList ignoredWords() const { return sorted(words->ignored); }
    void setIgnoredWords(const QStringList &list);
    // The word is spelt right from now on, in every note.
    Q_INVOKABLE void learnWord(const QString &word);
    // The word is no longer marked, in every note.
    Q_INVOKABLE void ignoreWord(const QString &word);

signals:
    void dictionaryFolderChanged();
    void readyChanged();
    // A read of the folder ended, with a dictionary or without one.
    void loaded();
    void policyChanged();
    void wordsChanged();

private:
    void load();
    void take(std::shared_ptr<SpellChecker> found);
    static QStringList sorted(const QSet<QString> &set);
    void changeWords(const std::function<void(PersonalWords &)> &change);

    SpellCheckingPolicy currentPolicy;
    std::shared_ptr<PersonalWords> words = std::make_shared<PersonalWords>();

    QString folder;
    std::shared_ptr<SpellChecker> spellChecker;
    QFutureWatcher<std::shared_ptr<SpellChecker>> *loading = nullptr;
    bool given = false;
    bool read = false;
};

// The spelling of one editor: which misspelt words are marked (never in
// code, formulas, links or tables, nor the word being typed), the word the
// selection is on, its correction as one undo step, and the user's spelling
// choices as the text view's toggles hold them.
class EditorSpelling::Marks {
public:
    using SpellCheckingPolicy = MarkdownEditorConfiguration::SpellCheckingPolicy;
    Marks(NativeTextViewCoordinator &coordinator, CoordinatorState &state) : c(coordinator), s(state) {}

    QList<TextRange> misspelledWords(TextRange scope);
    std::optional<Misspelling> misspellingAtSelection();
    bool correctSpelling(TextRange word, const QString &replacement);
    bool allowsSpellingMark(TextRange range, bool settingMark);
    void takePreferences(const SpellCheckingPolicy &policy);
    void capturePreferences(const SpellCheckingPolicy &fromView);
    // No marks while the caret is in code, a formula or a link.
    void updateSuppression(qint64 caret);

private:
    // The tokens near a stretch of text that keep words in it unmarked.
    struct Blockers {
        QList<TextRange> code, latex, links, pictures;
    };
    Blockers blockers(const QString &text, TextRange around);
    static bool marksAllowed(TextRange word, const Blockers &blockers, bool picturesToo);
    bool mayMark(TextRange word);

    NativeTextViewCoordinator &c;
    CoordinatorState &s;
};

} // namespace DazidozeRizova
