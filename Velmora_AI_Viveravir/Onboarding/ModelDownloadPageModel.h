#pragma once

#include "ModelCatalog/DownloadProgress.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class DelayScheduler;
class ScheduledCall;

// The model-download page: one row per model the catalog lists, with its
// status, progress and byte and speed text on a display clock that ticks
// once a second; Pause/Resume, Retry; and the advance sequence: when the
// gate opens (every model in the gated mode, the speech model otherwise)
// the page waits a second, fades for a quarter, and completes once.
class ModelDownloadPageModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DownloadProgress *progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(bool gatedDownload READ gatedDownload WRITE setGatedDownload NOTIFY gatedDownloadChanged)
    Q_PROPERTY(bool showsOptionalNote READ showsOptionalNote NOTIFY gatedDownloadChanged)
    Q_PROPERTY(bool showsTimeLeft READ showsTimeLeft WRITE setShowsTimeLeft NOTIFY optionsChanged)
    Q_PROPERTY(bool offersContinueWithoutSummaries READ offersContinueWithoutSummaries
                   WRITE setOffersContinueWithoutSummaries NOTIFY optionsChanged)
    Q_PROPERTY(bool hasFailure READ hasFailure NOTIFY stateChanged)
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY stateChanged)
    Q_PROPERTY(bool failureIsOffline READ failureIsOffline NOTIFY stateChanged)
    Q_PROPERTY(QString pauseTitle READ pauseTitle NOTIFY stateChanged)
    Q_PROPERTY(bool pauseEnabled READ pauseEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool canContinueWithoutSummaries READ canContinueWithoutSummaries NOTIFY stateChanged)
    Q_PROPERTY(bool fadingToNextScreen READ fadingToNextScreen NOTIFY fadingToNextScreenChanged)

public:
    using EngineStatus = DownloadProgress::EngineStatus;
    enum Role {
        EngineRole = Qt::UserRole + 1, NameRole, DescriptionRole, StatusRole, StatusTextRole, IconRole, PreparingRole,
        ShowsProgressRole, FractionRole, ByteTextRole
    };

    static constexpr std::chrono::milliseconds advanceWait{1000};
    static constexpr std::chrono::milliseconds fadeDuration{250};

    // What the page shows of a reported fraction and rate: a fraction in
    // 0...1 and a rate that fits the byte counters; anything not
    // a finite number counts as 0.
    static double shownFraction(double fraction);
    static double shownRate(double bytesPerSecond);

    static QString statusLabel(EngineStatus status, bool preparing, double fraction);
    static QString statusIcon(EngineStatus status);
    // Decimal megabytes and gigabytes, as a file size reads.
    static QString formatBytes(qint64 bytes);
    // What is left at the current speed, rounded up.
    static QString timeLeft(qint64 seconds);
    static QString byteText(qint64 bytes, qint64 total, EngineStatus status, double bytesPerSecond,
                            bool withTimeLeft = true);
    static QString engineTitle(ModelEngine engine);
    static QString engineDescription(ModelEngine engine);

    explicit ModelDownloadPageModel(QObject *parent = nullptr);
    ~ModelDownloadPageModel() override;

    DownloadProgress *progress() const { return m_progress; }
    void setProgress(DownloadProgress *progress);
    bool gatedDownload() const { return m_gated; }
    void setGatedDownload(bool gated);
    bool showsOptionalNote() const { return !m_gated; }
    bool showsTimeLeft() const { return m_showsTimeLeft; }
    void setShowsTimeLeft(bool shows);
    bool offersContinueWithoutSummaries() const { return m_offersContinue; }
    void setOffersContinueWithoutSummaries(bool offers);
    bool hasFailure() const { return m_progress && m_progress->failure().has_value(); }
    QString failureMessage() const;
    // The failure is the computer being offline: shown as news with Retry, not in red.
    bool failureIsOffline() const { return m_progress && m_progress->failure() && m_progress->failure()->offline(); }
    QString pauseTitle() const;
    bool pauseEnabled() const;
    bool canContinueWithoutSummaries() const;
    bool fadingToNextScreen() const { return m_fading; }
    bool gateOpen() const;
    QDateTime displayClock() const { return m_displayClock; }

    // Tests pin the clock and the waits.
    void setClock(std::function<QDateTime()> clock);
    void setScheduler(DelayScheduler *scheduler);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool preparing(ModelEngine engine) const;

    // Each time the page comes on screen: starts the downloads.
    Q_INVOKABLE void pageShown();
    Q_INVOKABLE void togglePause();
    Q_INVOKABLE void retry();
    // The display clock's tick.
    Q_INVOKABLE void tick();

signals:
    void progressChanged();
    void gatedDownloadChanged();
    void optionsChanged();
    void stateChanged();
    void fadingToNextScreenChanged();
    // The page has faded out after the gate opened.
    void completed();
    // The speech model is there and the summary model failed: the user goes
    // on without summaries (the note page offers the download later).
    void continueWithoutSummaries();

private:
    void progressMoved();
    void observeGate();
    void startAdvance();

    QPointer<DownloadProgress> m_progress;
    QList<ModelEngine> m_engines;
    bool m_gated = false;
    bool m_showsTimeLeft = true;
    bool m_offersContinue = true;
    bool m_lastGate = false;
    bool m_fading = false;
    bool m_advancing = false;
    std::function<QDateTime()> m_clock;
    QDateTime m_displayClock;
    DelayScheduler *m_scheduler = nullptr;
    std::unique_ptr<ScheduledCall> m_wait;
    std::unique_ptr<ScheduledCall> m_fade;
    QTimer m_timer;
};
