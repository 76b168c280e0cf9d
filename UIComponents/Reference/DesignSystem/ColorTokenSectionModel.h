#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <optional>

class ThemeTable;

// The colour section of the design-system page: the kit's colour tokens in
// seven groups, each swatch labelled with the value it has in the current
// appearance and, when that value is a gray primitive, the primitive's
// name. Labels and badges read the token table itself, so they cannot drift
// from the tokens.
class ColorTokenSectionModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // [{caption, entries: [name, ...]}] in page order.
    Q_PROPERTY(QVariantList groups READ groups CONSTANT)

public:
    struct Entry
    {
        const char *name;
        // The gray ramp's fixed value; the others are the token of that name.
        std::optional<std::uint32_t> fixed;
    };
    struct Group
    {
        const char *caption;
        QList<Entry> entries;
    };

    static constexpr double minimumColumnWidth = 150;
    static constexpr double columnSpacing = 12;

    // The installed table; a test names its own.
    explicit ColorTokenSectionModel(QObject *parent = nullptr);
    explicit ColorTokenSectionModel(const ThemeTable &table, QObject *parent = nullptr);

    static const QList<Group> &groupList();
    // "#RRGGBB" of the colour in sRGB, each channel rounded; opacity left out.
    static QString hexString(const QColor &color);
    // The gray primitive with this label ("#111928" -> "gray/900").
    static std::optional<QString> grayRampName(const QString &hex);
    // The badge beside a swatch's label: the primitive's name, unless the
    // swatch is that primitive; empty for none.
    static QString badge(const QString &entryName, const QString &hex);
    // Adaptive columns of at least 150 with 12 between them.
    Q_INVOKABLE static int columnCount(double width);
    Q_INVOKABLE static double columnWidth(double width);

    QVariantList groups() const;
    // An entry's colour, label and badge in an appearance; invalid, empty and
    // empty for a name that is no entry.
    Q_INVOKABLE QColor color(const QString &name, bool dark) const;
    Q_INVOKABLE QString hex(const QString &name, bool dark) const;
    Q_INVOKABLE QString badgeFor(const QString &name, bool dark) const;

private:
    const ThemeTable &m_table;
};
