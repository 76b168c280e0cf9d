#pragma once

#include "MeetingDetection/BannerPanel.h"
#include "Overlay/OverlayWindowController.h"
#include "QuickAccess/QuickAccessPanelController.h"

#include <QRect>
#include <QString>

// The floating windows' places without a window: the controllers drive them
// as they drive the real ones, and a test or a host view reads where they
// are and whether they show.

class InPlaceBannerPanel final : public BannerPanel
{
public:
    void present(const QString &identifier, const Presentation &presentation) override
    {
        m_identifier = identifier;
        m_frame = presentation.frame;
        m_showing = true;
        // Presenting again while already showing counts too, so a test can tell a repeat from a
        // single call.
        ++m_presentations;
    }
    void orderOut() override
    {
        m_showing = false;
        // Only the identifier goes; the frame and the count stay readable after hiding.
        m_identifier.clear();
    }
    bool isShowing() const override { return m_showing; }
    QString identifier() const override { return m_identifier; }
    // Bottom-left origin, as presented.
    QRectF frame() const { return m_frame; }
    int presentations() const { return m_presentations; }

private:
    QString m_identifier;
    QRectF m_frame;
    bool m_showing = false;
    int m_presentations = 0;
};

class InPlaceQuickAccessWindow final : public QuickAccessWindow
{
public:
    QRect frame() const override { return m_frame; }
    // Placing the window does not show it; that takes present().
    void setFrame(const QRect &frame) override { m_frame = frame; }
    void present() override
    {
        m_visible = true;
        ++m_presentations;
    }
    void orderOut() override { m_visible = false; }
    bool isVisible() const override { return m_visible; }
    int presentations() const { return m_presentations; }

private:
    QRect m_frame;
    bool m_visible = false;
    int m_presentations = 0;
};

class InPlaceOverlayWindow final : public OverlayWindow
{
public:
    explicit InPlaceOverlayWindow(const QRect &frame) : m_frame(frame) {}
    QRect frame() const override { return m_frame; }
    // Only the position changes: a 200 by 50 frame moved to (10, 20) is still 200 by 50.
    void moveTo(const QPoint &topLeft) override { m_frame.moveTopLeft(topLeft); }
    void present() override { m_visible = true; }
    void dismiss() override { m_visible = false; }
    bool isVisible() const { return m_visible; }

private:
    QRect m_frame;
    bool m_visible = false;
};
