/*
 * Checks the sharing model from both ends: each test sets a query or calls an action, then reads
 * the grants, the suggestions or the menu state back. Time and clipboard are replaced, so a delay
 * is a recorded entry that a test runs by hand, and copied text lands in a list. Row 0 of the
 * grants is the owner that setPeople puts there, so a count of 1 means nobody else has access. The
 * last test takes its people from the mock stores instead of from setPeople.
 */
#include "States/DesignMockEnvironment.h"
#include "Sharing/ShareModel.h"
#include "support/ServiceTestSupport.h"

#include <QAbstractItemModelTester>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Without an email the field stays nullopt, which makes the model derive a fallback address from
// the name. Each call makes a fresh id, so two people with one name still differ.
Participant person(const QString &name, std::optional<QString> email = std::nullopt)
{
    Participant p;
    p.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    p.name = name;
    p.email = std::move(email);
    return p;
}

// Names come in row order with the owner first, so a comparison with a list checks the order too.
QStringList grantedNames(const ShareModel &share)
{
    QStringList out;
    for (const auto &g : share.access()->grants())
        out << g.person.name;
    return out;
}

QStringList suggestedNames(const ShareModel &share)
{
    QStringList out;
    for (const Participant &p : share.suggestions())
        out << p.name;
    return out;
}

// Member order matters here: the scheduler is built before the model that takes it and destroyed
// after it, and the tester comes after the model because it watches that model's grants list. In
// Fatal mode the tester aborts the run as soon as the list breaks a rule of Qt item models.
class Share : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each copy appends, so two presses leave two entries and no press is hidden by a later
        // one.
        share.setClipboardWriter([this](const QString &text) { clipboard << text; });
        // No internal participants, only the owner: every test on this fixture starts with one
        // grant.
        share.setPeople({}, Participant::me(QStringLiteral("Robin Park")));
    }
    // Shown, armed and the field focused, as after a click into it.
    void armAndFocus()
    {
        // Focus has to come last. Appearing drops the focus at once and again through a zero-delay
        // timer, so a focus set before fireAll would be lost.
        share.appear();
        timers.fireAll();
        share.setSearchFocused(true);
    }

    ManualScheduler timers;
    ShareModel share{timers};
    QAbstractItemModelTester tester{share.access(), QAbstractItemModelTester::FailureReportingMode::Fatal};
    QStringList clipboard;
};

} // namespace

// A query is trimmed and compared, ignoring case, with the start of each directory name. If none
// fits, text with an @ becomes a new person, and anything else cannot be invited. So "ma" grants
// Maren Holt, while "nobody" grants no one.
TEST_F(Share, SubmitGrantsAPrefixedPersonOrATypedAddress)
{
    struct Case
    {
        QString typed;
        bool canInvite;
        QString granted;  // "" for no grant
        QString address;
    };
    const Case cases[] = {
        {QString(), false, {}, {}},
        {QStringLiteral("   \t"), false, {}, {}},
        {QStringLiteral("ma"), true, QStringLiteral("Maren Holt"), QStringLiteral("maren@northwind.example")},
        {QStringLiteral("  THEO v "), true, QStringLiteral("Theo Vance"), QStringLiteral("theo@northwind.example")},
        // Inside a name, not at its start: listed, not shareable.
        {QStringLiteral("olt"), false, {}, {}},
        {QStringLiteral("Pat@Corp.Example"), true, QStringLiteral("Pat@Corp.Example"), QStringLiteral("pat@corp.example")},
        {QStringLiteral("@"), true, QStringLiteral("@"), QStringLiteral("@")},
        // A directory address starts no name: a new person named by it.
        {QStringLiteral("nadia@northwind.example"), true, QStringLiteral("nadia@northwind.example"),
         QStringLiteral("nadia@northwind.example")},
        {QStringLiteral("nobody"), false, {}, {}},
    };
    for (const Case &c : cases) {
        // A new model for each case, because a person granted in one case would no longer be on
        // offer in the next.
        ShareModel fresh{timers};
        fresh.setPeople({}, Participant::me(QStringLiteral("Me")));
        fresh.setQuery(c.typed);
        // Focus is set first so that the check after a successful grant can see it being dropped.
        fresh.setSearchFocused(true);
        EXPECT_EQ(fresh.canInvite(), c.canInvite) << c.typed.toStdString();
        fresh.submitInvite();
        const auto &grants = fresh.access()->grants();
        if (c.granted.isEmpty()) {
            // Only the owner's row is there.
            EXPECT_EQ(grants.size(), 1) << c.typed.toStdString();
            EXPECT_EQ(fresh.query(), c.typed) << "the field keeps its text";
            continue;
        }
        // Must hold before last() is read, or the checks below would look at the owner's row.
        ASSERT_EQ(grants.size(), 2) << c.typed.toStdString();
        EXPECT_EQ(grants.last().person.name, c.granted);
        EXPECT_EQ(grants.last().person.email.value_or(QString()), c.address);
        EXPECT_EQ(grants.last().role, int(ShareModel::ShareRole::canView));
        EXPECT_TRUE(fresh.query().isEmpty());
        EXPECT_FALSE(fresh.searchFocused());
    }
}

