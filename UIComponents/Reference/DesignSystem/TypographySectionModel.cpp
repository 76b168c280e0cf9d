/*
 * Holds the type scale as a static table and resolves each row into a QFont for its sample. rows()
 * walks the table, translates the sample, has font() build the font and hands QML one map per row.
 * The recipe is text written beside the numbers it describes, so a change of weight, size or
 * tracking has to be made in both places.
 */
#include "DesignSystem/TypographySectionModel.h"

#include "Design/AppFonts.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QVariantMap>
#include <cmath>

using Face = TypographySectionModel::Face;
using Tone = TypographySectionModel::Tone;

const QList<TypographySectionModel::Row> &TypographySectionModel::rowList()
{
    // Only the samples are marked for translation; the last one is a code identifier and is left
    // unmarked.
    static const QList<Row> rows = {
        {"Display", "Haffer Medium \u00B7 32", QT_TRANSLATE_NOOP("TypographySectionModel", "Your meetings, summarized"), Face::brand, QFont::Medium, 32, 0, Tone::body},
        {"Title", "Haffer Medium \u00B7 24", QT_TRANSLATE_NOOP("TypographySectionModel", "Weekly sync"), Face::brand, QFont::Medium, 24, 0, Tone::body},
        {"Heading", "Haffer SemiBold \u00B7 18", QT_TRANSLATE_NOOP("TypographySectionModel", "Action items"), Face::brand, QFont::DemiBold, 18, 0, Tone::body},
        {"Body", "System Regular \u00B7 13", QT_TRANSLATE_NOOP("TypographySectionModel", "Velmora records and transcribes your meetings entirely on your Mac."), Face::system, QFont::Normal, 13, 0, Tone::body},
        {"Body Strong", "System Semibold \u00B7 13", QT_TRANSLATE_NOOP("TypographySectionModel", "Everything stays local."), Face::system, QFont::DemiBold, 13, 0, Tone::body},
        {"Caption", "System Regular \u00B7 12", QT_TRANSLATE_NOOP("TypographySectionModel", "Summary ready \u00B7 2 min ago"), Face::system, QFont::Normal, 12, 0, Tone::secondary},
        {"Label", "System Semibold \u00B7 11 \u00B7 +0.5 tracking", QT_TRANSLATE_NOOP("TypographySectionModel", "NOTIFICATIONS"), Face::system, QFont::DemiBold, 11, 0.5, Tone::muted},
        {"Mono", "System Monospaced \u00B7 12", "Theme.velmoraBlue", Face::monospaced, QFont::Normal, 12, 0, Tone::body},
    };
    return rows;
}

QFont TypographySectionModel::font(const Row &row)
{
    QFont f;
    switch (row.face) {
    case Face::brand:
        f = AppFonts::font(row.weight, row.size);
        break;
    case Face::monospaced:
        f = AppFonts::monospaceFont(row.weight, row.size);
        break;
    case Face::system:
        // Starts from the platform's general font to keep its family, then overrides weight and
        // size.
        f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        f.setWeight(QFont::Weight(row.weight));
        // Pixel sizes are whole numbers, so a size of 12.5 would become 13.
        f.setPixelSize(int(std::lround(row.size)));
        break;
    }
    // Absolute spacing is in pixels: the Label row's 0.5 widens each letter's advance by half a
    // pixel.
    if (row.tracking != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, row.tracking);
    return f;
}

QVariantList TypographySectionModel::rows() const
{
    QVariantList list;
    for (int i = 0; i < rowList().size(); ++i) {
        const Row &row = rowList()[i];
        // The recipe contains a middle dot, two bytes in UTF-8, which Latin-1 decoding would show
        // as two characters. The divider falls before index 3, "Body", so headingCount must change
        // along with the number of heading rows at the top of the table.
        list.append(QVariantMap{
            {QStringLiteral("name"), QString::fromLatin1(row.name)},
            {QStringLiteral("recipe"), QString::fromUtf8(row.recipe)},
            {QStringLiteral("sample"), QCoreApplication::translate("TypographySectionModel", row.sample)},
            {QStringLiteral("font"), font(row)},
            {QStringLiteral("tone"), int(row.tone)},
            {QStringLiteral("dividerBefore"), i == headingCount},
        });
    }
    return list;
}
