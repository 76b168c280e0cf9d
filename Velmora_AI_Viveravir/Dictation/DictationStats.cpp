/*
 * Adds each dictation to totals held in the preferences and derives speed and time saved from
 * them. Nothing is cached: every figure is read from the preferences again, so record() only has
 * to write the new sums and announce them on the bus.
 */
#include "Dictation/DictationStats.h"

#include "Foundation/MessageBus.h"
#include "Foundation/UserDefaults.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSet>
#include <cmath>

DictationStats::DictationStats(UserDefaults &defaults, MessageBus *bus) : m_defaults(defaults), m_bus(bus) {}

qint64 DictationStats::words() const
{
    return m_defaults.intValue(QLatin1String(wordsKey)).valueOr(0);
}

double DictationStats::seconds() const
{
    return m_defaults.doubleValue(QLatin1String(secondsKey)).valueOr(0);
}

QStringList DictationStats::apps() const
{
    return m_defaults.stringListValue(QLatin1String(appsKey)).valueOr({});
}

void DictationStats::record(int words, const std::optional<QString> &app, double seconds)
{
    // Written as a negation so that a NaN duration is refused too.
    if (words < 1 || !(seconds > 0))
        return;
    m_defaults.setInt(QLatin1String(wordsKey), this->words() + words);
    m_defaults.setDouble(QLatin1String(secondsKey), this->seconds() + seconds);
    if (app && !app->isEmpty()) {
        QStringList list = apps();
        // Each application is listed once, in the order of first use.
        if (!list.contains(*app)) {
            list.append(*app);
            m_defaults.setStringList(QLatin1String(appsKey), list);
        }
    }
    // Posted after all the writes, so a listener that reads at once gets the new totals.
    if (m_bus)
        m_bus->post(QLatin1String(MessageBus::dictationStatsChanged));
}

int DictationStats::wordsPerMinute() const
{
    const double total = seconds();
    // Too little time gives no useful rate, and this also avoids dividing by zero.
    if (!(total > 1))
        return 0;
    return int(std::round(double(words()) / (total / 60)));
}

double DictationStats::timeSavedSeconds() const
{
    // 400 words would take 600 s to type; dictated in 200 s they save 400 s, shown as "7 minutes".
    const double saved = double(words()) / typingWordsPerMinute * 60 - seconds();
    return saved < 0 ? 0 : saved;
}

QString DictationStats::timeSavedText() const
{
    return timeSavedText(timeSavedSeconds(), false);
}

QString DictationStats::timeSavedShortText() const
{
    return timeSavedText(timeSavedSeconds(), true);
}

QString DictationStats::timeSavedText(double x, bool shortForm)
{
    // The limit is tested before rounding: 89.6 gives "90 seconds", while 90 gives "2 minutes".
    if (x < 90) {
        const qint64 n = qint64(std::round(x));
        return QString::number(n) + (shortForm ? QCoreApplication::translate("DictationStats", " sec")
                                               : QCoreApplication::translate("DictationStats", " seconds"));
    }
    if (x / 60 < 90) {
        const qint64 m = qint64(std::round(x / 60));
        return QString::number(m) + (shortForm ? QCoreApplication::translate("DictationStats", " min")
                                               : QCoreApplication::translate("DictationStats", " minutes"));
    }
    // Rounds to a tenth of an hour; the 'g' format drops a trailing zero, so 7200 s shows as 2.
    const double h = std::round(x / 3600 * 10) / 10;
    return QLocale().toString(h, 'g', 15) + (shortForm ? QCoreApplication::translate("DictationStats", " hr")
                                                      : QCoreApplication::translate("DictationStats", " hours"));
}
