/*
 * Tests the calendar pane's model against an in-memory account source that logs the calls it gets.
 * A disconnection goes straight to the source unless the primary would leave other accounts
 * behind; then the model holds the request until a new primary is picked or the picker is
 * cancelled. The source's answer comes back through a callback, which closes the picker and may
 * carry a failure that becomes the pane's notice. A test can hold that callback back to look at
 * the model while a disconnection is running.
 */
#include "Settings/CalendarPaneModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Accounts in memory, disconnecting as the store does: the entry goes and
// the first remaining account becomes primary when the primary left.
class FakeAccounts : public CalendarAccountsSource
{
public:
    QList<Account> list;
    std::optional<QString> primary;
    // Handed to the callback of each disconnection; unset stands for a revocation that worked. The
    // account leaves the list either way.
    std::optional<QString> revokeFailure;
    QStringList log;
    // Set: disconnections wait here until the test answers them.
    bool holdDisconnects = false;
    // Completions ready to run, in the order of the disconnections. Running one is what tells the
    // model that its disconnection has returned.
    QList<std::function<void()>> held;

    QList<Account> accounts() const override { return list; }
    bool isConnecting() const override { return false; }
    std::optional<QString> primaryEmail() const override { return primary; }
    std::optional<QString> connectFailure;
    // Adds no account and answers before it returns. The outcome is whatever connectFailure holds,
    // so a test sets or clears that before it asks the model to connect.
    void connect(std::function<void()> done) override
    {
        log.append(QStringLiteral("connect"));
        if (done)
            done();
    }
    std::optional<QString> connectError() const override { return connectFailure; }
    // An e-mail that is not in the list is logged but leaves the primary as it was.
    void setPrimary(const QString &email) override
    {
        log.append(QStringLiteral("primary ") + email);
        for (const Account &a : list)
            if (a.email == email)
                primary = email;
    }
    void disconnect(const QString &email, std::function<void(std::optional<QString>)> done) override
    {
        log.append(QStringLiteral("disconnect ") + email);
        // The entry goes before any answer is given, so the list already lacks the account while a
        // held disconnection waits.
        list.erase(std::remove_if(list.begin(), list.end(), [&](const Account &a) { return a.email == email; }), list.end());
        // Runs after the removal, so first() is an account that stays: when a@x leaves a@x and
        // b@x, b@x takes over. Without a primary the comparison is false for any e-mail, and none
        // is appointed.
        if (primary == email)
            primary = list.isEmpty() ? std::nullopt : std::optional<QString>(list.first().email);
        // The failure is copied into the closure here, so changing revokeFailure later does not
        // alter an answer that is already waiting.
        if (holdDisconnects)
            held.append([done, failure = revokeFailure] { done(failure); });
        else
            done(revokeFailure);
    }
};

// Makes connected accounts without display names. The primary is taken as given and not looked up
// in the list, so a test can also start without one.
std::shared_ptr<FakeAccounts> accounts(const QStringList &emails, std::optional<QString> primary)
{
    auto f = std::make_shared<FakeAccounts>();
    for (const QString &e : emails)
        f->list.append({e, std::nullopt, CalendarAccountsSource::State::connected});
    f->primary = std::move(primary);
    return f;
}

} // namespace

