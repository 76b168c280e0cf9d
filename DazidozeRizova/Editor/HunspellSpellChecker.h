#pragma once

#include "SpellChecker.h"

#include <QStringList>

#include <memory>

class Hunspell;

namespace DazidozeRizova {

// The system's hunspell dictionaries (Debian keeps them in
// /usr/share/hunspell as <language>.aff and <language>.dic).
class HunspellSpellChecker final : public SpellChecker {
public:
    ~HunspellSpellChecker() override;

    // The dictionary `language` ("en_US") of the folder; none when its two
    // files are missing.
    static std::shared_ptr<HunspellSpellChecker> open(const QString &folder, const QString &language);
    // The first of the languages the folder has a dictionary for, then
    // "en_US"; none when it has neither.
    static std::shared_ptr<HunspellSpellChecker> openFirst(const QString &folder, const QStringList &languages);

    bool isCorrect(const QString &word) override;
    QStringList suggestions(const QString &word) override;
    QString language() const { return lang; }

private:
    HunspellSpellChecker() = default;
    std::unique_ptr<Hunspell> speller;
    QString lang;
};

} // namespace DazidozeRizova
