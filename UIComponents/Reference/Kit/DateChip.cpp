#include "Kit/DateChip.h"

#include <QLocale>
#include <QRegularExpression>

namespace DateChip {

QString clockTime(const QString &text)
{
    // Unicode properties make \s and \d cover no-break and narrow no-break
    // spaces, which formatted times carry before the marker.
    static const QRegularExpression clock(QStringLiteral("\\d{1,2}:\\d{2}\\s?(AM|PM)"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch m = clock.match(text);
    return m.hasMatch() ? m.captured(0) : text;
}

QString detailLine(const QString &dateLabel, const std::optional<QString> &time, const QDateTime &now)
{
    const QString text = time ? *time : QLocale().toString(now, QStringLiteral("h:mm AP"));
    return dateLabel + QStringLiteral(" · ") + clockTime(text);
}

} // namespace DateChip