// Grants are compared by address without regard to case. The typed address makes a person named by
// it, not the directory's Yuki Tanaka, yet that entry leaves the suggestions because its address
// is now covered. The second try adds no row and therefore leaves its text in the field; the count
// of 2 is the owner plus one.
TEST_F(Share, TheSameAddressTwiceGrantsOnceAndAnAddressCoversItsDirectoryEntry)
{
    share.setQuery(QStringLiteral("yuki@northwind.example"));
    share.submitInvite();
    EXPECT_FALSE(suggestedNames(share).contains(QStringLiteral("Yuki Tanaka")));
    share.setQuery(QStringLiteral("YUKI@northwind.example"));
    share.submitInvite();
    EXPECT_EQ(share.access()->count(), 2);
    EXPECT_EQ(share.query(), QStringLiteral("YUKI@northwind.example"));
}

TEST_F(Share, SuggestionsFollowTheDirectoryAndLeaveOutTheGranted)
{
    const QStringList all = suggestedNames(share);
    // An empty query filters nothing, and the owner is not a directory entry, so the whole
    // directory is offered.
    ASSERT_EQ(all.size(), 7);
    EXPECT_EQ(all, [] {
        QStringList names;
        for (const Participant &p : ShareModel::directory())
            names << p.name;
        return names;
    }());
    for (const Participant &p : ShareModel::directory()) {
        // A UUID as text without braces: 32 hex digits and 4 hyphens.
        EXPECT_EQ(p.id.size(), 36);
        EXPECT_EQ(p.id, p.id.toUpper());
        // Dereferenced without a check, so every directory entry must carry an address.
        EXPECT_TRUE(p.email->endsWith(QStringLiteral("@northwind.example")));
    }
    // By address fragment, any case, spaces around.
    share.setQuery(QStringLiteral("  NORTHWIND "));
    EXPECT_EQ(share.suggestions().size(), 7);
    // Suggestions match anywhere in a name, here inside "Ortiz", while an invitation needs the
    // start of the name.
    share.setQuery(QStringLiteral("iz"));
    EXPECT_EQ(suggestedNames(share), QStringList({QStringLiteral("Rafael Ortiz")}));
    // Granting clears the search, and the granted person is no longer offered.
    share.grantSuggestion(ShareModel::directory().at(5).id);
    EXPECT_TRUE(share.query().isEmpty());
    EXPECT_EQ(suggestedNames(share).size(), 6);
    EXPECT_FALSE(suggestedNames(share).contains(QStringLiteral("Rafael Ortiz")));

    // All seven granted: focusing shows nothing.
    for (const Participant &p : ShareModel::directory())
        share.grantSuggestion(p.id);
    // The owner plus seven. Rafael Ortiz was granted before the loop reached him again, and that
    // second grant added no row.
    EXPECT_EQ(share.access()->count(), 8);
    // With the model armed and the field focused, only the empty list is left to keep the dropdown
    // closed.
    armAndFocus();
    EXPECT_FALSE(share.showSuggestions());
}

// Opening needs three things at once: the model armed, the field focused and at least one
// suggestion. The two timer entries are run one at a time instead of through fireAll, so the state
// between them can be read.
TEST_F(Share, TheDropdownArmsAfterAShortWaitAndSizesToItsRows)
{
    // Set before appearing, to show that appearing itself takes the focus away.
    share.setSearchFocused(true);
    share.appear();
    EXPECT_FALSE(share.searchFocused());
    // Entry 0 drops the focus once more on the next turn; entry 1 arms the dropdown.
    ASSERT_EQ(timers.entries.size(), 2u);
    EXPECT_EQ(timers.entries.at(0).delay, std::chrono::milliseconds(0));
    EXPECT_EQ(timers.entries.at(1).delay, std::chrono::milliseconds(350));
    share.setSearchFocused(true);
    EXPECT_FALSE(share.showSuggestions()) << "not before 0.35 s";
    timers.entries.at(0).fn();
    EXPECT_FALSE(share.searchFocused()) << "dropped again on the next turn";
    share.setSearchFocused(true);
    timers.entries.at(1).fn();
    EXPECT_TRUE(share.armed());
    EXPECT_TRUE(share.showSuggestions()) << "an empty field lists everyone";
    share.dismissSuggestions();
    EXPECT_FALSE(share.showSuggestions());

    // 48 for each row plus 8, capped at 224: four rows give 200, and five would give 248 but stop
    // at 224.
    const std::pair<int, int> heights[] = {{1, 56}, {2, 104}, {3, 152}, {4, 200}, {5, 224}, {7, 224}, {9, 224}};
    for (const auto &[n, h] : heights)
        EXPECT_EQ(ShareModel::dropdownHeightFor(n), h) << n;
    // The height follows the filtered suggestions, not the size of the directory.
    share.setQuery(QStringLiteral("a"));
    EXPECT_EQ(share.dropdownHeight(), ShareModel::dropdownHeightFor(int(share.suggestions().size())));
}

