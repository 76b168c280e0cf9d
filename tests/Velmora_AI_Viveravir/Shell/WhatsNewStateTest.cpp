#include "Foundation/UserDefaults.h"
#include "support/ServiceTestSupport.h"
#include "Shell/WhatsNewState.h"
#include "support/TempDir.h"

#include <QFile>
#include <QJsonDocument>

namespace {

WhatsNewRelease release(const QString &version)
{
    return {version, {WhatsNewFeature{QUuid::createUuid(), "sparkle", "Title " + version, "Sub " + version}}};
}

WhatsNewCatalog catalogOf(const QStringList &versions)
{
    WhatsNewCatalog c;
    for (const QString &v : versions)
        c.insert(v, release(v));
    return c;
}

class WhatsNewStateTest : public TempDirTest
{
protected:
    // One launch of the application over the same preferences file.
    std::unique_ptr<WhatsNewState> launch(const QString &version, const QStringList &versions)
    {
        defaults = std::make_unique<UserDefaults>(tempFile("d.ini"));
        return std::make_unique<WhatsNewState>(*defaults, version, QString(), std::chrono::seconds(1), scheduler,
                                               catalogOf(versions));
    }

    QJsonObject seen() const
    {
        return QJsonDocument::fromJson(defaults->dataValue("whatsNew.seenVersions.v1").value).object();
    }

    std::unique_ptr<UserDefaults> defaults;
    ManualScheduler scheduler;
};

} // namespace

TEST_F(WhatsNewStateTest, FirstLaunchMarksEverythingSeenAndShowsNothing)
{
    auto state = launch("1.3.0", {"1.2.0", "1.3.0"});
    state->scheduleAutoPresent();
    EXPECT_TRUE(scheduler.entries.empty());
    EXPECT_FALSE(state->hasPending());
    EXPECT_TRUE(defaults->boolValue("whatsNew.initialized.v1").valueOr(false));
    EXPECT_EQ(seen(), (QJsonObject{{"1.2.0", true}, {"1.3.0", true}}));
}

TEST_F(WhatsNewStateTest, ShownOnceAfterItsDelayUntilDismissed)
{
    launch("1.3.0", {"1.2.0", "1.3.0"});

    // Updated to 1.4.0 and quit before closing the modal.
    {
        auto state = launch("1.4.0", {"1.2.0", "1.3.0", "1.4.0"});
        state->scheduleAutoPresent();
        ASSERT_EQ(scheduler.entries.size(), 1u);
        EXPECT_EQ(scheduler.entries[0].delay, std::chrono::seconds(1));
        EXPECT_FALSE(state->hasPending()) << "not before the delay";
        scheduler.fireAll();
        EXPECT_EQ(state->pendingVersion(), "1.4.0");
    }
    EXPECT_FALSE(seen().contains("1.4.0"));

    auto state = launch("1.4.0", {"1.2.0", "1.3.0", "1.4.0"});
    for (int i = 0; i < 3; ++i)
        state->scheduleAutoPresent(); // the dashboard shows again and again
    EXPECT_EQ(scheduler.entries.size(), 1u) << "presented once per process";
    scheduler.fireAll();
    ASSERT_TRUE(state->hasPending());
    EXPECT_EQ(state->pendingFeatures().size(), 1);
    state->dismiss();
    EXPECT_FALSE(state->hasPending());
    EXPECT_TRUE(seen().value("1.4.0").toBool());

    auto next = launch("1.4.0", {"1.2.0", "1.3.0", "1.4.0"});
    EXPECT_FALSE(next->armedRelease().has_value());
    next->presentLatest();
    EXPECT_EQ(next->pendingVersion(), "1.4.0") << "on request it shows even when seen";
}

TEST_F(WhatsNewStateTest, RequestDuringTheWaitAndUnlistedVersions)
{
    launch("1.0.0", {"1.0.0"});
    auto state = launch("1.1.0", {"1.0.0", "1.1.0"});
    state->scheduleAutoPresent();
    state->presentLatest();
    EXPECT_EQ(state->pendingVersion(), "1.1.0");
    EXPECT_EQ(scheduler.live(), 0) << "the request cancels the wait";
    state->dismiss();
    EXPECT_TRUE(seen().value("1.1.0").toBool());

    auto unlisted = launch("9.9.9", {"1.0.0", "1.10.0", "1.1.0", "1.9.2"});
    unlisted->scheduleAutoPresent();
    EXPECT_EQ(scheduler.live(), 0);
    unlisted->presentLatest();
    EXPECT_EQ(unlisted->pendingVersion(), "1.10.0") << "the highest version, not the first in text order";

    auto empty = launch("1.1.0", {});
    empty->presentLatest();
    EXPECT_FALSE(empty->hasPending());
}

