/*
 * Builds, places, masks and destroys the pill's window as the controller's phase and the stored
 * settings change. Signals from the controller lead to refreshVisibility(), which asks
 * wantsShown() and then creates, updates or removes the panel. The window existing and being
 * visible are separate: applyPillMask() hides a live window while it draws nothing. Geometry is
 * worked out in bottom-left form and flipped only when it reaches the window, and m_applied
 * remembers the last presentation so that repeated refreshes cost little.
 */
#include "Dictation/DictationOverlayController.h"

#include "Dictation/DictationController.h"
#include "Dictation/DictationPillModel.h"
#include "Dictation/NotchBarItem.h"
#include "Foundation/AppLog.h"
#include "Foundation/UserDefaults.h"
#include "Platform/Desktop/WindowShape.h"

#include <QCursor>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QRegion>
#include <QScreen>

DictationOverlayController::DictationOverlayController(UserDefaults &defaults, QObject *parent)
    : DictationOverlayController(defaults, Desktop{}, parent)
{
}

DictationOverlayController::DictationOverlayController(UserDefaults &defaults, Desktop desktop, QObject *parent)
    : QObject(parent), m_defaults(defaults), m_desktop(std::move(desktop))
{
}

DictationOverlayController::~DictationOverlayController()
{
    // The window has no owner but this object, so it has to be deleted here, while the model it
    // was given still exists.
    hidePanel();
}

void DictationOverlayController::attach(DictationController *controller)
{
    disconnect(m_phaseConnection);
    disconnect(m_enabledConnection);
    m_controller = controller;
    if (!controller)
        return;
    // Queued: the rule reads the phase after the assignment has finished.
    m_phaseConnection = connect(controller, &DictationController::phaseChanged, this,
                                &DictationOverlayController::refreshVisibility, Qt::QueuedConnection);
    m_enabledConnection = connect(controller, &DictationController::enabledChanged, this,
                                  &DictationOverlayController::refreshVisibility, Qt::QueuedConnection);
    // Catches up with a controller that is already past idle, since no signal will announce that.
    refreshVisibility();
}

QList<ScreenGeometry> DictationOverlayController::screens() const
{
    if (m_desktop.screens)
        return m_desktop.screens();
    QList<ScreenGeometry> list;
    // The primary screen first: it is the one used when the mouse is on none.
    if (QScreen *primary = QGuiApplication::primaryScreen())
        list.append(ScreenGeometry::of(*primary));
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            list.append(ScreenGeometry::of(*screen));
    }
    return list;
}

PillPresentation DictationOverlayController::currentPresentation() const
{
    // A preference that was never stored counts as off, so the pill floats.
    const bool attach = m_defaults.boolValue(QLatin1String(PillPresentation::attachToNotchKey)).valueOr(false);
    if (!attach)
        return {PillPresentation::Kind::floating, {}};
    QPointF mouse;
    if (m_desktop.mouse) {
        mouse = m_desktop.mouse();
    } else {
        const QScreen *primary = QGuiApplication::primaryScreen();
        // The cursor comes with y growing downwards from the top, while the screen geometries are
        // matched in bottom-left form, hence the flip by the primary screen's height.
        mouse = ScreenCoordinates::flipped(QPointF(QCursor::pos()), primary ? primary->geometry().height() : 0);
    }
    return PillPresentation::current(true, mouse, screens());
}

QRectF DictationOverlayController::panelFrame(const PillPresentation &presentation) const
{
    QPointF mouse;
    if (m_desktop.mouse) {
        mouse = m_desktop.mouse();
    } else {
        const QScreen *primary = QGuiApplication::primaryScreen();
        mouse = ScreenCoordinates::flipped(QPointF(QCursor::pos()), primary ? primary->geometry().height() : 0);
    }
    const QList<ScreenGeometry> all = screens();
    const auto index = PillPresentation::screenUnderMouse(mouse, all);
    // With the mouse on no screen the index is empty, and the frame is asked for without a screen
    // rather than indexing the list.
    return PillPanel::frame(presentation, index ? std::optional<ScreenGeometry>(all[*index]) : std::nullopt);
}

bool DictationOverlayController::wantsShown() const
{
    if (!m_controller)
        return false;
    // A session under way is shown whatever the settings say; they are consulted only when idle.
    if (m_controller->phase() != DictationController::Phase::idle)
        return true;
    if (!m_defaults.boolValue(QLatin1String(enabledKey)).valueOr(false))
        return false;
    if (m_defaults.boolValue(QLatin1String(alwaysShowPillKey)).valueOr(false))
        return true;
    // When idle and enabled without the always-show setting, only the notch bar stays up; a
    // floating pill goes away.
    return currentPresentation().kind == PillPresentation::Kind::notchBar;
}

void DictationOverlayController::refreshVisibility()
{
    if (!m_controller)
        return;
    if (m_model)
        m_model->refresh();
    if (wantsShown()) {
        if (m_window)
            updatePanel();
        else
            showPanel();
    } else if (m_window) {
        hidePanel();
    }
}