// Internal participants get no access by themselves; they wait as pending until shareWithEveryone
// grants those who are not yet covered by address. A missing address is made from the first word
// of the name in lower case, or from "user" when the name is empty.
TEST_F(Share, InternalParticipantsAreSharedOnceEachWithAFallbackAddress)
{
    // Three kinds of input: a name with a double space and no address, a person with an own
    // address, and a person with neither name nor address.
    const QList<Participant> internal = {person(QStringLiteral("Dana  Cruz")), person(QStringLiteral("Lee"), QStringLiteral("Lee@Home.Example")),
                                         person(QString())};
    share.setPeople(internal, Participant::me(QStringLiteral("Robin")));
    EXPECT_EQ(grantedNames(share), QStringList({QStringLiteral("Robin")}));
    EXPECT_TRUE(share.showsInternalChip());
    // One of them already has access under the address a grant would give.
    share.setQuery(QStringLiteral("dana@northwind.example"));
    share.submitInvite();
    EXPECT_EQ(share.pendingInternalParticipants().size(), 2);

    share.shareWithEveryone();
    EXPECT_FALSE(share.showsInternalChip());
    const auto &grants = share.access()->grants();
    // Owner, the typed address, Lee and the nameless person, in that order. Lee's own address
    // keeps its capitals.
    ASSERT_EQ(grants.size(), 4);
    EXPECT_EQ(grants.at(2).person.email.value_or(QString()), QStringLiteral("Lee@Home.Example"));
    EXPECT_EQ(grants.at(3).person.email.value_or(QString()), QStringLiteral("user@northwind.example"));
    EXPECT_NE(grants.at(3).person.id, internal.at(2).id) << "a new person with a fresh id";
    // Nobody is pending any more, so a repeat adds no rows.
    share.shareWithEveryone();
    EXPECT_EQ(share.access()->count(), 4);
    EXPECT_EQ(ShareModel::fallbackEmail(QStringLiteral("  Ana Maria ")), QStringLiteral("ana@northwind.example"));
}

TEST_F(Share, RolesChangeAndAccessGoesThroughTheMenu)
{
    const Participant maren = ShareModel::directory().at(0);
    share.grantSuggestion(maren.id);
    // Role changes, removal and the open menu all refer to a grant by this key.
    const QString key = ShareModel::grantKey(maren);
    // Attached after the grant, so it counts only what the role changes emit.
    QSignalSpy changed(share.access(), &QAbstractItemModel::dataChanged);

    share.setOpenRoleMenuFor(key);
    share.setRole(key, ShareModel::ShareRole::canEdit);
    EXPECT_EQ(share.access()->grants().at(1).role, int(ShareModel::ShareRole::canEdit));
    EXPECT_EQ(share.access()->data(share.access()->index(1), ShareGrantsModel::RoleLabelRole).toString(), QStringLiteral("Can edit"));
    EXPECT_TRUE(share.openRoleMenuFor().isEmpty());
    EXPECT_EQ(changed.size(), 1);
    // The role it already has: the menu closes, nothing else.
    share.setOpenRoleMenuFor(key);
    share.setRole(key, ShareModel::ShareRole::canEdit);
    EXPECT_EQ(changed.size(), 1);
    EXPECT_TRUE(share.openRoleMenuFor().isEmpty());

    // The owner can be neither changed nor removed.
    const QString owner = ShareModel::grantKey(share.access()->grants().at(0).person);
    share.setRole(owner, ShareModel::ShareRole::canView);
    share.removeAccess(owner);
    // Ownership cannot be handed out either: the row stays at canEdit, as the check below shows.
    share.setRole(key, ShareModel::ShareRole::owner);
    EXPECT_EQ(share.access()->grants().at(0).role, int(ShareModel::ShareRole::owner));
    EXPECT_EQ(share.access()->grants().at(1).role, int(ShareModel::ShareRole::canEdit));

    share.removeAccess(key);
    EXPECT_EQ(share.access()->count(), 1);
    // Without access, the person is offered as a suggestion again.
    EXPECT_TRUE(suggestedNames(share).contains(maren.name));
    // An unknown key removes nothing.
    share.removeAccess(QStringLiteral("nobody"));
    EXPECT_EQ(share.access()->count(), 1);

    // Raw role names must match exactly; an unknown or empty one gives nullopt and no default
    // role.
    const std::pair<const char *, std::optional<ShareModel::ShareRole>> raws[] = {
        {"owner", ShareModel::ShareRole::owner}, {"canEdit", ShareModel::ShareRole::canEdit},
        {"canView", ShareModel::ShareRole::canView}, {"viewer", std::nullopt}, {"", std::nullopt}};
    for (const auto &[raw, role] : raws)
        EXPECT_EQ(ShareModel::roleFromRaw(QString::fromLatin1(raw)), role) << raw;
}

