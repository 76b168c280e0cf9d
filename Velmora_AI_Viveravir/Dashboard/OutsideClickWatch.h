#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>


// Watches the window of `area` for left clicks outside it while `active`
// is set, and reports each one after the click has reached its own target.
// It never takes an event; at most one window filter is installed, and it
// goes with the watch (made as a child of the view that owns it).
class OutsideClickWatch : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *area READ area WRITE setArea NOTIFY areaChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool installed READ installed NOTIFY installedChanged)

public:
    explicit OutsideClickWatch(QObject *parent = nullptr);
    ~OutsideClickWatch() override;

    QQuickItem *area() const { return m_area; }
    void setArea(QQuickItem *area);
    bool active() const { return m_active; }
    void setActive(bool active);
    bool installed() const { return m_window != nullptr; }

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void areaChanged();
    void activeChanged();
    void installedChanged();
    // Queued: the click has been delivered by the time this is heard.
    void clickedOutside();

private:
    void update();
    void uninstall();

    QPointer<QQuickItem> m_area;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_windowChange;
    bool m_active = false;
    bool m_pressedOutside = false;
};
