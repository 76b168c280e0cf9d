/*
 * Shows a QML view in a frameless window that fades in and may glide in from the right. Presenting
 * first dismisses the earlier window, then builds the new one, places it, joins the corner stack
 * if there is one, shows it still transparent and starts the animations. The animations and the
 * corner callback hold plain pointers to the window, so they are dropped before it is closed or
 * deleted.
 */
#include "BannerPanel.h"

#include "Design/FloatingViewShape.h"
#include "Platform/Desktop/ScreenGeometry.h"

#include <QEasingCurve>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QVariantAnimation>

std::optional<QRectF> mainScreenVisibleFrame()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    // The usable area is converted against the whole screen's geometry, so heights count from the
    // bottom of the screen and not from the top of a desktop panel there.
    return ScreenGeometry::toBottomLeft(screen->availableGeometry(), screen->geometry());
}

QuickBannerPanel::QuickBannerPanel(QUrl source, QObject *model, std::function<bool()> reduceMotion,
                                   CornerStack *corner)
    : m_source(std::move(source)), m_model(model), m_reduceMotion(std::move(reduceMotion)), m_corner(corner)
{
}

QuickBannerPanel::~QuickBannerPanel()
{
    // Unlike orderOut, this leaves nothing to the event loop: the current view and those still
    // waiting in m_closing are deleted at once. A view already deleted reads as null there, and
    // deleting null does nothing.
    m_slide.reset();
    m_fade.reset();
    m_cornerPlace.reset();
    m_view.reset();
    // Their views bind to a model that may go with this panel's owner.
    for (const QPointer<QQuickView> &view : std::as_const(m_closing))
        delete view.data();
}

void QuickBannerPanel::present(const QString &identifier, const Presentation &p)
{
    // This also clears the identifier, so the new one has to be stored after it.
    orderOut();
    m_identifier = identifier;
    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect screenRect = screen ? screen->geometry() : QRect();
    const QRect target = ScreenGeometry::fromBottomLeft(p.frame, screenRect);

    // Each window keeps its own engine, so a closed one can go on its own.
    m_view = std::make_unique<QQuickView>();
    m_view->engine()->addImportPath(QStringLiteral("qrc:/"));
    m_view->setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
                     | Qt::NoDropShadowWindowHint);
    m_view->setColor(Qt::transparent);
    m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    // Set before the source is loaded, because a required property needs its value while the root
    // object is being created.
    m_view->setInitialProperties({{QStringLiteral("model"), QVariant::fromValue(m_model)}});
    QQmlEngine::setObjectOwnership(m_model, QQmlEngine::CppOwnership);
    m_view->setSource(m_source);
    m_view->setOpacity(0.0);
    // Goes with the view.
    new FloatingViewShape(*m_view, m_view->rootObject(), {}, m_view.get());

    const bool reduced = m_reduceMotion && m_reduceMotion();
    const bool slide = p.slideFromRight && !reduced;
    QQuickItem *content = p.slideContent && !reduced ? m_view->rootObject() : nullptr;
    // For a target at x 1000 that is 360 wide, a sliding window starts at 1000 + 360 + 24 = 1384.
    QRect start = target;
    if (slide)
        start.moveLeft(target.x() + target.width() + 24);
    m_view->setGeometry(start);
    // The view starts beyond the window's right edge, so wholly unseen.
    if (content)
        content->setX(target.width() + 24);
    QQuickView *shown = m_view.get();
    if (m_corner && shown->rootObject()) {
        // Below what is already in the corner (its card where it rests).
        const QRectF card = shown->rootObject()->property("shownArea").toRectF();
        if (!card.isEmpty())
            m_cornerPlace = m_corner->join(card.translated(target.topLeft()), [shown, target](qreal down) {
                // The offset counts from the target, not from the last position: 80 and then 0
                // brings the window back to its target. Only y is written here and only x by the
                // window's glide, so the two can run together.
                shown->setY(target.y() + qRound(down));
            });
    }
    m_view->show();

    m_fade = std::make_unique<QVariantAnimation>();
    m_fade->setDuration(180);
    // Linear is left for a panel that was given a reduce-motion check and does not glide this
    // time.
    m_fade->setEasingCurve(slide || content || !m_reduceMotion ? QEasingCurve::OutCubic : QEasingCurve::Linear);
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    QQuickView *view = m_view.get();
    QObject::connect(m_fade.get(), &QVariantAnimation::valueChanged, view,
                     [view](const QVariant &v) { view->setOpacity(v.toReal()); });
    m_fade->start();
    if (slide || content) {
        // A slight overshoot, as the card settles in place.
        QEasingCurve curve(QEasingCurve::BezierSpline);
        // The curve passes its end value by about one hundredth, so a glide of 384 pixels runs
        // nearly 4 pixels too far before it returns.
        curve.addCubicBezierSegment(QPointF(0.2, 1.18), QPointF(0.32, 1.0), QPointF(1.0, 1.0));
        m_slide = std::make_unique<QVariantAnimation>();
        m_slide->setDuration(460);
        m_slide->setEasingCurve(curve);
        if (content) {
            m_slide->setStartValue(content->x());
            m_slide->setEndValue(0.0);
            QObject::connect(m_slide.get(), &QVariantAnimation::valueChanged, content,
                             [content](const QVariant &v) { content->setX(v.toReal()); });
        } else {
            m_slide->setStartValue(start.x());
            m_slide->setEndValue(target.x());
            QObject::connect(m_slide.get(), &QVariantAnimation::valueChanged, view,
                             [view](const QVariant &v) { view->setX(v.toInt()); });
        }
        m_slide->start();
    }
}

void QuickBannerPanel::orderOut()
{
    m_slide.reset();
    m_fade.reset();
    m_cornerPlace.reset();
    if (m_view) {
        // The view may be delivering the click that closes it.
        QQuickView *view = m_view.release();
        view->hide();
        view->deleteLater();
        // Drops the entries whose views the event loop has deleted since, so the list does not
        // grow with each presentation.
        m_closing.removeAll(nullptr);
        m_closing << view;
    }
    m_identifier.clear();
}

bool QuickBannerPanel::isShowing() const
{
    return m_view && m_view->isVisible();
}
