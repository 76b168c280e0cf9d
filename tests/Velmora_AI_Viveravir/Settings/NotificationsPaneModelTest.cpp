/*
 * Runs the notifications settings model over an in-memory source and a list that records the
 * events it reports. A write made through the model lands in the fake source, which stores it and
 * then calls its changed callback; the tests check the model's own changed signal, the texts and
 * lists it derives, and the recorded events. Some tests set source fields directly instead, which
 * stages a starting state without any callback. Event properties are compared as whole maps, so an
 * extra, missing or renamed key fails just as a wrong value does.
 */
#include "Settings/NotificationsPaneModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The pane's source over plain fields.
class FakeSource : public NotificationsPaneSource
{
public:
    // The switches start on and the lead time at 1, so writing false or another number is a real
    // change in the tests below.
    bool detection = true, trusted = true, summary = true, start = true, link = true;
    int lead = 1;
    QStringList excluded;
    Permission permission = Permission::notDetermined;
    // Requests are only counted. The permission field stays as the test set it, so asking never
    // turns notDetermined into an answer.
    int requests = 0;

    bool detectionEnabled() const override { return detection; }
    // The value is stored before the callback runs, so a listener that reads back during the
    // callback sees the new state. The other setters keep the same order.
    void setDetectionEnabled(bool v) override { detection = v; ping(); }
    bool accessibilityTrusted() const override { return trusted; }
    QStringList excludedBundleIDs() const override { return excluded; }
    void setExcluded(bool e, const QString &id) override
    {
        // Removing first keeps the list free of duplicates: muting an id that is already muted
        // moves it to the end, and unmuting an unknown id leaves the list as it was. The callback
        // runs in both cases.
        excluded.removeAll(id);
        if (e)
            excluded.append(id);
        ping();
    }
    // "chat" stands before "Browser" on purpose for index checks: sorting by name, with or without
    // regard to case, would swap them, so the muting test also shows that the menu keeps the
    // source's order.
    QList<App> candidates() const override { return {{QStringLiteral("org.example.Chat"), QStringLiteral("chat")}, {QStringLiteral("org.example.Browser"), QStringLiteral("Browser")}}; }
    // Takes the part after the last dot, so "org.example.zoom" gives "zoom"; an id without a dot
    // comes back whole.
    QString displayName(const QString &id) const override { return id.section(u'.', -1); }
    QString iconSource(const QString &) const override { return {}; }
    void openAccessibilitySettings() override {}
    bool summaryReadyEnabled() const override { return summary; }
    void setSummaryReadyEnabled(bool v) override { summary = v; ping(); }
    bool meetingStartEnabled() const override { return start; }
    void setMeetingStartEnabled(bool v) override { start = v; ping(); }
    int meetingStartLeadMinutes() const override { return lead; }
    void setMeetingStartLeadMinutes(int v) override { lead = v; ping(); }
    bool meetingStartRequiresLink() const override { return link; }
    void setMeetingStartRequiresLink(bool v) override { link = v; ping(); }
    Permission notificationPermission() const override { return permission; }
    void requestNotificationPermission() override { ++requests; }
    void openNotificationSettings() override {}

private:
    void ping()
    {
        // The callback is optional, so the setters also work on a source nobody listens to.
        if (changed)
            changed();
    }
};

// Member order matters here: the model is built from the source and writes into the event list, so
// it is declared last and destroyed first. The lambda holds this fixture's address, so a fixture
// must not be copied or moved once built.
struct Fixture
{
    std::shared_ptr<FakeSource> source = std::make_shared<FakeSource>();
    QList<QPair<QString, QVariantMap>> events;
    NotificationsPaneModel model{source, [this](const QString &n, const QVariantMap &p) { events.append({n, p}); }};
};

} // namespace

