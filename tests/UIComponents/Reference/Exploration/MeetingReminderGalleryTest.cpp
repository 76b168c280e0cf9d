/*
 * Checks the meeting reminder explorations, from plain lookups up to the loaded QML page. The
 * first tests compare titles, menu entries, provider cards and a lead-time mock with fixed values.
 * The page test loads the QML over a real hub whose panel is a fake that logs its calls. Input
 * enters as signals on objects found by name, passes through the hub and comes out as logged calls
 * or as properties read back. The hub is built before the page and destroyed after it, because the
 * page refers to it.
 */
#include "ExplorationKit/ExplorationHubState.h"
#include "ExploreBanners/LeadTimeMock.h"
#include "States/LiveReminderPanelController.h"
#include "ExploreBanners/MeetingReminderGallery.h"

#include "Notifications/NotificationSettingsState.h"
#include "Shell/QmlModulePlugins.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

#include "MainWindow/ReferenceQmlPlugins.h"

using Style = LiveReminderStyle::Value;
using Mark = MeetingDetectedBannerViewState::Provider;
using UIComponents::MeetingProvider;
using Variant = LeadTimeMock::Variant;

// Only the five titles exactly as written name a style.
TEST(LiveReminderStyle, OnlyTheExactTitleNamesAStyle)
{
    // The rows after the five titles are near misses: a hyphen or en dash for the em dash, other
    // letter case, missing, doubled or outer spaces, the enumerator's own name and the empty
    // string. A lookup that trimmed, folded case or normalised dashes would fail here.
    const struct
    {
        const char *title;
        std::optional<Style> style;
    } table[] = {
        {"Outlined \u2014 Google Meet", Style::outlinedMeet},
        {"Current \u2014 filled", Style::currentFilled},
        {"Single-line \u2014 filled", Style::singleLine},
        {"Tightest \u2014 Join", Style::tightestJoin},
        {"Provider mark + Velmora CTA", Style::providerLed},
        {"Tightest - Join", std::nullopt},
        {"Tightest \u2013 Join", std::nullopt},
        {"tightest \u2014 join", std::nullopt},
        {"TIGHTEST \u2014 JOIN", std::nullopt},
        {"Tightest\u2014Join", std::nullopt},
        {"Tightest  \u2014 Join", std::nullopt},
        {" Tightest \u2014 Join", std::nullopt},
        {"Tightest \u2014 Join ", std::nullopt},
        {"tightestJoin", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &row : table)
        EXPECT_EQ(LiveReminderStyle::fromRawValue(QString::fromUtf8(row.title)), row.style) << row.title;
    // The ends of the list are pinned because the menu test below indexes all() in step with the
    // menu entries.
    EXPECT_EQ(LiveReminderStyle::all().first(), Style::outlinedMeet);
    EXPECT_EQ(LiveReminderStyle::all().last(), Style::providerLed);
}

TEST(MeetingReminderGallery, StyleMenuProviderPickerAndTheProviderCard)
{
    const QVariantList entries = MeetingReminderGallery::styleEntries(Style::singleLine);
    // A fatal check, since the loop below uses the entry index on LiveReminderStyle::all() as
    // well.
    ASSERT_EQ(entries.size(), 5);
    QStringList titles;
    for (int i = 0; i < entries.size(); ++i) {
        const QVariantMap e = entries[i].toMap();
        titles << e.value(QStringLiteral("title")).toString();
        // The key is the enum value as an int, the same form that pickStyle sends back through the
        // menu's signal in the page test.
        EXPECT_EQ(e.value(QStringLiteral("key")).toInt(), int(LiveReminderStyle::all()[i]));
        // The check mark belongs to the style passed in, so with singleLine the entry at index 2
        // is checked and the other four are not.
        EXPECT_EQ(e.value(QStringLiteral("checked")).toBool(), LiveReminderStyle::all()[i] == Style::singleLine) << i;
    }
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Outlined \u2014 Google Meet"), QStringLiteral("Current \u2014 filled"), QStringLiteral("Single-line \u2014 filled"),
                                   QStringLiteral("Tightest \u2014 Join"), QStringLiteral("Provider mark + Velmora CTA")}));

    // Goes over all styles, so a new style that also needs the provider picker has to be decided
    // here.
    for (Style style : LiveReminderStyle::all())
        EXPECT_EQ(MeetingReminderGallery::showsProviderPicker(style), style == Style::providerLed);

    // Labels and enum values are collected separately but in list order, so a label paired with
    // the wrong provider shows up as a mismatch at the same index.
    QStringList segments;
    QList<int> marks;
    for (const QVariant &v : MeetingReminderGallery::providerSegmentList()) {
        segments << v.toMap().value(QStringLiteral("label")).toString();
        marks << v.toMap().value(QStringLiteral("provider")).toInt();
    }
    EXPECT_EQ(segments, (QStringList{QStringLiteral("Meet"), QStringLiteral("Zoom"), QStringLiteral("Teams")}));
    EXPECT_EQ(marks, (QList<int>{int(Mark::googleMeet), int(Mark::zoom), int(Mark::teams)}));

    // Card 10: Meet, Zoom, Teams, whatever the picker holds.
    const QVariantList banners = MeetingReminderGallery::providerBannerList();
    // Must stop the test on a wrong size, because banners[i] below is read without a bounds check
    // of its own.
    ASSERT_EQ(banners.size(), 3);
    const struct
    {
        Mark mark;
        const char *title, *time;
    } expected[] = {
        {Mark::googleMeet, "Product Standup", "10:00 AM \u2013 10:30 AM"},
        {Mark::zoom, "Velmora Lunch & Learn", "12:00 PM \u2013 1:00 PM"},
        {Mark::teams, "Acme \u2014 design walkthrough", "2:00 PM \u2013 3:00 PM"},
    };
    // The provider travels as an int inside the variant map, so the expected enum is cast before
    // comparing.
    for (int i = 0; i < 3; ++i) {
        const QVariantMap b = banners[i].toMap();
        EXPECT_EQ(b.value(QStringLiteral("provider")).toInt(), int(expected[i].mark)) << i;
        EXPECT_EQ(b.value(QStringLiteral("title")).toString(), QString::fromUtf8(expected[i].title));
        EXPECT_EQ(b.value(QStringLiteral("time")).toString(), QString::fromUtf8(expected[i].time));
    }
}

