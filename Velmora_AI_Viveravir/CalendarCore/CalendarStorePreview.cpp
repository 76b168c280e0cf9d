#include "CalendarCore/CalendarStore.h"

#include "CalendarCore/MockCalendarProvider.h"

#include <QPointer>
#include <algorithm>

namespace UIComponents {

std::unique_ptr<CalendarStore> CalendarStore::preview(UserDefaults &defaults, Environment environment)
{
    // A stored account gets its own sample provider back; a new sign-in is
    // the first sample account not connected yet (the last one again when
    // all are).
    auto storeRef = std::make_shared<QPointer<CalendarStore>>();
    DelayScheduler *scheduler = environment.scheduler;
    std::function<QDateTime()> clock = environment.clock;
    auto factory = [storeRef, scheduler, clock](const std::optional<QString> &email) -> std::shared_ptr<CalendarProvider> {
        const QList<CalendarAccount> samples = MockCalendarProvider::sampleAccounts();
        CalendarAccount account = samples.last();
        if (email) {
            account = {*email, std::nullopt, std::nullopt};
            for (const CalendarAccount &s : samples)
                if (s.email == *email)
                    account = s;
        } else {
            for (const CalendarAccount &s : samples) {
                const bool connected = *storeRef && std::any_of((*storeRef)->accountEntries().cbegin(), (*storeRef)->accountEntries().cend(),
                                                                [&](const AccountEntry &e) { return e.account.email == s.email; });
                if (!connected) {
                    account = s;
                    break;
                }
            }
        }
        return std::make_shared<MockCalendarProvider>(*scheduler, clock, account);
    };
    auto store = std::make_unique<CalendarStore>(factory, defaults, std::move(environment));
    *storeRef = store.get();
    // Two accounts, the first of them primary: the second signs in once the
    // first has.
    store->connect([storeRef] {
        if (*storeRef)
            (*storeRef)->connect({});
    });
    return store;
}

} // namespace UIComponents
