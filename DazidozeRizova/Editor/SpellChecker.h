#pragma once

#include "Parsing/TextRange.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <memory>

namespace DazidozeRizova {

// The system's spelling dictionary, as the editor asks it: is a word spelt
// right, and what might have been meant.
class SpellChecker {
public:
    virtual ~SpellChecker() = default;
    virtual bool isCorrect(const QString &word) = 0;
    virtual QStringList suggestions(const QString &word) = 0;
};

// The words of a text that the dictionary does not know.
namespace SpellingMarks {

// Misspelt words of `text` within `scope` (whole words only: a word that
// crosses the scope's edge is judged whole). A word that holds a digit, or
// that `skip` answers true for, is never marked.
QList<TextRange> misspelledWords(const QString &text, TextRange scope, SpellChecker &checker,
                                 const std::function<bool(TextRange)> &skip = {});

// The word around `position` (its end included), or an empty range at the
// position when there is none.
TextRange wordAt(const QString &text, qint64 position);

} // namespace SpellingMarks

// A checker that remembers each word's answer: the dictionary is asked once
// per distinct word however often the text is painted.
class CachingSpellChecker final : public SpellChecker {
public:
    explicit CachingSpellChecker(std::shared_ptr<SpellChecker> inner) : inner(std::move(inner)) {}
    bool isCorrect(const QString &word) override;
    QStringList suggestions(const QString &word) override { return inner->suggestions(word); }

private:
    std::shared_ptr<SpellChecker> inner;
    QHash<QString, bool> known;
};

} // namespace DazidozeRizova
