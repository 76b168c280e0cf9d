#pragma once

#include "ModelCatalog/ModelEngine.h"
#include "ModelCatalog/ThroughputTracker.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class ModelDownloadState;

// Measures on disk how far one engine's download has got, every half second
// while its run is active, and publishes bytes, rate and fraction into the
// download state. The count it publishes never goes down and never passes
// the catalog's size.
class DownloadProgressPoller : public QObject
{
    Q_OBJECT

public:
    struct Inputs
    {
        ModelEngine engine = ModelEngine::transcription;
        QString folder;       // the engine's repository folder
        qint64 expectedBytes = 0;
        qint64 baseline = 0;  // the engine's published bytes when the run started
    };

    DownloadProgressPoller(Inputs inputs, ModelDownloadState *state, std::function<QDateTime()> now, int intervalMs = 500);

    // Measures now and then every interval, until destroyed.
    void start();
    // One measurement and publication.
    void tick();

private:
    Inputs m_inputs;
    QPointer<ModelDownloadState> m_state;
    std::function<QDateTime()> m_now;
    ThroughputTracker m_tracker;
    QDateTime m_previousTickAt;
    qint64 m_previousMonotonic;
    int m_tickCount = 1;
    QTimer m_timer;
};
