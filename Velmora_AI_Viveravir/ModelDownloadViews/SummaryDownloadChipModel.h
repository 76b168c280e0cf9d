#pragma once

#include "ModelCatalog/DownloadProgress.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

// The summary model's download as the main window's chip shows it: the
// pill's texts, the detail card's texts, its hover and pin state, and the
// pause, resume and retry it asks of the download state; also the words of
// a note's summarize call to action. The estimate is taken at a display
// clock that moves once a second while bytes flow. The application owns
// one, and every view that shows the download binds to it.
class SummaryDownloadChipModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DownloadProgress *downloads READ downloads WRITE setDownloads NOTIFY downloadsChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(bool summaryReady READ summaryReady NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(bool missing READ missing NOTIFY changed)
    Q_PROPERTY(bool blocked READ blocked NOTIFY changed)
    Q_PROPERTY(bool paused READ paused NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString percentText READ percentText NOTIFY changed)
    Q_PROPERTY(QString pillText READ pillText NOTIFY changed)
    Q_PROPERTY(QString pillAccessibleName READ pillAccessibleName NOTIFY changed)
    Q_PROPERTY(QString cardTitle READ cardTitle NOTIFY changed)
    Q_PROPERTY(QString cardSubtitle READ cardSubtitle NOTIFY changed)
    Q_PROPERTY(QString pauseButtonLabel READ pauseButtonLabel NOTIFY changed)
    Q_PROPERTY(QString ctaTitle READ ctaTitle NOTIFY changed)
    Q_PROPERTY(QString ctaSubtitle READ ctaSubtitle NOTIFY changed)
    Q_PROPERTY(QString summarizeTooltip READ summarizeTooltip NOTIFY changed)
    Q_PROPERTY(bool cardShown READ cardShown NOTIFY cardShownChanged)
public:
    explicit SummaryDownloadChipModel(QObject *parent = nullptr);

    // Tests bring their own clock and catalogue size.
    void setClock(std::function<QDateTime()> now);
    void setApproxBytes(qint64 bytes);

    DownloadProgress *downloads() const { return m_downloads; }
    void setDownloads(DownloadProgress *downloads);

    bool shown() const;
    // Whether the summary model is on disk, so a note can be summarised.
    bool summaryReady() const { return m_downloads && m_downloads->summaryReady(); }
    bool failed() const;
    // Deleted by the user and not coming back by itself.
    bool missing() const;
    // No summary can be made until the user acts: failed or missing.
    bool blocked() const { return failed() || missing(); }
    bool paused() const;
    double progress() const;
    QString percentText() const { return percentText(progress()); }
    QString pillText() const;
    QString pillAccessibleName() const;
    QString cardTitle() const;
    QString cardSubtitle() const;
    QString pauseButtonLabel() const;
    // What a note's summary call to action says while the model is missing:
    // its download, or its failure with the reason.
    QString ctaTitle() const;
    QString ctaSubtitle() const;
    QString summarizeTooltip() const;
    bool cardShown() const { return m_pinned || m_pillHover || m_cardHover; }

    Q_INVOKABLE void pillClicked();
    Q_INVOKABLE void setPillHover(bool hovering);
    Q_INVOKABLE void setCardHover(bool hovering);
    Q_INVOKABLE void pauseOrResume();
    Q_INVOKABLE void retry();
    // Fetches a missing model.
    Q_INVOKABLE void download();
    // Moves the display clock to now (the chip's timer does so every second).
    Q_INVOKABLE void tick();
    // Whether the one-second display clock runs.
    bool displayClockRunning() const { return m_timer.isActive(); }

    // The texts, from their values.
    static QString percentText(double progress);
    static QString sizeText(qint64 bytes, qint64 approxBytes);
    static std::optional<QString> timeLeftText(double bytesPerSecond, qint64 bytes, qint64 approxBytes);
    static QString failureText(const std::optional<DownloadProgress::FailureReason> &failure);
    static QString subtitle(bool paused, double progress, qint64 bytes, qint64 approxBytes, double bytesPerSecond);

signals:
    void downloadsChanged();
    void changed();
    void cardShownChanged();

private:
    void setHoverState(bool pinned, bool pill, bool card);
    void updateDisplayClock();

    QPointer<DownloadProgress> m_downloads;
    QMetaObject::Connection m_connection;
    std::function<QDateTime()> m_now;
    QDateTime m_displayClock;
    QTimer m_timer;
    std::optional<qint64> m_approxBytes;
    bool m_pinned = false;
    bool m_pillHover = false;
    bool m_cardHover = false;
};
