#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

class DelayScheduler;
class ScheduledCall;

// When a list row's hover card shows: 0.4 s after the pointer rests on the
// row, and until 0.3 s after it has left both the row and the card. At most
// one step is pending; a cancelled step never runs.
class HoverCardTimer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hoveringRow READ hoveringRow NOTIFY hoverChanged)
    Q_PROPERTY(bool hoveringCard READ hoveringCard NOTIFY hoverChanged)
    Q_PROPERTY(bool highlighted READ highlighted NOTIFY hoverChanged)
    Q_PROPERTY(bool showCard READ showCard NOTIFY showCardChanged)

public:
    explicit HoverCardTimer(QObject *parent = nullptr);
    HoverCardTimer(DelayScheduler &scheduler, QObject *parent = nullptr);
    ~HoverCardTimer() override;

    static constexpr int openDelayMs = 400;
    static constexpr int closeDelayMs = 300;

    bool hoveringRow() const { return m_hoveringRow; }
    bool hoveringCard() const { return m_hoveringCard; }
    bool highlighted() const { return m_hoveringRow || m_hoveringCard; }
    bool showCard() const { return m_showCard; }

    Q_INVOKABLE void rowHoverChanged(bool hovering);
    Q_INVOKABLE void cardHoverChanged(bool hovering);

signals:
    void hoverChanged();
    void showCardChanged();

private:
    void scheduleOpen();
    void scheduleClose();
    void closeIfNotHovered();
    void setShowCard(bool show);

    DelayScheduler &m_scheduler;
    std::unique_ptr<ScheduledCall> m_openTask;
    std::unique_ptr<ScheduledCall> m_closeTask;
    bool m_hoveringRow = false;
    bool m_hoveringCard = false;
    bool m_showCard = false;
};
