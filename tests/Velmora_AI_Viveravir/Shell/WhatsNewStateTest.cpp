/*
 * Plays the what's-new modal through simulated launches: each launch() opens the same preferences
 * file with its own version and release list, so the versions marked as seen by one launch decide
 * what the next one arms. Waiting goes through a manual scheduler, so a scheduled release appears
 * only when the test calls fireAll(). The last two tests leave the launches aside: one decodes
 * change log text and files, the other holds the shipped change log against the version in
 * Info.json and checks the legal links.
 */
#include "Foundation/UserDefaults.h"
#include "support/ServiceTestSupport.h"
#include "Shell/WhatsNewState.h"
#include "support/TempDir.h"

#include <QFile>
#include <QJsonDocument>

namespace {

// Builds a release with one feature whose texts contain the version. The feature's ID is new at
// each call, so two releases of the same version are not equal by ID.
WhatsNewRelease release(const QString &version)
{
    return {version, {WhatsNewFeature{QUuid::createUuid(), QStringLiteral("sparkle"), QStringLiteral("Title ") + version, QStringLiteral("Sub ") + version}}};
}

// The version string serves both as the key and as the release's own version, so the two cannot
// drift apart.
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
        // A fresh store over the same path. seen() and the later checks read this newest one, not
        // the store of an earlier launch.
        defaults = std::make_unique<UserDefaults>(tempFile(QStringLiteral("d.ini")));
        return std::make_unique<WhatsNewState>(*defaults, version, QString(), std::chrono::seconds(1), scheduler,
                                               catalogOf(versions));
    }

    // Missing data, or bytes that are not a JSON object, give an empty object here, so a check for
    // an absent version also passes when nothing was stored.
    QJsonObject seen() const
    {
        return QJsonDocument::fromJson(defaults->dataValue(QStringLiteral("whatsNew.seenVersions.v1")).value).object();
    }

    std::unique_ptr<UserDefaults> defaults;
    // Shared by all launches of a test, unlike the preferences object, so entries left by one
    // launch still count in the next.
    ManualScheduler scheduler;
};

} // namespace

// On a new preferences file the current and older releases are no news to the user, so all are
// marked at once and only versions added later can be shown.
TEST_F(WhatsNewStateTest, FirstLaunchMarksEverythingSeenAndShowsNothing)
{
    auto state = launch(QStringLiteral("1.3.0"), {QStringLiteral("1.2.0"), QStringLiteral("1.3.0")});
    state->scheduleAutoPresent();
    EXPECT_TRUE(scheduler.entries.empty());
    EXPECT_FALSE(state->hasPending());
    EXPECT_TRUE(defaults->boolValue(QStringLiteral("whatsNew.initialized.v1")).valueOr(false));
    EXPECT_EQ(seen(), (QJsonObject{{QStringLiteral("1.2.0"), true}, {QStringLiteral("1.3.0"), true}}));
}

TEST_F(WhatsNewStateTest, ShownOnceAfterItsDelayUntilDismissed)
{
    // The returned state is dropped at once; the launch is made for its marks, which leave 1.2.0
    // and 1.3.0 seen.
    launch(QStringLiteral("1.3.0"), {QStringLiteral("1.2.0"), QStringLiteral("1.3.0")});

    // Updated to 1.4.0 and quit before closing the modal.
    {
        auto state = launch(QStringLiteral("1.4.0"), {QStringLiteral("1.2.0"), QStringLiteral("1.3.0"), QStringLiteral("1.4.0")});
        state->scheduleAutoPresent();
        ASSERT_EQ(scheduler.entries.size(), 1u);
        EXPECT_EQ(scheduler.entries[0].delay, std::chrono::seconds(1));
        EXPECT_FALSE(state->hasPending()) << "not before the delay";
        scheduler.fireAll();
        EXPECT_EQ(state->pendingVersion(), QStringLiteral("1.4.0"));
    }
    // Showing a release does not mark it. Only dismiss() does, so quitting with the modal open
    // brings it back at the next launch.
    EXPECT_FALSE(seen().contains(QStringLiteral("1.4.0")));

    auto state = launch(QStringLiteral("1.4.0"), {QStringLiteral("1.2.0"), QStringLiteral("1.3.0"), QStringLiteral("1.4.0")});
    for (int i = 0; i < 3; ++i)
        state->scheduleAutoPresent(); // the dashboard shows again and again
    // fireAll() has emptied the list in the previous launch, so this one entry comes from the
    // three calls just made.
    EXPECT_EQ(scheduler.entries.size(), 1u) << "presented once per process";
    scheduler.fireAll();
    ASSERT_TRUE(state->hasPending());
    EXPECT_EQ(state->pendingFeatures().size(), 1);
    state->dismiss();
    EXPECT_FALSE(state->hasPending());
    EXPECT_TRUE(seen().value(QStringLiteral("1.4.0")).toBool());

    auto next = launch(QStringLiteral("1.4.0"), {QStringLiteral("1.2.0"), QStringLiteral("1.3.0"), QStringLiteral("1.4.0")});
    EXPECT_FALSE(next->armedRelease().has_value());
    next->presentLatest();
    EXPECT_EQ(next->pendingVersion(), QStringLiteral("1.4.0")) << "on request it shows even when seen";
}

