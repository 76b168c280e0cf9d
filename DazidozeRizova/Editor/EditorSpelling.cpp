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
    const bool wasReady = ready();
    spellChecker = checker ? std::make_shared<CachingSpellChecker>(std::move(checker)) : nullptr;
    if (wasReady || ready())
        emit readyChanged();
    emit loaded();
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
        if (!given) {
            const bool wasReady = ready();
            spellChecker = found ? std::make_shared<CachingSpellChecker>(std::move(found)) : nullptr;
            if (wasReady || ready())
                emit readyChanged();
        }
        emit loaded();
    });
    loading->setFuture(QtConcurrent::run([from, languages]() -> std::shared_ptr<SpellChecker> {
        return HunspellSpellChecker::openFirst(from, languages);
    }));
}

} // namespace DazidozeRizova
