#pragma once

#include "Platform/Desktop/CompositorWatch.h"

#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QWindow>
#include <functional>
#include <memory>

// Keeps a window in the shape of what it draws while no compositor runs,
// where its clear parts would show black, and gives it back its whole frame
// (soft edges, shadows) while one does; follows the compositor as it comes
// and goes. Either way only what it draws takes the pointer. `refresh` is
// called whenever what the window draws changes.
class WindowShape : public QObject
{
    Q_OBJECT

public:
    // `drawn`: what the window draws, in its own coordinates. `compositor`:
    // none, the desktop's.
    WindowShape(QWindow &window, std::function<QRegion()> drawn, std::unique_ptr<CompositorWatch> compositor = {},
                QObject *parent = nullptr);

    // Reads what is drawn and cuts the window (or not) to it.
    void refresh();
    // What was drawn at the last refresh.
    QRegion drawn() const { return m_drawn; }
    // Whether the window is cut to it now.
    bool isCut() const { return m_cut; }
    const CompositorWatch &compositor() const { return *m_compositor; }

signals:
    // After each refresh.
    void applied();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWindow> m_window;
    std::function<QRegion()> m_drawnNow;
    std::unique_ptr<CompositorWatch> m_compositor;
    QRegion m_drawn;
    bool m_cut = false;
};