// In the fourth case a@x is primary among a@x, b@x and c@x. Its removal waits for a pick, and
// picking c@x must log "primary c@x" before "disconnect a@x". The other way round the source would
// first appoint b@x by itself. A secondary account, a sole account, or any account when there is
// no primary is disconnected without a picker.
TEST(CalendarPaneModelTest, DisconnectingAsksForANewPrimaryOnlyWhenThePrimaryLeavesOthersBehind)
{
    const struct
    {
        QStringList emails;
        std::optional<QString> primary;
        QString disconnect;
        QString pick; // empty: no sheet expected
        QStringList log;
        std::optional<QString> primaryAfter;
    } cases[] = {
        {{QStringLiteral("a@x")}, QStringLiteral("a@x"), QStringLiteral("a@x"), QStringLiteral(""), {QStringLiteral("disconnect a@x")}, std::nullopt},
        {{QStringLiteral("a@x"), QStringLiteral("b@x")}, QStringLiteral("a@x"), QStringLiteral("b@x"), QStringLiteral(""), {QStringLiteral("disconnect b@x")}, QStringLiteral("a@x")},
        {{QStringLiteral("a@x"), QStringLiteral("b@x")}, QStringLiteral("a@x"), QStringLiteral("a@x"), QStringLiteral("b@x"), {QStringLiteral("primary b@x"), QStringLiteral("disconnect a@x")}, QStringLiteral("b@x")},
        {{QStringLiteral("a@x"), QStringLiteral("b@x"), QStringLiteral("c@x")}, QStringLiteral("a@x"), QStringLiteral("a@x"), QStringLiteral("c@x"), {QStringLiteral("primary c@x"), QStringLiteral("disconnect a@x")}, QStringLiteral("c@x")},
        {{QStringLiteral("a@x"), QStringLiteral("b@x")}, std::nullopt, QStringLiteral("a@x"), QStringLiteral(""), {QStringLiteral("disconnect a@x")}, std::nullopt},
    };
    for (const auto &c : cases) {
        auto source = accounts(c.emails, c.primary);
        CalendarPaneModel model(source);
        model.requestDisconnect(c.disconnect);
        if (!c.pick.isEmpty()) {
            EXPECT_EQ(model.pendingDisconnectEmail(), c.disconnect);
            QStringList offered;
            for (const QVariant &v : model.pickerAccounts())
                offered.append(v.toMap().value(QStringLiteral("email")).toString());
            // Removing the leaving account keeps the order of the rest, so the comparison also
            // checks that the picker offers them in the source's order.
            QStringList others = c.emails;
            others.removeAll(c.disconnect);
            EXPECT_EQ(offered, others);
            EXPECT_TRUE(source->log.isEmpty()) << "nothing is disconnected before the pick";
            model.pickPrimary(c.pick);
        }
        // Holds for the cases without a picker as well: the source answers at once here, so
        // nothing may be left pending by now.
        EXPECT_EQ(model.pendingDisconnectEmail(), QString());
        EXPECT_EQ(source->log, c.log) << c.disconnect.toStdString();
        // Leaves out the sole-account case, which ends with an empty list. The case that starts
        // without a primary has two accounts, so it is still checked to end without one.
        if (c.primaryAfter || c.emails.size() > 1) {
            EXPECT_EQ(source->primary, c.primaryAfter);
        }
    }
}

// Opening the picker has not touched the source, so cancelling only has to drop the model's own
// pending request.
TEST(CalendarPaneModelTest, CancellingThePickerDisconnectsNothing)
{
    auto source = accounts({QStringLiteral("a@x"), QStringLiteral("b@x")}, QStringLiteral("a@x"));
    CalendarPaneModel model(source);
    model.requestDisconnect(QStringLiteral("a@x"));
    model.cancelPicker();
    EXPECT_TRUE(source->log.isEmpty());
    EXPECT_EQ(source->primary, QStringLiteral("a@x"));
    EXPECT_EQ(model.pendingDisconnectEmail(), QString());
}

// Holding the disconnection stretches the moment between the pick and the source's answer; with an
// immediate answer it is over before pickPrimary returns.
TEST(CalendarPaneModelTest, APickWhileTheOldPrimaryIsLeavingIsIgnored)
{
    auto source = accounts({QStringLiteral("a@x"), QStringLiteral("b@x"), QStringLiteral("c@x")}, QStringLiteral("a@x"));
    source->holdDisconnects = true;
    CalendarPaneModel model(source);
    model.requestDisconnect(QStringLiteral("a@x"));
    // An open picker alone is not busy. It becomes busy with the pick, once the disconnection has
    // been handed to the source.
    EXPECT_FALSE(model.pickerBusy());
    model.pickPrimary(QStringLiteral("b@x"));
    EXPECT_TRUE(model.pickerBusy());
    // A second pick, and a cancel, while the disconnection runs change nothing.
    model.pickPrimary(QStringLiteral("c@x"));
    model.cancelPicker();
    EXPECT_EQ(source->log, QStringList({QStringLiteral("primary b@x"), QStringLiteral("disconnect a@x")}));
    EXPECT_EQ(source->primary, QStringLiteral("b@x"));
    EXPECT_EQ(model.pendingDisconnectEmail(), QStringLiteral("a@x")) << "the picker stays open until the disconnection returns";

    // Created after the picker opened, so the one signal counted below is that of its closing.
    QSignalSpy pending(&model, &CalendarPaneModel::pendingChanged);
    ASSERT_EQ(source->held.size(), 1);
    // Takes the completion out of the list and runs it, which stands for the source's late answer.
    source->held.takeFirst()();
    EXPECT_FALSE(model.pickerBusy());
    EXPECT_EQ(model.pendingDisconnectEmail(), QString());
    EXPECT_EQ(pending.count(), 1);
}

