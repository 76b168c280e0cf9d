#include "EditorSpelling.h"

#include "HunspellSpellChecker.h"

#include <QLocale>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace DazidozeRizova {

EditorSpelling::EditorSpelling(QObject *parent) : QObject(parent)
{
    // After the declaration's properties are set, so a folder given there
    // is the one read.
    QTimer::singleShot(0, this, [this] {
        if (!loading && !read && !given)
            load();
    });
}

EditorSpelling::~EditorSpelling()
{
    if (loading)
        loading->waitForFinished();
}

QString EditorSpelling::systemDictionaryFolder() { return QStringLiteral("/usr/share/hunspell"); }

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

void EditorSpelling::setDictionaryFolder(const QString &f)
{
    if (f == folder)
        return;
    folder = f;
    emit dictionaryFolderChanged();
    if (!given)
        load();
}

void EditorSpelling::setChecker(std::shared_ptr<SpellChecker> checker)
{
    given = true;
    take(std::move(checker));
    emit loaded();
}

void EditorSpelling::take(std::shared_ptr<SpellChecker> found)
{
    const bool wasReady = ready();
    spellChecker = found ? std::make_shared<PersonalSpellChecker>(std::make_shared<CachingSpellChecker>(std::move(found)),
                                                                  words)
                         : nullptr;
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

void EditorSpelling::setCheckSpellingWhileTyping(bool check)
{
    SpellCheckingPolicy p = currentPolicy;
    p.continuousSpellChecking = check;
    setPolicy(p);
}

QStringList EditorSpelling::sorted(const QSet<QString> &set)
{
    QStringList out(set.cbegin(), set.cend());
    out.sort();
    return out;
}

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
        loading->waitForFinished();
        loading->deleteLater();
    }
    const QString from = folder.isEmpty() ? systemDictionaryFolder() : folder;
    const QStringList languages = preferredDictionaries();
    loading = new QFutureWatcher<std::shared_ptr<SpellChecker>>(this);
    connect(loading, &QFutureWatcherBase::finished, this, [this] {
        std::shared_ptr<SpellChecker> found = loading->result();
        loading->deleteLater();
        loading = nullptr;
        read = true;
        if (!given)
            take(std::move(found));
        emit loaded();
    });
    loading->setFuture(QtConcurrent::run([from, languages]() -> std::shared_ptr<SpellChecker> {
        return HunspellSpellChecker::openFirst(from, languages);
    }));
}

} // namespace DazidozeRizova