namespace {

// Reads the labels from the item maps in list order, so a comparison also catches items that are
// present but out of order.
QStringList labels(const LeadTimeMock &mock)
{
    QStringList out;
    for (const QVariant &item : mock.items())
        out << item.toMap().value(QStringLiteral("label")).toString();
    return out;
}

} // namespace

TEST(LeadTimeMock, StartsExpandedAtOneMinuteWithEachDesignsItems)
{
    // The lead of 1 is in all three option lists, while 0 and 2 are missing from the compact one.
    // That is why one starting value can serve every design in the table.
    const struct
    {
        Variant variant;
        QList<int> options;
        QStringList items;
        const char *label;
    } table[] = {
        {Variant::compactMenu, {1, 5, 10, 15}, {QStringLiteral("1 min"), QStringLiteral("5 min"), QStringLiteral("10 min"), QStringLiteral("15 min")}, "1 min"},
        {Variant::sentenceMenu,
         {0, 1, 2, 5, 10, 15},
         {QStringLiteral("0 minutes before the event"), QStringLiteral("1 minute before the event"), QStringLiteral("2 minutes before the event"),
          QStringLiteral("5 minutes before the event"), QStringLiteral("10 minutes before the event"), QStringLiteral("15 minutes before the event")},
         "1 minute before the event"},
        {Variant::chips, {0, 1, 2, 5, 10, 15}, {QStringLiteral("At start"), QStringLiteral("1 min"), QStringLiteral("2 min"), QStringLiteral("5 min"), QStringLiteral("10 min"), QStringLiteral("15 min")}, "1 min"},
    };
    for (const auto &row : table) {
        // A fresh mock per row keeps a lead or variant from an earlier row out of the next one.
        LeadTimeMock mock;
        mock.setVariant(row.variant);
        EXPECT_EQ(mock.lead(), 1);
        EXPECT_TRUE(mock.enabled());
        EXPECT_TRUE(mock.linkOnly());
        EXPECT_EQ(mock.options(), row.options);
        EXPECT_EQ(labels(mock), row.items);
        EXPECT_EQ(mock.menuLabel(), QString::fromUtf8(row.label));
        EXPECT_EQ(mock.collapseDuration(), 180);
    }
    // The sentence menu's items are the settings pane's own sentences.
    LeadTimeMock sentence;
    // Building the expected list from the settings label function ties the two together: changing
    // the wording on one side alone fails here, even if the literals in the table above were
    // updated.
    sentence.setVariant(Variant::sentenceMenu);
    QStringList pane;
    for (int minutes : {0, 1, 2, 5, 10, 15})
        pane << NotificationSettingsState::leadTimeLabel(minutes);
    EXPECT_EQ(labels(sentence), pane);
}

