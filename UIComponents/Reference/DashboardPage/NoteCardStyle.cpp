#include "DashboardPage/NoteCardStyle.h"

#include "WhatsNew/WhatsNewSamples.h"

QString NoteCardStyle::metaText(const QString &time, const QString &duration)
{
    return duration.isEmpty() ? time : time + QStringLiteral(" \u00B7 ") + duration;
}

QString NoteCardStyle::tagToken(const QString &label)
{
    static const struct { const char *tag; const char *token; } tags[] = {
        {"Engineering", "tagEngineering"}, {"Design", "tagDesign"},         {"Payments", "tagPayments"},
        {"Accounting", "tagAccounting"},   {"Research", "tagResearch"},
    };
    for (const auto &t : tags)
        if (label == QLatin1String(t.tag))
            return QLatin1String(t.token);
    return QStringLiteral("textPlaceholder");
}

QUrl NoteCardStyle::emptyStateBackdrop()
{
    static const QUrl picture = WhatsNewSamples::bannerImageAt(QStringLiteral(":/Velmora/Resources/empty-state-backdrop.png"));
    return picture;
}
