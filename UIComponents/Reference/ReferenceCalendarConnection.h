#pragma once

#include "Onboarding/CalendarConnection.h"

#include <QPointer>

namespace UIComponents {
class CalendarStore;
}

// The preview calendar store as the connect-calendar page signs in to it:
// the mock provider adds its sample account, kept in the reference build's
// preferences only.
class ReferenceCalendarConnection final : public CalendarConnection
{
    Q_OBJECT
public:
    explicit ReferenceCalendarConnection(UIComponents::CalendarStore &store, QObject *parent = nullptr);

    bool isConnecting() const override;
    void connectAccount(std::function<void()> done) override;
    bool hasConnectedAccount() const override;

private:
    QPointer<UIComponents::CalendarStore> m_store;
};