TEST(LeadTimeMock, TakesOnlyTheLeadTimesItOffers)
{
    // No variant is set, so this also shows that a new mock behaves as the compact design: it
    // refuses 0 and 2, which the other designs offer, and labels 15 as "15 min".
    LeadTimeMock compact;
    QSignalSpy leads(&compact, &LeadTimeMock::leadChanged);
    QSignalSpy menuLabels(&compact, &LeadTimeMock::menuLabelChanged);
    for (int refused : {0, 2, 3, -1, 16, 60}) {
        EXPECT_FALSE(compact.choose(refused)) << refused;
        EXPECT_EQ(compact.lead(), 1);
    }
    // The six refusals must not signal. The spies are checked before the first accepted choice so
    // that its signal cannot hide a stray one.
    EXPECT_EQ(leads.count(), 0);
    EXPECT_TRUE(compact.choose(15));
    EXPECT_EQ(compact.lead(), 15);
    EXPECT_EQ(compact.menuLabel(), QStringLiteral("15 min"));
    // Choosing the current value again changes nothing.
    EXPECT_TRUE(compact.choose(15));
    // The return value says whether the lead is on offer, not whether it changed: the second
    // choose(15) returns true, yet both counts stay at 1.
    EXPECT_EQ(leads.count(), 1);
    EXPECT_EQ(menuLabels.count(), 1);

    LeadTimeMock sentence;
    sentence.setVariant(Variant::sentenceMenu);
    EXPECT_TRUE(sentence.choose(0));
    EXPECT_EQ(sentence.menuLabel(), QStringLiteral("0 minutes before the event"));
    // 3 is in none of the designs' lists, and the refusal leaves the earlier choice of 0 in place.
    EXPECT_FALSE(sentence.choose(3));
    EXPECT_EQ(sentence.lead(), 0);

    // A design that does not offer the lead falls back to the first value.
    sentence.setVariant(Variant::compactMenu);
    // The lead was 0, which the compact list {1, 5, 10, 15} lacks, so switching the variant moves
    // it to 1 and the label follows.
    EXPECT_EQ(sentence.lead(), 1);
    EXPECT_EQ(sentence.menuLabel(), QStringLiteral("1 min"));
}

TEST(LeadTimeMock, TheMasterSwitchKeepsTheValuesItHides)
{
    LeadTimeMock chips;
    chips.setVariant(Variant::chips);
    // 5 and a false link-only flag both differ from the starting values of 1 and true, so a switch
    // that reset the mock to its defaults could not pass.
    ASSERT_TRUE(chips.choose(5));
    chips.setLinkOnly(false);
    QSignalSpy enabled(&chips, &LeadTimeMock::enabledChanged);
    chips.setEnabled(false);
    chips.setEnabled(false);
    // Two identical calls give one signal, as the second finds the value already false.
    EXPECT_EQ(enabled.count(), 1);
    EXPECT_EQ(chips.lead(), 5);
    EXPECT_FALSE(chips.linkOnly());
    chips.setEnabled(true);
    EXPECT_EQ(chips.lead(), 5);
    EXPECT_FALSE(chips.linkOnly());
    EXPECT_EQ(enabled.count(), 2);
}