TEST_F(Share, TheLinkIsCopiedAndTheFeedbackEndsWithTheFirstPress)
{
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^https://[a-z.]+\\.example/notes/shared/[0-9a-f]{6}$"))
                    .match(ShareModel::shareLink())
                    .hasMatch());
    // Narrowing the scope does not change the link: both copies below equal shareLink().
    share.chooseScope(ShareModel::LinkScope::invited);
    share.copyShareLink();
    EXPECT_TRUE(share.copied());
    share.copyShareLink();
    EXPECT_EQ(clipboard, QStringList({ShareModel::shareLink(), ShareModel::shareLink()}));
    // Every press schedules its own reset, and the earlier one is not cancelled.
    ASSERT_EQ(timers.entries.size(), 2u);
    EXPECT_EQ(timers.entries.at(0).delay, std::chrono::milliseconds(1600));
    timers.entries.at(0).fn();
    EXPECT_FALSE(share.copied()) << "a second press does not extend the feedback";
    // The second reset finds the feedback already off and leaves it so.
    timers.entries.at(1).fn();
    EXPECT_FALSE(share.copied());
}

TEST_F(Share, TheScopeMenuPicksAndCloses)
{
    EXPECT_EQ(share.scopeLabel(), QStringLiteral("Anyone with the link"));
    EXPECT_EQ(share.scopeIcon(), QStringLiteral("globe"));
    // Counts real changes only: picking the scope already in force closes the menu without a
    // signal.
    QSignalSpy scope(&share, &ShareModel::scopeChanged);
    share.setShowScopeMenu(true);
    share.chooseScope(ShareModel::LinkScope::anyone);
    EXPECT_FALSE(share.showScopeMenu());
    EXPECT_EQ(scope.size(), 0);
    share.setShowScopeMenu(true);
    share.chooseScope(ShareModel::LinkScope::invited);
    EXPECT_EQ(share.scopeLabel(), QStringLiteral("Only people invited"));
    EXPECT_EQ(share.scopeIcon(), QStringLiteral("lock"));
    EXPECT_FALSE(share.showScopeMenu());
}

// Shown over the reference store: the note's own user entry owns it and the
// others are the internal participants.
TEST(ShareModelOverTheStore, TheNotesPeopleMakeTheOwnerAndTheInternalParticipants)
{
    // Declared before the environment, so the directory is removed only after the stores that keep
    // their files in it are gone.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    DesignMockEnvironment env(dir.filePath(QStringLiteral("defaults.ini")), dir.filePath(QStringLiteral("VelmoraReference")));
    MockParticipantsDirectory &store = *env.participantsStore();
    // Named before the note gets its people, so the note's own user entry carries this name.
    env.userNameStore()->setDisplayName(QStringLiteral("Robin Park"));
    const QUuid note = QUuid::createUuid();
    store.addParticipant(QStringLiteral("Dana Cruz"), note);

    ManualScheduler timers;
    ShareModel share(timers);
    share.setStore(&store);
    share.setNoteId(note.toString(QUuid::WithoutBraces));
    share.appear();
    EXPECT_EQ(grantedNames(share), QStringList({QStringLiteral("Robin Park")}));
    EXPECT_TRUE(share.access()->grants().at(0).person.isMe);
    // Dana is an internal participant who waits to be shared with; she is not in the grants yet.
    EXPECT_EQ(share.pendingInternalParticipants().size(), 1);

    // No note: the live session, the user alone.
    ShareModel live(timers);
    live.setStore(&store);
    live.appear();
    EXPECT_EQ(grantedNames(live), QStringList({QStringLiteral("Me")})) << "the live entry was made before the name";
    EXPECT_FALSE(live.showsInternalChip());
}
