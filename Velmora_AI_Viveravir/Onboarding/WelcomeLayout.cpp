/*
 * Computes the sizes of the welcome page's panel and card and supplies the demo note's rows and
 * transcript. One static table feeds both summaryRows() and summaryLength(), so row offsets and
 * total length must follow the same counting rule, or the streaming that relies on them would stop
 * in the wrong place.
 */
#include "Onboarding/WelcomeLayout.h"

#include <QStringList>
#include <QVariantMap>
#include <algorithm>

double WelcomeLayout::panelWidth(double pageWidth)
{
    // A width of 1000 gives min(520, 540) = 520, and 1200 gives min(720, 648) = 648. Pages
    // narrower than 480 give 0, not a negative width.
    return std::max(0.0, std::min(pageWidth - 480, pageWidth * 0.54));
}

double WelcomeLayout::cardScale(double panelWidth, double panelHeight, double cardHeight)
{
    const double fitW = panelWidth * 0.8 / (cardWidth + 2 * cardPadding);
    const double fitH = cardHeight > 1 ? panelHeight * 0.7 / cardHeight : panelHeight * 0.7;
    double s = std::min(fitW, fitH);
    // The lower bound beats the fit, so in a small panel the card can exceed its 80 % and 70 %
    // shares.
    if (s <= minCardScale)
        s = minCardScale;
    if (s > maxCardScale)
        s = maxCardScale;
    return s;
}

QString WelcomeLayout::timerText(int elapsedSeconds)
{
    // Minutes do not roll over into hours: 78 gives 01:18 and 3600 gives 60:00.
    return QString::asprintf("%02d:%02d", elapsedSeconds / 60, elapsedSeconds % 60);
}

namespace {
struct Row
{
    const char *kind;
    const char *text;
};
const QList<Row> &rows()
{
    static const QList<Row> table{
        {"heading", "Key decisions"},
        {"item", "Launch moves to March"},
        {"sub", "Teaser campaign stays on the current schedule"},
        {"item", "Scope stays fixed for phase one"},
        {"sub", "Extra pages move to phase two"},
        {"sub", "Pricing section keeps the existing copy"},
        {"heading", "Action items"},
        {"item", "Maren \u2192 send the revised quote (due Friday)"},
        {"item", "Tomas \u2192 confirm the March date with his team"},
        {"item", "Both \u2192 review the homepage mockup on Thursday"},
    };
    return table;
}
QString marker(const QString &kind)
{
    if (kind == QLatin1String("heading"))
        return QStringLiteral("#");
    if (kind == QLatin1String("item"))
        return QStringLiteral("\u00B7");
    // Any kind other than heading or item gets the dash.
    return QStringLiteral("\u2013");
}
} // namespace

QVariantList WelcomeLayout::summaryRows()
{
    QVariantList list;
    int start = 0;
    for (const Row &row : rows()) {
        const QString text = QString::fromUtf8(row.text);
        const QString kind = QString::fromLatin1(row.kind);
        list.append(QVariantMap{{QStringLiteral("kind"), kind}, {QStringLiteral("marker"), marker(kind)},
                                {QStringLiteral("text"), text}, {QStringLiteral("start"), start}});
        // The extra 1 is a gap between rows, so the first starts are 0, 14 and 36. Sizes are taken
        // after UTF-8 decoding, where an arrow counts as one character and not three bytes.
        start += int(text.size()) + 1;
    }
    return list;
}

int WelcomeLayout::summaryLength()
{
    int start = 0;
    int length = 0;
    for (const Row &row : rows()) {
        const int n = int(QString::fromUtf8(row.text).size());
        // Leaves out the gap after the last row, so a front at this length has just revealed that
        // row's end. An empty table gives 0.
        length = start + n;
        start += n + 1;
    }
    return length;
}

QVariantList WelcomeLayout::transcriptLines()
{
    return {
        QVariantMap{{QStringLiteral("text"), QStringLiteral("00:00 \u2014 Alright, kicking off the Acme rebrand\u2026")},
                    {QStringLiteral("isMe"), false}},
        QVariantMap{{QStringLiteral("text"), QStringLiteral("00:08 \u2014 Works for us\u2026")}, {QStringLiteral("isMe"), true}},
        QVariantMap{{QStringLiteral("text"), QStringLiteral("00:16 \u2014 I'll send the revised quote by Friday\u2026")},
                    {QStringLiteral("isMe"), false}},
    };
}