TEST_F(WhatsNewStateTest, UnreadableSeenVersionsCountAsEmpty)
{
    launch("1.0.0", {"1.0.0"});
    defaults->setData("whatsNew.seenVersions.v1", R"({"1.0.0": true, "1.1.0": "yes"})");
    defaults->sync();
    auto state = launch("1.0.0", {"1.0.0"});
    EXPECT_TRUE(state->armedRelease().has_value()) << "a mistyped dictionary is read as empty";
    state->presentLatest();
    state->dismiss();
    EXPECT_EQ(seen(), (QJsonObject{{"1.0.0", true}}));
}

TEST_F(WhatsNewStateTest, ChangelogDecoding)
{
    struct Case
    {
        const char *name;
        QByteArray json;
        bool ok;
    };
    const Case cases[] = {
        {"valid", R"({"1.0": [{"icon": "bell", "title": "T", "subtitle": "S", "extra": 1}], "1.1": []})", true},
        {"no subtitle", R"({"1.0": [{"icon": "bell", "title": "T"}]})", false},
        {"title not text", R"({"1.0": [{"icon": "bell", "title": 3, "subtitle": "S"}]})", false},
        {"top level array", R"([{"icon": "bell"}])", false},
        {"not json", "{", false},
    };
    for (const Case &c : cases) {
        QString error;
        const WhatsNewCatalog catalog = WhatsNewState::decodeCatalog(c.json, &error);
        EXPECT_EQ(error.isEmpty(), c.ok) << c.name;
        EXPECT_EQ(catalog.isEmpty(), !c.ok) << c.name << ": there is no partial load";
    }
    QString error;
    const auto twice = WhatsNewState::decodeCatalog(cases[0].json, &error);
    const auto again = WhatsNewState::decodeCatalog(cases[0].json, &error);
    EXPECT_NE(twice["1.0"].features[0].id, again["1.0"].features[0].id) << "a new id at every decode";

    const QString bad = writeFile("Changelog.json", cases[1].json);
    const int decodeLines = logLinesContaining("Changelog.json decode failed: ", AppLog::Category::app, "ERROR");
    EXPECT_TRUE(WhatsNewState::loadCatalog(bad).isEmpty());
    EXPECT_EQ(logLinesContaining("Changelog.json decode failed: ", AppLog::Category::app, "ERROR"), decodeLines + 1);
    const int missingLines = logLinesContaining("Changelog.json not found in bundle — what's-new modal disabled",
                                                AppLog::Category::app, "ERROR");
    EXPECT_TRUE(WhatsNewState::loadCatalog(tempFile("absent.json")).isEmpty());
    EXPECT_EQ(logLinesContaining("Changelog.json not found in bundle — what's-new modal disabled", AppLog::Category::app,
                                 "ERROR"),
              missingLines + 1);
}

TEST(WhatsNewShipped, ChangelogCoversTheShippedVersionAndLegalLinks)
{
    QFile info(VELMORA_TEST_SOURCE_DIR "/../Velmora_AI_Viveravir/Info.json");
    ASSERT_TRUE(info.open(QIODevice::ReadOnly));
    const QString version = QJsonDocument::fromJson(info.readAll()).object().value("CFBundleShortVersionString").toString();
    const WhatsNewCatalog &catalog = WhatsNewState::sharedCatalog();
    ASSERT_TRUE(catalog.contains(version)) << qPrintable(version);
    EXPECT_FALSE(catalog[version].features.isEmpty());

    EXPECT_EQ(LegalLinks::onSite("https://example.org/x?y", "/privacy-policy/"), QUrl("https://example.org/privacy-policy/"));
    EXPECT_EQ(LegalLinks::onSite("http://example.org", "/terms-of-service/").scheme(), "https");
    EXPECT_EQ(LegalLinks::privacyPolicy().path(), "/privacy-policy/");
    EXPECT_EQ(LegalLinks::termsOfService().path(), "/terms-of-service/");
}
