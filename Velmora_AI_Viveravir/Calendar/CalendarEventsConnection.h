#pragma once

#include "Onboarding/CalendarConnection.h"

#include <QPointer>

class CalendarEvents;

// The onboarding's calendar sign-in over the application's calendar store.
// A store without accounts support finishes at once.
class CalendarEventsConnection final : public CalendarConnection
{
    Q_OBJECT

public:
    explicit CalendarEventsConnection(CalendarEvents &store, QObject *parent = nullptr);

    bool isConnecting() const override;
    void connectAccount(std::function<void()> done) override;
    bool hasConnectedAccount() const override;
    QString lastError() const override;

private:
    QPointer<CalendarEvents> m_store;
};
