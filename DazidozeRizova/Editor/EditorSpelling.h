#pragma once

#include "SpellChecker.h"

#include <QFutureWatcher>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace DazidozeRizova {

// The spelling dictionary the editors of a window share. It is read on a
// worker once the folder is known, so opening a note never waits for it;
// editors mark words once `ready` turns true.
class EditorSpelling : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Where the hunspell dictionaries are; empty: the system's folder.
    Q_PROPERTY(QString dictionaryFolder READ dictionaryFolder WRITE setDictionaryFolder NOTIFY dictionaryFolderChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    // The last read ended (with or without a dictionary).
    Q_PROPERTY(bool finishedReading READ finishedReading NOTIFY loaded)
public:
    explicit EditorSpelling(QObject *parent = nullptr);
    ~EditorSpelling() override;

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

signals:
    void dictionaryFolderChanged();
    void readyChanged();
    // A read of the folder ended, with a dictionary or without one.
    void loaded();

private:
    void load();

    QString folder;
    std::shared_ptr<SpellChecker> spellChecker;
    QFutureWatcher<std::shared_ptr<SpellChecker>> *loading = nullptr;
    bool given = false;
    bool read = false;
};

} // namespace DazidozeRizova
