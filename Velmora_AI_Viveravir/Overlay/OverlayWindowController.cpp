#include "Overlay/OverlayWindowController.h"

#include "Foundation/DelayScheduler.h"
#include "QuickAccess/FloatingFrames.h"

#include "Design/FloatingViewShape.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <cmath>

// ---- The pill's model ----

RecordingOverlayModel::RecordingOverlayModel(RecordingSurface *recording, std::function<void()> showMainWindow,
                                             QObject *parent)
    : QObject(parent), m_recording(recording), m_showMainWindow(std::move(showMainWindow))
{
    // While recording, each tick draws the newest levels (they arrive every
    // 20 ms from each side, out of step with the ticks); a change outside a
    // recording, the silence of a pause, is drawn at once.
    if (recording) {
        connect(recording, &RecordingSurface::levelsChanged, this, [this] {
            if (!ticking())
                showHeights();
        });
        connect(recording, &RecordingSurface::statusChanged, this, &RecordingOverlayModel::tickingChanged);
    }
    m_shown = heightsNow();
    m_timer.setInterval(50);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &RecordingOverlayModel::tick);
    m_timer.start();
}

double RecordingOverlayModel::barHeight(int index, const QList<float> &levels, double phase)
{
    if (index < 0 || index > 2)
        return minBarHeight;
    // An empty level list is silence (there is no band to pick).
    const double level = levels.isEmpty() ? 0.0 : double(levels[(5 * index + 2) % levels.size()]);
    const double loudness = std::min(std::sqrt(std::max(0.0, std::isfinite(level) ? level : 0.0)) * 1.6, 1.0);
    const double wobble = 1 + 0.15 * std::sin(1.7 * index + 2.4 * phase);
    const double fraction = std::min(loudness * wobble, 1.0);
    return minBarHeight + fraction * (maxBarHeights[index] - minBarHeight);
}

QList<qreal> RecordingOverlayModel::heightsNow() const
{
    const QList<float> levels = m_recording ? m_recording->levels() : QList<float>{};
    return {barHeight(0, levels, m_phase), barHeight(1, levels, m_phase), barHeight(2, levels, m_phase)};
}

void RecordingOverlayModel::showHeights()
{
    const QList<qreal> next = heightsNow();
    bool visible = false;
    for (qsizetype i = 0; i < next.size() && !visible; ++i)
        visible = std::abs(next[i] - m_shown.value(i)) >= visibleChange;
    if (!visible)
        return;
    m_shown = next;
    emit barHeightsChanged();
}

bool RecordingOverlayModel::ticking() const
{
    return m_recording && m_recording->status() == RecordingState::Status::recording;
}

void RecordingOverlayModel::tick()
{
    if (!ticking())
        return;
    m_phase += 0.05;
    showHeights();
}

void RecordingOverlayModel::stop()
{
    // Called from the pill's own tap handler: the stop ends the capture,
    // which removes the pill, so it runs on the next turn, once the handler
    // has returned.
    QPointer<RecordingSurface> recording = m_recording;
    QMetaObject::invokeMethod(recording.data(), [recording] {
        if (recording)
            recording->stop(RecordingSurface::EntryPoint::floatingPanel);
    }, Qt::QueuedConnection);
    if (m_showMainWindow)
        m_showMainWindow();
}

void RecordingOverlayModel::focusLiveNote()
{
    if (m_recording)
        m_recording->focusLiveNote();
    if (m_showMainWindow)
        m_showMainWindow();
}

// ---- The controller ----

