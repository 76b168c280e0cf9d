/*
 * Looks words up in a hunspell dictionary pair kept in a folder. A caller gets its checker from
 * openFirst, which goes through the languages with open until one loads; as the constructor is
 * private, a checker handed out has its speller and language set. The lookups pass words on as
 * UTF-8, which open has made sure the dictionary uses.
 */
#include "HunspellSpellChecker.h"

#include <QDir>
#include <QFileInfo>

#include <hunspell.hxx>

namespace DazidozeRizova {

namespace {

// Enough to pick from without crowding the menu.
constexpr int maxSuggestions = 6;

} // namespace

// Defined here, where Hunspell is a complete type; the header only declares it, and the unique_ptr
// could not delete it there.
HunspellSpellChecker::~HunspellSpellChecker() = default;

std::shared_ptr<HunspellSpellChecker> HunspellSpellChecker::open(const QString &folder, const QString &language)
{
    const QDir dir(folder);
    const QString aff = dir.filePath(language + QStringLiteral(".aff"));
    const QString dic = dir.filePath(language + QStringLiteral(".dic"));
    if (!QFileInfo(aff).isFile() || !QFileInfo(dic).isFile())
        return nullptr;
    // make_shared cannot reach the private constructor, hence the plain new.
    std::shared_ptr<HunspellSpellChecker> checker(new HunspellSpellChecker);
    checker->speller = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(),
                                                  QFile::encodeName(dic).constData());
    checker->lang = language;
    // Dictionaries in a legacy encoding are not read correctly through
    // UTF-8; treat them as absent rather than mark every accented word.
    if (QString::fromStdString(checker->speller->get_dict_encoding()).compare(u"UTF-8", Qt::CaseInsensitive) != 0)
        return nullptr;
    return checker;
}

std::shared_ptr<HunspellSpellChecker> HunspellSpellChecker::openFirst(const QString &folder,
                                                                    const QStringList &languages)
{
    // An empty list still tries en_US.
    for (const QString &language : languages + QStringList{QStringLiteral("en_US")})
        if (auto checker = open(folder, language))
            return checker;
    return nullptr;
}

bool HunspellSpellChecker::isCorrect(const QString &word)
{
    return speller->spell(word.toStdString());
}

QStringList HunspellSpellChecker::suggestions(const QString &word)
{
    QStringList out;
    for (const std::string &s : speller->suggest(word.toStdString())) {
        out.append(QString::fromStdString(s));
        if (out.size() == maxSuggestions)
            break;
    }
    return out;
}

} // namespace DazidozeRizova
