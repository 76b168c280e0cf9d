#pragma once

#include "NoteData/NoteSummary.h"
#include "NoteData/Transcript.h"
#include "Recording/State/RecordingPhases.h"
#include "Recording/State/RecordingServices.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>
#include <memory>
#include <optional>

class MainThreadGate;

// What one summary run works from.
struct SummaryRequest
{
    QString trigger; // the usage events' "trigger" value
    std::optional<QUuid> noteId;
    QString transcript;
    QString userNotes;
    QList<Segment> segments;
    // The meeting's length; none: where its last line ends.
    std::optional<double> durationSeconds;
    QString title;
    QString participantsBlock;
    QDateTime date; // the meeting's date for the summary's header
};

// Runs summaries on the summary engine, one result at a time: a newer run
// (or a dismiss) makes an older run's reply count for nothing.
class SummaryRunner : public QObject
{
    Q_OBJECT

public:
    struct Hooks
    {
        std::function<void(const RecordingSummarizationPhase &)> setPhase;
        // Whether the run's note is still the one on screen.
        std::function<bool(const std::optional<QUuid> &)> isCurrent;
        // A summary for the run's note (to the host), and for the screen when current.
        std::function<void(const std::optional<QUuid> &, const NoteSummary &, const QString &title)> deliver;
        std::function<void(const NoteSummary &)> show;
        // The run has its outcome: its note is no longer being summarised.
        std::function<void(const std::optional<QUuid> &)> settled;
        // Every run's last word, once the engine is released where asked.
        std::function<void()> finished;
    };

    SummaryRunner(Hooks hooks, RecordingClock &clock, RecordingTelemetry &telemetry, bool releaseModel, QObject *parent = nullptr);
    ~SummaryRunner() override;

    void setEngine(std::shared_ptr<SummaryGenerator> engine) { m_engine = std::move(engine); }
    const std::shared_ptr<SummaryGenerator> &engine() const { return m_engine; }

    void run(SummaryRequest request);
    // Why the summary after a stop is not run, asking in this order and no
    // further than needed; empty when it runs.
    static QString automaticSkipReason(bool hasLines, const std::function<bool()> &autoSummarizeEnabled,
                                       const std::function<bool()> &modelReady);
    // Replies of runs started before now are dropped.
    void cancel() { ++m_generation; }

private:
    Hooks m_hooks;
    RecordingClock &m_clock;
    RecordingTelemetry &m_telemetry;
    bool m_releaseModel;
    std::shared_ptr<SummaryGenerator> m_engine;
    int m_generation = 0;
    std::shared_ptr<MainThreadGate> m_gate;
};