// Only 1 takes the singular. Zero is an ordinary plural for the lead time, but for muted apps it
// turns into the prompt to select some.
TEST(NotificationsPaneModelTest, Texts)
{
    const struct
    {
        int n;
        const char *lead;
        const char *muted;
    } cases[] = {
        {0, "0 minutes before the event", "Select apps\u2026"},
        {1, "1 minute before the event", "1 app muted"},
        {2, "2 minutes before the event", "2 apps muted"},
        {15, "15 minutes before the event", "15 apps muted"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(NotificationsPaneModel::leadTimeLabel(c.n), QString::fromUtf8(c.lead));
        EXPECT_EQ(NotificationsPaneModel::mutedAppsSummary(c.n), QString::fromUtf8(c.muted));
    }
    EXPECT_EQ(NotificationsPaneModel::leadTimes(), (QList<int>{0, 1, 2, 5, 10, 15}));
}

// Writes that carry a switch report "enabled", while the lead time reports "lead_minutes" as a
// number.
TEST(NotificationsPaneModelTest, EachWriterStoresThenReports)
{
    const struct
    {
        std::function<void(NotificationsPaneModel &)> write;
        QVariantMap event;
    } cases[] = {
        {[](NotificationsPaneModel &m) { m.setDetectionEnabled(false); }, {{QStringLiteral("setting"), QStringLiteral("auto_detected_meetings")}, {QStringLiteral("enabled"), false}}},
        {[](NotificationsPaneModel &m) { m.setMeetingStartEnabled(false); }, {{QStringLiteral("setting"), QStringLiteral("meeting_start")}, {QStringLiteral("enabled"), false}}},
        {[](NotificationsPaneModel &m) { m.setMeetingStartLeadMinutes(10); }, {{QStringLiteral("setting"), QStringLiteral("meeting_start_lead")}, {QStringLiteral("lead_minutes"), 10}}},
        {[](NotificationsPaneModel &m) { m.setMeetingStartRequiresLink(false); },
         {{QStringLiteral("setting"), QStringLiteral("meeting_start_requires_link")}, {QStringLiteral("enabled"), false}}},
        {[](NotificationsPaneModel &m) { m.setSummaryReadyEnabled(false); }, {{QStringLiteral("setting"), QStringLiteral("summary_ready")}, {QStringLiteral("enabled"), false}}},
    };
    for (const auto &c : cases) {
        // A new fixture for each case keeps the event list empty at the start, so index 0 is the
        // event of the writer under test.
        Fixture f;
        QSignalSpy spy(&f.model, &NotificationsPaneModel::changed);
        c.write(f.model);
        // Exactly one signal is allowed: a model that passed on the source's callback and also
        // emitted by itself would give two.
        EXPECT_EQ(spy.size(), 1);
        // Stops the test before the list is indexed, since reading past the end of a QList is not
        // allowed.
        ASSERT_EQ(f.events.size(), 1);
        EXPECT_EQ(f.events[0].first, QStringLiteral("Dranivo Notification Setting Changed"));
        EXPECT_EQ(f.events[0].second, c.event);
    }
}

TEST(NotificationsPaneModelTest, TurningSummaryReadyOnAsksOnlyAnUnansweredPermission)
{
    using P = NotificationsPaneSource::Permission;
    // With notDetermined the request count ends at 1, from the switch going on; going off adds
    // none. With granted or denied it stays 0, as there is already an answer.
    for (P p : {P::notDetermined, P::granted, P::denied}) {
        Fixture f;
        // Starts from off so that the first write is a true change from off to on.
        f.source->summary = false;
        f.source->permission = p;
        f.model.setSummaryReadyEnabled(true);
        f.model.setSummaryReadyEnabled(false);
        EXPECT_EQ(f.source->requests, p == P::notDetermined ? 1 : 0);
        EXPECT_EQ(f.model.notificationsDenied(), p == P::denied);
    }
}

TEST(NotificationsPaneModelTest, MutingListsChipsByNameAndReportsTheCount)
{
    Fixture f;
    // zoom is muted first yet expected last below, so the chips follow the names and not the order
    // of muting.
    f.model.setAppMuted(true, QStringLiteral("org.example.zoom"));
    f.model.setAppMuted(true, QStringLiteral("org.example.Browser"));
    EXPECT_EQ(f.model.mutedAppsSummary(), QStringLiteral("2 apps muted"));
    QStringList names;
    for (const QVariant &v : f.model.excludedApps())
        names.append(v.toMap().value(QStringLiteral("name")).toString());
    EXPECT_EQ(names, (QStringList{QStringLiteral("Browser"), QStringLiteral("zoom")}));
    const QVariantList menu = f.model.candidates();
    ASSERT_EQ(menu.size(), 2);
    EXPECT_FALSE(menu[0].toMap().value(QStringLiteral("muted")).toBool());
    EXPECT_TRUE(menu[1].toMap().value(QStringLiteral("muted")).toBool());
    f.model.setAppMuted(false, QStringLiteral("org.example.zoom"));
    // Two mutes and one unmute make three events. The count in the last one is taken after the
    // change: two muted apps less one gives 1.
    ASSERT_EQ(f.events.size(), 3);
    EXPECT_EQ(f.events[2].first, QStringLiteral("Dranivo Notification App Mute Changed"));
    EXPECT_EQ(f.events[2].second, (QVariantMap{{QStringLiteral("app_bundle_id"), QStringLiteral("org.example.zoom")}, {QStringLiteral("muted"), false}, {QStringLiteral("muted_app_count"), 1}}));
}

TEST(NotificationsPaneModelTest, ViewedEventCarriesTheCurrentValues)
{
    Fixture f;
    f.source->permission = NotificationsPaneSource::Permission::denied;
    // Set straight on the source after the model was built and with no callback, so the event can
    // only be right if the model reads the source when the pane appears.
    f.source->start = false;
    f.model.appear();
    ASSERT_EQ(f.events.size(), 1);
    EXPECT_EQ(f.events[0].first, QStringLiteral("Dranivo Notification Settings Viewed"));
    EXPECT_EQ(f.events[0].second, (QVariantMap{{QStringLiteral("os_permission"), QStringLiteral("denied")},
                                               {QStringLiteral("summary_ready_enabled"), true},
                                               {QStringLiteral("meeting_start_enabled"), false},
                                               {QStringLiteral("auto_detected_enabled"), true}}));
}
