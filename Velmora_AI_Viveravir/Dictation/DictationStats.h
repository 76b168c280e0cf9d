#pragma once

#include <QString>
#include <optional>

class MessageBus;
class UserDefaults;

// Running totals of dictation (words, seconds held, applications dictated
// into), kept in the preferences so they survive restarts, and the figures
// the settings derive from them. Main thread only.
class DictationStats
{
public:
    static constexpr const char *wordsKey = "dictation.stats.words.v1";
    static constexpr const char *secondsKey = "dictation.stats.seconds.v1";
    static constexpr const char *appsKey = "dictation.stats.apps.v1";
    static constexpr double typingWordsPerMinute = 40;

    // `bus` receives "DictationStatsChanged" after each recorded dictation.
    DictationStats(UserDefaults &defaults, MessageBus *bus = nullptr);

    void record(int words, const std::optional<QString> &app, double seconds);

    qint64 words() const;
    double seconds() const;
    QStringList apps() const;
    int wordsPerMinute() const;
    double timeSavedSeconds() const;
    QString timeSavedText() const;
    QString timeSavedShortText() const;

    // The two texts for a number of seconds saved.
    static QString timeSavedText(double seconds, bool shortForm);

private:
    UserDefaults &m_defaults;
    MessageBus *m_bus;
};