void DictationOverlayController::place(const PillPresentation &presentation)
{
    const QRectF frame = panelFrame(presentation);
    double primaryHeight = m_desktop.primaryHeight;
    // Only a negative height means unset; zero is taken as given.
    if (primaryHeight < 0) {
        const QScreen *primary = QGuiApplication::primaryScreen();
        primaryHeight = primary ? primary->geometry().height() : 0;
    }
    m_window->setGeometry(ScreenCoordinates::flipped(frame, primaryHeight).toRect());
}

void DictationOverlayController::showPanel()
{
    if (m_window) {
        applyPillMask(); // puts it back on the screen if it draws anything
        return;
    }
    if (!m_controller)
        return;
    const PillPresentation presentation = currentPresentation();
    m_applied = presentation;
    // The engine is made on first use and outlives hidePanel(), so later panels reuse it.
    if (!m_engine) {
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
    }
    UserDefaults *defaults = &m_defaults;
    // The setting is read on each call rather than captured as a value, so a change is seen
    // without rebuilding the model.
    m_model = std::make_unique<DictationPillModel>(*m_controller, [defaults] {
        return defaults->boolValue(QLatin1String(alwaysShowPillKey)).valueOr(false);
    });
    m_model->setPresentation(presentation);
    QQmlComponent component(m_engine.get(), QUrl(QStringLiteral("qrc:/Velmora/Dictation/DictationPillWindow.qml")));
    // A component that did not load has no properties to set: creating it would crash.
    QObject *object = component.isReady()
                          ? component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(m_model.get())}})
                          : nullptr;
    // A failed load and a root object that is not a window both end up null here. The cleanup
    // below leaves no model or applied presentation behind, so a later refresh can try again.
    m_window = qobject_cast<QQuickWindow *>(object);
    if (!m_window) {
        AppLog::log(AppLog::Category::dictation, QStringLiteral("the dictation pill could not be made: ") + component.errorString(),
                    AppLog::Level::Error);
        delete object;
        m_model.reset();
        m_applied.reset();
        return;
    }
    place(presentation);
    // Without a compositor the clear part of the window shows black: the
    // window is cut to what the pill draws (the notch bar to its outline).
    QQuickWindow *window = m_window;
    // The callback holds a bare window pointer, so the shape must be destroyed before the window,
    // as hidePanel() does.
    m_shape = std::make_unique<WindowShape>(*window, [window] {
        QRegion region;
        const QRectF area = window->property("shownArea").toRectF();
        // Rounds outwards so that no partly covered pixel is cut: an area from x 10.4 to 20.6
        // becomes 10 to 21.
        if (!area.isEmpty())
            region = QRegion(area.toAlignedRect());
        auto *bar = qobject_cast<NotchBarItem *>(window->property("notchBar").value<QObject *>());
        if (bar && window->property("barShown").toBool()) {
            // The bar's path is in the item's own coordinates, so it is moved by the item's origin
            // in the scene to line up with the window's region.
            const QPainterPath outline = bar->path().translated(bar->mapToScene(QPointF(0, 0)));
            region += QRegion(outline.toFillPolygon().toPolygon());
        }
        return region;
    }, m_desktop.compositor ? m_desktop.compositor() : nullptr);
    // Connected by name because these signals belong to the QML root and have no C++ member to
    // point at; applyPillMask() must therefore remain a slot.
    connect(m_window, SIGNAL(shownAreaChanged()), this, SLOT(applyPillMask()));
    connect(m_window, SIGNAL(barShownChanged()), this, SLOT(applyPillMask()));
    if (auto *bar = qobject_cast<NotchBarItem *>(m_window->property("notchBar").value<QObject *>()))
        connect(bar, &NotchBarItem::shapeChanged, this, &DictationOverlayController::applyPillMask);
    // This first pass also puts the window on screen, if it already draws something.
    applyPillMask();
    emit shownChanged();
}

void DictationOverlayController::updatePanel()
{
    const PillPresentation presentation = currentPresentation();
    if (m_applied && *m_applied == presentation)
        return; // nothing changed: cheap, since every refresh lands here
    m_applied = presentation;
    m_model->setPresentation(presentation);
    place(presentation);
    if (presentation.kind == PillPresentation::Kind::notchBar)
        m_window->raise();
}

// Recomputes the mask, then matches visibility to it. Raising happens only on the change from
// hidden to visible, so an animating outline does not restack the window at each step.
void DictationOverlayController::applyPillMask()
{
    if (!m_window || !m_shape)
        return;
    m_shape->refresh();
    // Off the screen while nothing is drawn.
    if (m_shape->drawn().isEmpty()) {
        m_window->hide();
    } else if (!m_window->isVisible()) {
        m_window->show();
        m_window->raise();
    }
}

// Order matters: the shape goes first because its callback reads the window, then the window
// because its QML uses the model, and the model last.
void DictationOverlayController::hidePanel()
{
    if (!m_window)
        return;
    m_window->hide();
    m_shape.reset();
    delete m_window;
    m_window = nullptr;
    m_model.reset();
    m_applied.reset();
    emit shownChanged();
}