namespace {

// Records what the hub asks of its panel and shows nothing. It never runs the close callback by
// itself, so the test decides when the banner closes.
class FakeReminderPanel final : public LiveReminderPanel
{
public:
    void showReminder(Style style, MeetingProvider provider, std::function<void()> close) override
    {
        // A call reads as the style's title followed by the provider's enum value, for example
        // "show Provider mark + Velmora CTA 2" for Teams.
        calls << QStringLiteral("show %1 %2").arg(LiveReminderStyle::rawValue(style)).arg(int(provider));
        // Each show replaces the stored callback, so onClose belongs to the latest reminder.
        onClose = std::move(close);
    }
    void dismissReminder() override { calls << QStringLiteral("dismiss"); }
    QStringList calls;
    std::function<void()> onClose;
};

// The reminder page over a hub whose panel is a fake.
struct PageFixture
{
    // Declared first so that it is destroyed last, after the page that was created in it.
    QQmlEngine engine;
    // Not owned: the hub holds the fake, so this pointer is valid only as long as the hub lives.
    FakeReminderPanel *panel = nullptr;
    std::unique_ptr<ExplorationHubState> hub;
    std::unique_ptr<QObject> page;

    PageFixture()
    {
        auto fake = std::make_unique<FakeReminderPanel>();
        // The raw pointer has to be taken before the move below empties the unique_ptr.
        panel = fake.get();
        hub = std::make_unique<ExplorationHubState>(std::move(fake));
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine,
                                QUrl(QStringLiteral("qrc:/Velmora/Reference/ExploreBanners/MeetingReminderExplorations.qml")));
        // A component that did not load is never created: this Qt crashes on it.
        if (!component.isReady()) {
            // A constructor cannot end the test, so the failure is recorded and page stays null
            // for the test body to check.
            ADD_FAILURE() << component.errorString().toStdString();
            return;
        }
        // The hub goes in as an initial property so that it is set before the page's bindings are
        // first evaluated.
        page.reset(component.createWithInitialProperties({{QStringLiteral("hub"), QVariant::fromValue(hub.get())},
                                                          {QStringLiteral("width"), 720}}));
        if (!page)
            ADD_FAILURE() << component.errorString().toStdString();
    }
    ~PageFixture()
    {
        // The page goes first, as its bindings still refer to the hub while it is being torn down.
        page.reset();
        hub.reset();
    }
    // A repeater's items are the visual children of its row, not its QObject children.
    static QObject *find(QObject *in, const QString &name)
    {
        if (!in)
            return nullptr;
        if (in->objectName() == name)
            return in;
        // The search is depth first, QObject children before visual ones, and returns the first
        // match, so object names should be unique within the page.
        for (QObject *c : in->children())
            if (QObject *found = find(c, name))
                return found;
        // Visual children whose QObject parent is this very item were already searched by the loop
        // above, so the parent test skips them.
        if (auto *item = qobject_cast<QQuickItem *>(in))
            for (QQuickItem *c : item->childItems())
                if (c->parent() != in)
                    if (QObject *found = find(c, name))
                        return found;
        return nullptr;
    }
    QObject *child(const char *name) const
    {
        QObject *found = find(page.get(), QString::fromUtf8(name));
        // Non-fatal, so a missing object is reported by name at the place it was looked up.
        EXPECT_TRUE(found) << name;
        return found;
    }
    // What a press on the switch, a pick in the style menu and a click on a segment send.
    void flipSwitch(bool on) const { QMetaObject::invokeMethod(child("liveReminderSwitch"), "toggled", Q_ARG(bool, on)); }
    void pickStyle(Style style) const
    {
        // The Q_ARG types have to fit the parameters of the QML signal, which is why the style is
        // wrapped in a QVariant and not passed as a bare int.
        QMetaObject::invokeMethod(child("liveReminderStyleMenu"), "chosen", Q_ARG(QVariant, int(style)),
                                  Q_ARG(bool, true));
    }
    void pickProvider(const char *label) const
    {
        // The name is built from the label, for example "providerSegment_Teams". The temporary
        // QByteArray lives until the whole call ends, so its constData() pointer stays valid
        // inside child().
        QMetaObject::invokeMethod(child(QByteArray("providerSegment_").append(label).constData()), "clicked");
    }
    bool switchOn() const { return child("liveReminderSwitch")->property("checked").toBool(); }
    bool providerRowShown() const { return child("providerRow")->property("visible").toBool(); }
};

} // namespace

