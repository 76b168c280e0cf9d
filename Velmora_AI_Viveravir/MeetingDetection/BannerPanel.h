#pragma once

#include "Platform/Desktop/CornerStack.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QQmlEngine;
class QQuickView;
class QVariantAnimation;

// The floating window a banner lives in: frameless, transparent, always on
// top, never taking the keyboard focus. Frames are given with the origin at
// the bottom left of the main screen.
class BannerPanel
{
public:
    struct Presentation
    {
        QRectF frame;             // the panel's final frame
        bool slideFromRight = false; // start the panel's width and 24 more to the right and glide in
        // The same glide by the view inside a window that stays where it is
        // (a moving window is not smooth on every X server).
        bool slideContent = false;
    };

    virtual ~BannerPanel() = default;
    virtual void present(const QString &identifier, const Presentation &presentation) = 0;
    // At once, without animation.
    virtual void orderOut() = 0;
    virtual bool isShowing() const = 0;
    virtual QString identifier() const = 0;
};

// The main screen's visible frame (bottom-left origin), none without a screen.
std::optional<QRectF> mainScreenVisibleFrame();

// A QML view in a Qt Quick window; the view gets `model` as its required
// property. A new window is made for each presentation, in the shape of the
// card the view declares as its `shownArea` while no compositor runs. Given
// a corner, the window takes its place there among the others.
class QuickBannerPanel final : public BannerPanel
{
public:
    QuickBannerPanel(QUrl source, QObject *model, std::function<bool()> reduceMotion = {},
                     CornerStack *corner = nullptr);
    ~QuickBannerPanel() override;

    void present(const QString &identifier, const Presentation &presentation) override;
    void orderOut() override;
    bool isShowing() const override;
    QString identifier() const override { return m_identifier; }

    QQuickView *window() const { return m_view.get(); }

private:
    QUrl m_source;
    QObject *m_model;
    std::function<bool()> m_reduceMotion;
    QPointer<CornerStack> m_corner;
    std::unique_ptr<QQuickView> m_view;
    // Its place in the corner while it shows; goes before the view.
    std::unique_ptr<CornerStack::Place> m_cornerPlace;
    QList<QPointer<QQuickView>> m_closing; // closed, waiting for the event loop
    std::unique_ptr<QVariantAnimation> m_fade;
    std::unique_ptr<QVariantAnimation> m_slide;
    QString m_identifier;
};