// With two accounts, one row carries the mark and the other the action to take it over. A sole
// account gets neither, although the source names it as primary, because there is nothing to
// choose between.
TEST(CalendarPaneModelTest, RowsMarkThePrimaryOnlyAmongSeveral)
{
    auto source = accounts({QStringLiteral("a@x"), QStringLiteral("b@x")}, QStringLiteral("b@x"));
    source->list[0].displayName = QStringLiteral("Ana");
    CalendarPaneModel model(source);
    const QVariantList rows = model.accounts();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toMap().value(QStringLiteral("name")), QStringLiteral("Ana"));
    EXPECT_EQ(rows[1].toMap().value(QStringLiteral("name")), QStringLiteral("b@x")) << "no display name: the e-mail";
    EXPECT_FALSE(rows[0].toMap().value(QStringLiteral("isPrimary")).toBool());
    EXPECT_TRUE(rows[0].toMap().value(QStringLiteral("canMakePrimary")).toBool());
    EXPECT_TRUE(rows[1].toMap().value(QStringLiteral("isPrimary")).toBool());
    EXPECT_FALSE(rows[1].toMap().value(QStringLiteral("canMakePrimary")).toBool());

    auto single = accounts({QStringLiteral("a@x")}, QStringLiteral("a@x"));
    CalendarPaneModel one(single);
    EXPECT_FALSE(one.accounts()[0].toMap().value(QStringLiteral("isPrimary")).toBool());
    EXPECT_FALSE(one.accounts()[0].toMap().value(QStringLiteral("canMakePrimary")).toBool());
}

// A disconnection whose revocation failed is not shown as cleanly gone.
TEST(CalendarPaneModelTest, AFailedRevocationLeavesANotice)
{
    auto source = accounts({QStringLiteral("a@x")}, QStringLiteral("a@x"));
    source->revokeFailure = QStringLiteral("a@x was removed, but its access could not be revoked.");
    CalendarPaneModel model(source);
    QSignalSpy spy(&model, &CalendarPaneModel::noticeChanged);
    model.requestDisconnect(QStringLiteral("a@x"));
    EXPECT_TRUE(source->list.isEmpty()) << "the account is forgotten all the same";
    EXPECT_EQ(model.notice(), *source->revokeFailure);
    // Read before the dismissal, so this counts only the signal for the notice appearing.
    EXPECT_EQ(spy.size(), 1);
    model.dismissNotice();
    EXPECT_EQ(model.notice(), QString());
}

// Connect that added no account says why in the pane, until dismissed or the
// next Connect.
TEST(CalendarPaneModelTest, AFailedConnectIsShownWhereItWasPressed)
{
    auto source = accounts({}, std::nullopt);
    CalendarPaneModel model(source);
    QSignalSpy shown(&model, &CalendarPaneModel::connectErrorChanged);
    source->connectFailure = QStringLiteral("Google Calendar sign-in isn't available in this copy of Velmora.");
    model.connectAccount();
    EXPECT_EQ(model.connectError(), *source->connectFailure);
    model.dismissConnectError();
    EXPECT_TRUE(model.connectError().isEmpty());
    model.connectAccount();
    EXPECT_FALSE(model.connectError().isEmpty());
    source->connectFailure.reset();
    model.connectAccount();
    EXPECT_TRUE(model.connectError().isEmpty()) << "a connect that worked leaves nothing";
    // Four changes: the first connect shows the error, the dismissal clears it, the second connect
    // shows it again, and the third, which worked, clears it.
    EXPECT_EQ(shown.count(), 4);
}
