/*
 * Keeps four preference switches as cached values that are read once at construction and served
 * from memory afterwards. A setter writes the preferences first, then updates the cache and
 * signals only if the value differs. Style numbers are stored without a range check; the two
 * naming functions cope with numbers outside their lists.
 */
#include "DeveloperSwitches.h"

#include "Foundation/UserDefaults.h"

#include <QStringList>
#include <limits>

namespace {

// Reads a 64-bit value and takes the fallback when it does not fit an int. Without the check,
// 4294967297 would narrow to 1 and pass for a real style.
int readInt(const UserDefaults &defaults, const char *key, int fallback)
{
    const qint64 v = defaults.intValue(QLatin1String(key)).valueOr(fallback);
    return v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max() ? fallback : int(v);
}

} // namespace

// The preferences are held by reference and must outlive this object. Only a value that cannot be
// had takes the default; a stored 0 or 99 is kept as it is.
DeveloperSwitches::DeveloperSwitches(UserDefaults &defaults, QObject *parent)
    : QObject(parent), m_defaults(defaults),
      m_showSampleNotes(defaults.boolValue(QLatin1String(showSampleNotesKey)).valueOr(false)),
      m_bgDownloadStyle(readInt(defaults, bgDownloadStyleKey, 1)),
      m_transcriptStyle(readInt(defaults, transcriptStyleKey, 1)),
      m_feedbackForceFailure(defaults.boolValue(QLatin1String(feedbackForceFailureKey)).valueOr(false))
{
}

void DeveloperSwitches::setShowSampleNotes(bool show)
{
    m_defaults.setBool(QLatin1String(showSampleNotesKey), show);
    if (show == m_showSampleNotes)
        return;
    // The cache changes before the signal, so a binding that reads the property again in response
    // gets the new value.
    m_showSampleNotes = show;
    emit showSampleNotesChanged();
}

void DeveloperSwitches::setBgDownloadStyle(int style)
{
    m_defaults.setInt(QLatin1String(bgDownloadStyleKey), style);
    if (style == m_bgDownloadStyle)
        return;
    m_bgDownloadStyle = style;
    emit bgDownloadStyleChanged();
}

void DeveloperSwitches::setTranscriptStyle(int style)
{
    m_defaults.setInt(QLatin1String(transcriptStyleKey), style);
    if (style == m_transcriptStyle)
        return;
    m_transcriptStyle = style;
    emit transcriptStyleChanged();
}

void DeveloperSwitches::setFeedbackForceFailure(bool fail)
{
    m_defaults.setBool(QLatin1String(feedbackForceFailureKey), fail);
    if (fail == m_feedbackForceFailure)
        return;
    m_feedbackForceFailure = fail;
    emit feedbackForceFailureChanged();
}

QString DeveloperSwitches::downloadStyleTitle(int style)
{
    static const QStringList titles = {
        QStringLiteral("Docked banner"),  QStringLiteral("Toolbar chip"),     QStringLiteral("Sidebar row"),
        QStringLiteral("Floating toast"), QStringLiteral("Ring badge"),       QStringLiteral("Downloads panel"),
        QStringLiteral("Setup card"),     QStringLiteral("Summarise waiting"), QStringLiteral("Error + retry"),
        QStringLiteral("Pause / resume"),
    };
    // Styles count from 1 and the list from 0: 1 gives "Docked banner", 10 gives "Pause / resume",
    // and 0 or 11 gives "Off".
    return style >= 1 && style <= titles.size() ? titles.at(style - 1) : QStringLiteral("Off");
}

QString DeveloperSwitches::transcriptStyleName(int style)
{
    static const QStringList names = {
        QStringLiteral("Chat bubbles (current)"), QStringLiteral("Threaded document"),
        QStringLiteral("Karaoke highlight"),      QStringLiteral("Timestamp rail"),
        QStringLiteral("Speaker pill"),           QStringLiteral("Teleprompter focus"),
        QStringLiteral("Avatar timeline"),        QStringLiteral("Caption HUD"),
        QStringLiteral("Court-reporter script"),  QStringLiteral("Compact ledger"),
        QStringLiteral("Segmented cards"),
    };
    // Here a number outside the list stays visible: 11 gives "Segmented cards", 12 gives "Style
    // 12".
    return style >= 1 && style <= names.size() ? names.at(style - 1) : QStringLiteral("Style %1").arg(style);
}