TEST(MeetingReminderPage, ItsSwitchAndPickersDriveTheHubsPanel)
{
    PageFixture f;
    // Everything below looks up children of the page, so a failed load has to end the test here.
    ASSERT_TRUE(f.page);
    EXPECT_FALSE(f.switchOn());
    EXPECT_EQ(f.child("liveReminderStyleMenu")->property("label").toString(), QStringLiteral("Outlined \u2014 Google Meet"));
    EXPECT_FALSE(f.providerRowShown());

    // Off: the pickers change the hub's choice and open nothing.
    f.pickStyle(Style::providerLed);
    EXPECT_TRUE(f.providerRowShown());
    EXPECT_TRUE(f.child("providerDivider")->property("visible").toBool());
    f.pickProvider("Teams");
    // With the switch off the hub still stores the provider, and the empty call log shows that
    // storing it does not open the panel.
    EXPECT_EQ(f.hub->liveReminderProvider(), MeetingProvider::teams);
    EXPECT_TRUE(f.panel->calls.isEmpty());

    // On: the current choice shows, then every change replaces it.
    f.flipSwitch(true);
    EXPECT_TRUE(f.switchOn());
    f.pickProvider("Zoom");
    f.pickStyle(Style::currentFilled);
    // Traced: the switch shows the stored choice with Teams (2), the Zoom pick shows the same
    // style with 1, and the style pick shows the new style still with 1. No dismiss comes between
    // them.
    EXPECT_EQ(f.panel->calls, (QStringList{QStringLiteral("show Provider mark + Velmora CTA 2"), QStringLiteral("show Provider mark + Velmora CTA 1"),
                                           QStringLiteral("show Current \u2014 filled 1")}));
    // Leaving the provider-led style hides the row and keeps the provider.
    EXPECT_FALSE(f.providerRowShown());
    EXPECT_FALSE(f.child("providerDivider")->property("visible").toBool());
    EXPECT_EQ(f.hub->liveReminderProvider(), MeetingProvider::zoom);
    f.pickStyle(Style::providerLed);
    EXPECT_TRUE(f.child("providerSegment_Zoom")->property("selected").toBool());
    EXPECT_FALSE(f.child("providerSegment_Meet")->property("selected").toBool());

    // The banner closes itself: the switch reads off.
    f.panel->calls.clear();
    // Plays the banner's own close through the callback from the last show. The hub answers with
    // one dismiss and turns its state off, which the switch follows.
    f.panel->onClose();
    EXPECT_FALSE(f.switchOn());
    EXPECT_EQ(f.panel->calls, QStringList{QStringLiteral("dismiss")});

    // On and off from the switch.
    f.panel->calls.clear();
    f.flipSwitch(true);
    f.flipSwitch(false);
    EXPECT_FALSE(f.switchOn());
    // Reopening uses the style and provider chosen before the close, so neither is lost when the
    // banner goes away.
    EXPECT_EQ(f.panel->calls, (QStringList{QStringLiteral("show Provider mark + Velmora CTA 1"), QStringLiteral("dismiss")}));
}
