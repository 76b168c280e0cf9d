/*
 * Walks a date pattern from left to right, copying quoted text and punctuation and replacing each
 * run of one letter through field(). The date is first moved into the context's time zone, and
 * names come from its locale.
 */
#include "NoteData/DateFormatter.h"

DateFormatter::DateFormatter(QString pattern, DateContext context)
    : m_pattern(std::move(pattern))
    , m_context(std::move(context))
{
}

DateFormatter makeDateFormatter(const QString &pattern, const DateContext &context)
{
    return DateFormatter(pattern, context);
}

namespace {

// The width is a minimum: 5 at width 2 gives "05", while 2024 at width 1 stays "2024".
QString padded(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

QString field(QChar letter, int count, const QDateTime &local, const QLocale &locale)
{
    const QDate day = local.date();
    const QTime time = local.time();
    switch (letter.unicode()) {
    case 'y':
        // Only exactly two letters shorten the year: 2024 gives "24" for "yy" and "2024" for "y".
        return count == 2 ? padded(day.year() % 100, 2) : padded(day.year(), count);
    case 'M':
    case 'L': {
        const bool standalone = letter == QLatin1Char('L');
        if (count <= 2)
            return padded(day.month(), count);
        const auto format = count == 3 ? QLocale::ShortFormat : count == 4 ? QLocale::LongFormat : QLocale::NarrowFormat;
        // Some languages inflect a month's name beside a day number, so a month standing alone has
        // its own form.
        return standalone ? locale.standaloneMonthName(day.month(), format) : locale.monthName(day.month(), format);
    }
    case 'd':
        return padded(day.day(), count);
    case 'E':
        return locale.dayName(day.dayOfWeek(), count <= 3 ? QLocale::ShortFormat : count == 4 ? QLocale::LongFormat : QLocale::NarrowFormat);
    case 'h': {
        const int h = time.hour() % 12;
        // Hours 0 and 12 both read 12, and 13 reads 1.
        return padded(h == 0 ? 12 : h, count);
    }
    case 'H':
        return padded(time.hour(), count);
    case 'm':
        return padded(time.minute(), count);
    case 's':
        return padded(time.second(), count);
    case 'a':
        return time.hour() < 12 ? locale.amText() : locale.pmText();
    default:
        // An unsupported letter comes out as written, the whole run included.
        return QString(count, letter);
    }
}

} // namespace

QString DateFormatter::string(const QDateTime &date) const
{
    const QDateTime local = date.toTimeZone(m_context.zone);
    QString out;
    const QString &p = m_pattern;
    qsizetype i = 0;
    while (i < p.size()) {
        const QChar c = p.at(i);
        if (c == QLatin1Char('\'')) {
            // A doubled quote outside quoted text is one literal quote and opens nothing.
            if (i + 1 < p.size() && p.at(i + 1) == QLatin1Char('\'')) {
                out += QLatin1Char('\'');
                i += 2;
                continue;
            }
            qsizetype j = i + 1;
            while (j < p.size()) {
                if (p.at(j) == QLatin1Char('\'')) {
                    // Inside quoted text a doubled quote is a literal too, so 'o''clock' gives
                    // o'clock; a single one ends the text.
                    if (j + 1 < p.size() && p.at(j + 1) == QLatin1Char('\'')) {
                        out += QLatin1Char('\'');
                        j += 2;
                        continue;
                    }
                    break;
                }
                out += p.at(j);
                ++j;
            }
            // Steps over the closing quote. If there is none, `i` passes the end and the loop
            // stops, with the rest taken as literal.
            i = j + 1;
            continue;
        }
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))) {
            qsizetype j = i;
            // The run's length picks the form: "h:mm" at 13:05 calls field() with counts 1 and 2
            // and gives "1:05".
            while (j < p.size() && p.at(j) == c)
                ++j;
            out += field(c, int(j - i), local, m_context.locale);
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}
