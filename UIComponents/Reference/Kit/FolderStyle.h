#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// How a folder looks: the colours, symbols and emojis a folder can be given,
// in the icon picker's order, and the reading of a stored colour text.
namespace FolderStyle {

struct Emoji
{
    QString glyph;    // stored into a folder's emoji as it stands, selector included
    QString keywords; // lower-case words, one blank apart
    bool operator==(const Emoji &) const = default;
};

const QStringList &colors();
const QStringList &symbols();
const QList<Emoji> &emojis();
// The emojis a search shows, in table order: all for a blank query, else
// those whose keywords hold the trimmed query (any letter case) or whose
// glyph is it.
QList<Emoji> filteredEmojis(const QString &query);

} // namespace FolderStyle

// A stored colour text as a colour; never fails. Blanks and number signs
// around it are dropped, then hexadecimal digits are read (after optional
// white space and "0x") up to the first other character; only the lowest 24
// bits count. No digit gives black; a number past 64 bits saturates.
QColor folderColorFromHex(const QString &text);

// The folder tile's decisions for QML.
class FolderTileStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static QColor color(const QString &hex) { return folderColorFromHex(hex); }
    // The tile's fill: light grey behind an emoji, else the folder's colour.
    Q_INVOKABLE static QColor fill(const QString &colorHex, const QString &emoji);
    // The symbol shown when no emoji is: the folder's, else "folder.fill".
    Q_INVOKABLE static QString symbol(const QString &symbol);
    Q_INVOKABLE static QStringList colorChoices() { return FolderStyle::colors(); }
    Q_INVOKABLE static QStringList symbolChoices() { return FolderStyle::symbols(); }
    // The glyphs of FolderStyle::filteredEmojis.
    Q_INVOKABLE static QStringList emojiChoices(const QString &query);
};
