#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>

// Where dates are shown: the user's locale and time zone, or fixed ones in tests.
struct DateContext
{
    QLocale locale;
    QTimeZone zone;

    static DateContext current() { return {QLocale(), QTimeZone::systemTimeZone()}; }
};

// Formats dates with a Unicode date pattern ("h:mm a", "EEE", "MMM d, yyyy",
// "LLLL"): letters y M L d E h H m s a, quoted literals in '...'.
class DateFormatter
{
public:
    explicit DateFormatter(QString pattern, DateContext context = DateContext::current());

    QString string(const QDateTime &date) const;
    QString pattern() const { return m_pattern; }

private:
    QString m_pattern;
    DateContext m_context;
};

DateFormatter makeDateFormatter(const QString &pattern, const DateContext &context = DateContext::current());
