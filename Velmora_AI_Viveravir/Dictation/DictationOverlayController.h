#pragma once

#include "Dictation/PillPresentation.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class CompositorWatch;
class DictationController;
class WindowShape;
class DictationPillModel;
class QQmlEngine;
class QQuickWindow;
class UserDefaults;

// Decides when the dictation pill is on screen and where, and owns the
// frameless, non-activating, always-on-top window that hosts it, in step
// with the controller's phase and the user's settings. Main thread only.
class DictationOverlayController : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *enabledKey = "dictation.enabled.v1";
    static constexpr const char *alwaysShowPillKey = "dictation.alwaysShowPill.v1";

    struct Desktop
    {
        std::function<QList<ScreenGeometry>()> screens; // none: the application's screens
        std::function<QPointF()> mouse;                 // bottom-left form; none: the cursor
        double primaryHeight = -1;                      // for the window's placement; <0: the primary screen's
        std::function<std::unique_ptr<CompositorWatch>()> compositor; // none: the desktop's
    };

    explicit DictationOverlayController(UserDefaults &defaults, QObject *parent = nullptr);
    DictationOverlayController(UserDefaults &defaults, Desktop desktop, QObject *parent = nullptr);
    ~DictationOverlayController() override;

    void attach(DictationController *controller);
    // Applies the visibility rule; also the way to follow a changed setting.
    Q_INVOKABLE void refreshVisibility();

    bool isShown() const { return m_window != nullptr; }
    std::optional<PillPresentation> appliedPresentation() const { return m_applied; }
    // The panel's frame, bottom-left form.
    QRectF panelFrame(const PillPresentation &presentation) const;
    QQuickWindow *window() const { return m_window; }
    DictationPillModel *model() const { return m_model.get(); }

signals:
    void shownChanged();

private slots:
    void applyPillMask();

private:
    bool wantsShown() const;
    PillPresentation currentPresentation() const;
    QList<ScreenGeometry> screens() const;
    void showPanel();
    void updatePanel();
    void hidePanel();
    void place(const PillPresentation &presentation);

    UserDefaults &m_defaults;
    Desktop m_desktop;
    QPointer<DictationController> m_controller;
    QMetaObject::Connection m_phaseConnection;
    QMetaObject::Connection m_enabledConnection;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<DictationPillModel> m_model;
    QQuickWindow *m_window = nullptr;
    std::optional<PillPresentation> m_applied;
    std::unique_ptr<WindowShape> m_shape;
};
