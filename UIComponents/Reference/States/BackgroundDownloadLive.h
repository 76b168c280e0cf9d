#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>
#include <memory>

class DelayScheduler;
class ScheduledCall;

// The background-download treatments' shared texts, clamps and choice of
// content, for C++ and (as a singleton) for QML.
class BackgroundDownload : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum class Placement { topDocked, toolbar, sidebarBottom };
    Q_ENUM(Placement)
    // What a slot or the floating layer draws; the number is the style.
    enum class Content {
        nothing = 0,
        dockedBanner = 1,
        chipPill = 2,
        sidebarSyncRow = 3,
        toast = 4,
        ring = 5,
        downloadsPanel = 6,
        setupCard = 7,
        summariseWaiting = 8,
        errorRetry = 9,
        pauseResume = 10,
    };
    Q_ENUM(Content)

    static constexpr double reducedMotionFraction = 0.8;

    using QObject::QObject;

    // 0.06 rising to just under 0.98 over each 7 s of the clock, counted
    // from 2001-01-01 00:00:00 UTC.
    static double fractionAt(double secondsSince2001);
    static double fractionAt(const QDateTime &when);
    Q_INVOKABLE static QString percentLabel(double fraction);
    Q_INVOKABLE static QString etaLabel(double fraction);
    // "0.9 GB of 1.8 GB" of the 1.8 GB model.
    Q_INVOKABLE static QString sizeLabel(double fraction);
    // A bar's fill and a ring's arc: never under 2 %, never over the whole.
    Q_INVOKABLE static double shownFraction(double fraction);
    // The number inside a ring: the unclamped fraction as a whole percent.
    Q_INVOKABLE static QString ringNumber(double fraction);

    // The dashboard's banner over the real mock download of 3.7 GB: its
    // status line and its percentage note.
    Q_INVOKABLE static QString bannerStatus(double progress, bool paused);
    Q_INVOKABLE static QString bannerNote(double progress);

    Q_INVOKABLE static BackgroundDownload::Content slotContent(BackgroundDownload::Placement placement, int style);
    Q_INVOKABLE static BackgroundDownload::Content layerContent(int style);
};

// The simulated progress every background-download treatment shows, and
// the texts and clamps they share. There is no download behind it: the
// fraction follows the clock alone, so every treatment on screen shows the
// same value at the same moment. One clock ticks once a second while any
// treatment is shown (each tick redraws the window, which costs a software
// renderer several percent of a core); with reduced motion it never ticks
// and reads 0.8.
class BackgroundDownloadLive : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The mock environment makes it")
    Q_PROPERTY(double fraction READ fraction NOTIFY fractionChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)

public:
    using Clock = std::function<QDateTime()>;
    static constexpr std::chrono::milliseconds tickInterval{1000};

    BackgroundDownloadLive(Clock clock, DelayScheduler &scheduler, QObject *parent = nullptr);
    ~BackgroundDownloadLive() override;

    double fraction() const { return m_fraction; }
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduce);
    bool running() const { return m_next != nullptr; }

    // Each shown treatment holds the clock while it is on screen.
    Q_INVOKABLE void retain();
    Q_INVOKABLE void release();

signals:
    void fractionChanged();
    void reduceMotionChanged();
    void runningChanged();

private:
    void update();
    void tick();
    void setFraction(double fraction);

    Clock m_clock;
    DelayScheduler &m_scheduler;
    std::unique_ptr<ScheduledCall> m_next;
    int m_viewers = 0;
    bool m_reduceMotion = false;
    double m_fraction = BackgroundDownload::reducedMotionFraction;
};
