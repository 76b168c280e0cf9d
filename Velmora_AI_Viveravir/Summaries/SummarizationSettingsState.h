#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

class UserDefaults;

// Whether a summary is written automatically when a recording ends, or only
// when the user asks. One instance for the application; main thread only.
class SummarizationSettingsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application creates the one summary settings object.")
    Q_PROPERTY(bool autoSummarize READ autoSummarize WRITE setAutoSummarize NOTIFY autoSummarizeChanged)

public:
    static constexpr const char *autoSummarizeKey = "summarization.autoSummarize";

    explicit SummarizationSettingsState(UserDefaults &defaults, QObject *parent = nullptr);

    bool autoSummarize() const { return m_autoSummarize; }
    // Observers hear of the change before it is written.
    void setAutoSummarize(bool value);

    // The query the recording state asks when a transcript is finished:
    // the current value, and false once the settings object is gone.
    static std::function<bool()> autoSummarizeQuery(SummarizationSettingsState *settings);

signals:
    void autoSummarizeChanged();

private:
    UserDefaults &m_defaults;
    bool m_autoSummarize = false;
};
