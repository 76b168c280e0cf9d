#pragma once

#include "Recording/RecordingState.h"
#include "Recording/RecordingSurface.h"
#include "Platform/Desktop/CornerStack.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class DelayScheduler;
class ScheduledCall;

// What the recording pill shows and does: three level bars that wobble while
// recording, a stop button and a tap that brings the live note forward.
class RecordingOverlayModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the overlay controller")
    Q_PROPERTY(QList<qreal> barHeights READ barHeights NOTIFY barHeightsChanged)
    // While recording the bars step with each tick, which is as often as
    // they change; otherwise a change (the silence of a pause) eases in.
    Q_PROPERTY(bool ticking READ ticking NOTIFY tickingChanged)

public:
    static constexpr double minBarHeight = 3.675;
    static constexpr double maxBarHeights[3] = {8.4, 13.65, 8.4};

    RecordingOverlayModel(RecordingSurface *recording, std::function<void()> showMainWindow, QObject *parent = nullptr);

    // Height of bar 0, 1 or 2 for the levels and wobble phase; no levels is silence.
    static double barHeight(int index, const QList<float> &levels, double phase);

    // The heights the pill shows. They move on only by a change it can
    // show, half a point on some bar: each change redraws its window, and
    // the levels and the wobble move them by less most of the time.
    QList<qreal> barHeights() const { return m_shown; }
    static constexpr double visibleChange = 0.5;
    bool ticking() const;
    double phase() const { return m_phase; }

    // The 0.05-second tick: the wobble turns only while recording.
    void tick();

    Q_INVOKABLE void stop();
    Q_INVOKABLE void focusLiveNote();

signals:
    void barHeightsChanged();
    void tickingChanged();

private:
    QList<qreal> heightsNow() const;
    // Shows the heights of now when they differ visibly from those shown.
    void showHeights();

    QPointer<RecordingSurface> m_recording;
    std::function<void()> m_showMainWindow;
    double m_phase = 0;
    QList<qreal> m_shown;
    QTimer m_timer;
};

// The window the pill lives in.
class OverlayWindow
{
public:
    virtual ~OverlayWindow() = default;
    virtual QRect frame() const = 0;
    // What the pill draws, in the window's coordinates.
    virtual QRectF shownArea() const { return QRectF(QPointF(), frame().size()); }
    // A move of the program's own (not the user's drag: `moved` stays quiet).
    virtual void moveTo(const QPoint &topLeft) { Q_UNUSED(topLeft) }
    virtual void present() = 0;
    // Off the screen; the window itself goes a turn later.
    virtual void dismiss() {}
};

// Shows the recording pill in the top-right corner of the primary screen
// while a recording captures (recording or paused) and removes it otherwise;
// reports where the user dragged it once the drag has settled.
class OverlayWindowController : public QObject
{
    Q_OBJECT

public:
    static constexpr int overlayWidth = 100;
    static constexpr int overlayHeight = 160;
    static constexpr int dragSettleMs = 400;

    struct Dependencies
    {
        std::function<void(const QString &, const QVariantMap &)> track;
        std::function<void()> showMainWindow;
        // The primary screen's frame and its area without panels.
        std::function<std::pair<QRect, QRect>()> primaryScreen;
        // Made at the given frame; it calls back `moved` after each move.
        std::function<std::unique_ptr<OverlayWindow>(const QRect &, RecordingOverlayModel &, std::function<void()> moved)>
            makeWindow;
        DelayScheduler *timers = nullptr;
        // The corner it shares with other floating windows; none: alone there.
        QPointer<CornerStack> corner;
    };

    explicit OverlayWindowController(Dependencies dependencies, QObject *parent = nullptr);
    ~OverlayWindowController() override;

    // Where usage events go and how the main window comes forward.
    void setHooks(std::function<void(const QString &, const QVariantMap &)> track, std::function<void()> showMainWindow)
    {
        m_d.track = std::move(track);
        m_d.showMainWindow = std::move(showMainWindow);
    }
    // The corner the pill shares with other floating windows; none: it is
    // alone there. Held weakly; for pills made after.
    void setCorner(CornerStack *corner) { m_d.corner = corner; }
    void attach(RecordingState *recording);
    // A recording of another host (the reference build's), held weakly.
    void attach(RecordingSurface *recording);
    void handleStatus(RecordingState::Status status);
    void showOverlay();
    void reportDrag();
    // Hides the pill now and destroys it on the next turn.
    void closeOverlay();

    // The pill's place: its top-right corner at the visible area's.
    static QRect overlayFrame(const QRect &available);

    bool isShown() const { return m_window != nullptr; }
    OverlayWindow *window() const { return m_window.get(); }
    RecordingOverlayModel *model() const { return m_model.get(); }

private:
    Dependencies m_d;
    QPointer<RecordingState> m_state;
    std::unique_ptr<RecordingStateSurface> m_stateSurface;
    QPointer<RecordingSurface> m_recording;
    QMetaObject::Connection m_status;
    std::unique_ptr<RecordingOverlayModel> m_model;
    std::unique_ptr<OverlayWindow> m_window;
    // Its place in the corner until the user drags it away; goes before the window.
    std::unique_ptr<CornerStack::Place> m_cornerPlace;
    std::unique_ptr<ScheduledCall> m_dragSettle;
};

std::unique_ptr<OverlayWindow> makeOverlayQuickWindow(const QRect &frame, RecordingOverlayModel &model,
                                                      std::function<void()> moved);
