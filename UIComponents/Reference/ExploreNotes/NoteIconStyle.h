#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// What the note-icon gallery draws from a name, a title or a folder: the
// colour hashed from the text, its letters, an emoji from the title's
// keywords and the sample folders' colours and symbols.
class NoteIconStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList sampleNames READ sampleNames CONSTANT)
    Q_PROPERTY(QStringList sampleTitles READ sampleTitles CONSTANT)
    Q_PROPERTY(QStringList sampleFolders READ sampleFolders CONSTANT)
public:
    // The sample lists a strip of icons is drawn over.
    enum class Samples { names, titles, folders };
    Q_ENUM(Samples)

    struct FolderLook
    {
        QString colorHex;
        QString symbol;
        bool operator==(const FolderLook &) const = default;
    };

    using QObject::QObject;

    static const QStringList &palette();
    static QStringList sampleNames();
    static QStringList sampleTitles();
    static QStringList sampleFolders();
    Q_INVOKABLE static QStringList samples(Samples list);

    static QString nameColorHex(const QString &text);
    Q_INVOKABLE static QColor nameColor(const QString &text);
    // The first character, upper-cased; "?" for an empty text.
    Q_INVOKABLE static QString initial(const QString &text);
    // The first two characters, upper-cased (fewer for a shorter text).
    Q_INVOKABLE static QString monogram(const QString &text);
    // The first characters of the first two words, upper-cased; the initial
    // when the text has no words.
    Q_INVOKABLE static QString titleMonogram(const QString &text);
    // From the keywords of a title; the title is lower-cased first.
    Q_INVOKABLE static QString emoji(const QString &title);
    // By exact name; a grey folder for any other.
    static FolderLook folderStyle(const QString &name);
    Q_INVOKABLE static QColor folderColor(const QString &name);
    Q_INVOKABLE static QString folderSymbol(const QString &name) { return folderStyle(name).symbol; }
};