OverlayWindowController::OverlayWindowController(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_d(std::move(dependencies))
{
    if (!m_d.timers)
        m_d.timers = &DelayScheduler::qtTimers();
    if (!m_d.primaryScreen)
        m_d.primaryScreen = [] {
            QScreen *s = QGuiApplication::primaryScreen();
            return s ? std::pair{s->geometry(), s->availableGeometry()} : std::pair{QRect(), QRect()};
        };
    if (!m_d.makeWindow)
        m_d.makeWindow = makeOverlayQuickWindow;
}

OverlayWindowController::~OverlayWindowController()
{
    if (m_dragSettle)
        m_dragSettle->cancel();
    m_cornerPlace.reset();
    m_window.reset();
    m_model.reset();
}

void OverlayWindowController::attach(RecordingState *recording)
{
    if (recording != m_state || !m_stateSurface) {
        attach(static_cast<RecordingSurface *>(nullptr));
        m_stateSurface = recording ? std::make_unique<RecordingStateSurface>(*recording) : nullptr;
    }
    m_state = recording;
    attach(m_stateSurface.get());
}

void OverlayWindowController::attach(RecordingSurface *recording)
{
    QObject::disconnect(m_status);
    if (recording != m_recording) {
        // The pill of another recording goes with it.
        m_cornerPlace.reset();
        m_window.reset();
        m_model.reset();
    }
    m_recording = recording;
    if (!recording)
        return;
    m_status = connect(recording, &RecordingSurface::statusChanged, this, [this] {
        if (m_recording)
            handleStatus(m_recording->status());
    });
    // The current status, on the next turn.
    QPointer<OverlayWindowController> self(this);
    QMetaObject::invokeMethod(this, [self] {
        if (self && self->m_recording)
            self->handleStatus(self->m_recording->status());
    }, Qt::QueuedConnection);
}

void OverlayWindowController::handleStatus(RecordingState::Status status)
{
    using Status = RecordingState::Status;
    if (status == Status::recording || status == Status::paused) {
        showOverlay();
        return;
    }
    if (m_dragSettle)
        m_dragSettle->cancel();
    m_dragSettle.reset();
    closeOverlay();
}

void OverlayWindowController::closeOverlay()
{
    if (!m_window)
        return;
    // Destroyed, not only hidden, so the next session starts in the corner;
    // but on the next turn: a status change can arrive while one of the
    // pill's own handlers is still running.
    m_window->dismiss();
    m_cornerPlace.reset();
    struct Closing
    {
        std::unique_ptr<RecordingOverlayModel> model;
        std::unique_ptr<OverlayWindow> window; // goes first: it shows the model
    };
    auto closing = std::make_shared<Closing>(Closing{std::move(m_model), std::move(m_window)});
    QMetaObject::invokeMethod(this, [closing]() mutable { closing.reset(); }, Qt::QueuedConnection);
}

QRect OverlayWindowController::overlayFrame(const QRect &available)
{
    return {available.x() + available.width() - overlayWidth, available.y(), overlayWidth, overlayHeight};
}

void OverlayWindowController::showOverlay()
{
    if (m_window) {
        m_window->present();
        return;
    }
    if (!m_recording)
        return;
    const QRect frame = overlayFrame(m_d.primaryScreen().second);
    m_model = std::make_unique<RecordingOverlayModel>(m_recording.data(), m_d.showMainWindow);
    QPointer<OverlayWindowController> self(this);
    m_window = m_d.makeWindow(frame, *m_model, [self] {
        if (self)
            self->reportDrag();
    });
    if (!m_window)
        return;
    if (m_d.corner) {
        // Below a banner already in the corner, back up once it has gone.
        OverlayWindow *window = m_window.get();
        m_cornerPlace = m_d.corner->join(window->shownArea().translated(frame.topLeft()), [window, frame](qreal down) {
            window->moveTo(frame.topLeft() + QPoint(0, qRound(down)));
        });
    }
    m_window->present();
}

void OverlayWindowController::reportDrag()
{
    if (!m_window)
        return;
    // Dragged away, it no longer takes part in the corner.
    m_cornerPlace.reset();
    if (m_dragSettle)
        m_dragSettle->cancel();
    // Reported with the origin at the primary screen's bottom left, the
    // pill's lower-left corner.
    const auto screen = m_d.primaryScreen();
    const QRectF bl = FloatingFrames::fromQt(QRectF(m_window->frame()), screen.first.y() + screen.first.height());
    const QVariantMap properties{{QStringLiteral("position_x"), qRound(bl.x())},
                                 {QStringLiteral("position_y"), qRound(bl.y())}};
    auto track = m_d.track;
    m_dragSettle = m_d.timers->schedule(std::chrono::milliseconds(dragSettleMs), [track, properties] {
        if (track)
            track(QStringLiteral("Dranivo Floating Panel Dragged"), properties);
    });
}

// ---- The real window ----

namespace {

class QuickOverlay final : public OverlayWindow
{
public:
    QuickOverlay(const QRect &frame, RecordingOverlayModel &model, std::function<void()> moved)
    {
        // A tool window that takes no focus: clicking it leaves the frontmost
        // application in front.
        m_view.setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
        m_view.setColor(Qt::transparent);
        m_view.setResizeMode(QQuickView::SizeRootObjectToView);
        m_view.engine()->addImportPath(QStringLiteral("qrc:/"));
        m_view.setInitialProperties({{QStringLiteral("model"), QVariant::fromValue(&model)}});
        m_view.setSource(QUrl(QStringLiteral("qrc:/Velmora/Overlay/RecordingOverlayView.qml")));
        m_view.setTitle(QStringLiteral("Recording"));
        m_view.setGeometry(frame);
        m_placed = frame.topLeft();
        // Only the user's moves: the window also arrives where the program
        // put it.
        auto userMoved = [this, moved] {
            if (m_view.position() != m_placed)
                moved();
        };
        QObject::connect(&m_view, &QWindow::xChanged, &m_view, userMoved);
        QObject::connect(&m_view, &QWindow::yChanged, &m_view, userMoved);
        m_shape = std::make_unique<FloatingViewShape>(m_view, m_view.rootObject());
    }
    ~QuickOverlay() override { m_shape.reset(); }
    QRect frame() const override { return m_view.geometry(); }
    QRectF shownArea() const override
    {
        const QRectF area = FloatingViewShape::shownArea(m_view.rootObject());
        return area.isEmpty() ? OverlayWindow::shownArea() : area;
    }
    void moveTo(const QPoint &topLeft) override
    {
        m_placed = topLeft;
        m_view.setPosition(topLeft);
    }
    void present() override
    {
        m_view.show();
        m_view.raise();
    }
    void dismiss() override { m_view.hide(); }

private:
    QQuickView m_view;
    QPoint m_placed;
    std::unique_ptr<FloatingViewShape> m_shape;
};

} // namespace

std::unique_ptr<OverlayWindow> makeOverlayQuickWindow(const QRect &frame, RecordingOverlayModel &model,
                                                      std::function<void()> moved)
{
    return std::make_unique<QuickOverlay>(frame, model, std::move(moved));
}
