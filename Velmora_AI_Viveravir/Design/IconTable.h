#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <optional>

// The one table from the system-symbol names the screens use to the line
// icons bundled under :/Velmora/Icons. A ".fill" symbol fills the icon's
// leading elements and cuts the remaining strokes out of them, the way a
// filled symbol shows its inner mark.
namespace IconTable {

struct Entry
{
    QString symbol;
    QString file;       // icon base name, without ".svg"
    int filledElements; // 0 = outline; -1 = every element filled
};

const QList<Entry> &entries();
std::optional<Entry> lookup(const QString &symbol);
QString resourcePath(const Entry &entry);

// The icon drawn at `size` device pixels as a template: every opaque pixel
// takes `color`. Null for an unknown symbol or an unreadable file.
QImage render(const QString &symbol, const QSize &size, const QColor &color, double lineWidth = 2.0);

// Parses the table text ("symbol<TAB>file<TAB>filled" lines, # comments).
QList<Entry> parse(const QByteArray &text);

} // namespace IconTable