TEST_F(WhatsNewStateTest, RequestDuringTheWaitAndUnlistedVersions)
{
    launch(QStringLiteral("1.0.0"), {QStringLiteral("1.0.0")});
    auto state = launch(QStringLiteral("1.1.0"), {QStringLiteral("1.0.0"), QStringLiteral("1.1.0")});
    state->scheduleAutoPresent();
    // Shows the release without waiting for the scheduler. Dismissing it marks it as seen, just as
    // after an automatic showing.
    state->presentLatest();
    EXPECT_EQ(state->pendingVersion(), QStringLiteral("1.1.0"));
    EXPECT_EQ(scheduler.live(), 0) << "the request cancels the wait";
    state->dismiss();
    EXPECT_TRUE(seen().value(QStringLiteral("1.1.0")).toBool());

    // 9.9.9 has no entry, so nothing is scheduled. A request falls back to the highest version
    // compared number by number: 1.10.0 beats 1.9.2 because 10 is more than 9, though text order
    // would put 1.9.2 last.
    auto unlisted = launch(QStringLiteral("9.9.9"), {QStringLiteral("1.0.0"), QStringLiteral("1.10.0"), QStringLiteral("1.1.0"), QStringLiteral("1.9.2")});
    unlisted->scheduleAutoPresent();
    EXPECT_EQ(scheduler.live(), 0);
    unlisted->presentLatest();
    EXPECT_EQ(unlisted->pendingVersion(), QStringLiteral("1.10.0")) << "the highest version, not the first in text order";

    auto empty = launch(QStringLiteral("1.1.0"), {});
    empty->presentLatest();
    EXPECT_FALSE(empty->hasPending());
}

TEST_F(WhatsNewStateTest, UnreadableSeenVersionsCountAsEmpty)
{
    launch(QStringLiteral("1.0.0"), {QStringLiteral("1.0.0")});
    // One value is text instead of a boolean, which discards the whole dictionary. The valid mark
    // for 1.0.0 is lost with it, so that release is armed again.
    defaults->setData(QStringLiteral("whatsNew.seenVersions.v1"), R"({"1.0.0": true, "1.1.0": "yes"})");
    // Writes the data out, so that the store opened by the next launch reads it from the file.
    defaults->sync();
    auto state = launch(QStringLiteral("1.0.0"), {QStringLiteral("1.0.0")});
    EXPECT_TRUE(state->armedRelease().has_value()) << "a mistyped dictionary is read as empty";
    state->presentLatest();
    state->dismiss();
    // Dismissing replaces the unreadable dictionary instead of adding to it: 1.1.0 is gone.
    EXPECT_EQ(seen(), (QJsonObject{{QStringLiteral("1.0.0"), true}}));
}

TEST_F(WhatsNewStateTest, ChangelogDecoding)
{
    struct Case
    {
        const char *name;
        QByteArray json;
        bool ok;
    };
    // The valid row also shows that an unknown key is ignored and that a version with no features
    // is accepted. In the others a single bad entry makes the whole decode fail.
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
    // IDs are made while decoding and not read from the text, so they cannot identify a feature
    // across two loads.
    EXPECT_NE(twice[QStringLiteral("1.0")].features[0].id, again[QStringLiteral("1.0")].features[0].id) << "a new id at every decode";

    const QString bad = writeFile(QStringLiteral("Changelog.json"), cases[1].json);
    // Counted beforehand, as the log may already hold such lines; each failed load must add
    // exactly one.
    const int decodeLines = logLinesContaining(QStringLiteral("Changelog.json decode failed: "), AppLog::Category::app, QStringLiteral("ERROR"));
    EXPECT_TRUE(WhatsNewState::loadCatalog(bad).isEmpty());
    EXPECT_EQ(logLinesContaining(QStringLiteral("Changelog.json decode failed: "), AppLog::Category::app, QStringLiteral("ERROR")), decodeLines + 1);
    const int missingLines = logLinesContaining(QStringLiteral("Changelog.json not found in bundle — what's-new modal disabled"),
                                                AppLog::Category::app, QStringLiteral("ERROR"));
    EXPECT_TRUE(WhatsNewState::loadCatalog(tempFile(QStringLiteral("absent.json"))).isEmpty());
    EXPECT_EQ(logLinesContaining(QStringLiteral("Changelog.json not found in bundle — what's-new modal disabled"), AppLog::Category::app,
                                 QStringLiteral("ERROR")),
              missingLines + 1);
}

TEST(WhatsNewShipped, ChangelogCoversTheShippedVersionAndLegalLinks)
{
    QFile info(QStringLiteral(VELMORA_TEST_SOURCE_DIR "/../Velmora_AI_Viveravir/Info.json"));
    ASSERT_TRUE(info.open(QIODevice::ReadOnly));
    // Read from the source tree, so raising the version without adding its change log entry fails
    // here.
    const QString version = QJsonDocument::fromJson(info.readAll()).object().value(QStringLiteral("CFBundleShortVersionString")).toString();
    const WhatsNewCatalog &catalog = WhatsNewState::sharedCatalog();
    ASSERT_TRUE(catalog.contains(version)) << qPrintable(version);
    EXPECT_FALSE(catalog[version].features.isEmpty());

    // Only the host is kept: the given path and query are replaced, and an http address becomes
    // https.
    EXPECT_EQ(LegalLinks::onSite(QStringLiteral("https://example.org/x?y"), QStringLiteral("/privacy-policy/")), QUrl(QStringLiteral("https://example.org/privacy-policy/")));
    EXPECT_EQ(LegalLinks::onSite(QStringLiteral("http://example.org"), QStringLiteral("/terms-of-service/")).scheme(), QStringLiteral("https"));
    EXPECT_EQ(LegalLinks::privacyPolicy().path(), QStringLiteral("/privacy-policy/"));
    EXPECT_EQ(LegalLinks::termsOfService().path(), QStringLiteral("/terms-of-service/"));
}
