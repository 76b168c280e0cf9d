#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The type scale of the design-system page: one row per text style with its
// name, its recipe and a sample in that style. Headings take the brand
// family, which falls back to the system font of the same weight and size
// when the brand face cannot be opened; the recipe still names the family.
class TypographySectionModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // [{name, recipe, sample, font, tone, dividerBefore}] in page order.
    Q_PROPERTY(QVariantList rows READ rows CONSTANT)

public:
    enum class Face { brand, system, monospaced };
    // The sample's colour: the body text unless the style brings its own.
    enum class Tone { body, secondary, muted };
    Q_ENUM(Tone)

    struct Row
    {
        const char *name;
        const char *recipe;
        const char *sample;
        Face face;
        int weight;
        double size;
        double tracking;
        Tone tone;
    };

    using QObject::QObject;

    static const QList<Row> &rowList();
    // How many rows are headings (a divider follows them).
    static constexpr int headingCount = 3;
    static QFont font(const Row &row);

    QVariantList rows() const;
};
