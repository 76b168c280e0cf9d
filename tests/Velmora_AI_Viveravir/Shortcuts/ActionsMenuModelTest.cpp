/*
 * Drives one ActionsMenuModel through its whole life on top of a KeyboardShortcutStore. The store
 * feeds the model: registering or unregistering a command adds or removes a row, and changing a
 * chord updates the row that shows it. Entries the window adds itself bring their own title, keys
 * and action. The steps share one model and one pair of counters, so each expectation builds on
 * the steps before it and their order matters.
 */
#include "Shortcuts/ActionsMenuModel.h"
#include "Shortcuts/KeyboardShortcutStore.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

QStringList names(const ActionsMenuModel &model)
{
    QStringList out;
    for (int i = 0; i < model.rowCount(); ++i)
        out << model.name(i);
    return out;
}

QString role(const ActionsMenuModel &model, int row, ActionsMenuModel::Role r)
{
    return model.data(model.index(row), r).toString();
}

} // namespace

// The menu keeps its fixed order whatever order the window registers its
// commands in, shows the window's own entries after them, follows the
// store's chords and runs each entry's own command.
TEST(ActionsMenuModel, KeepsItsOrderFollowsTheStoreAndRunsEachEntry)
{
    KeyboardShortcutStore store;
    ActionsMenuModel model(store);
    // Watches the model's signals for the rest of the test and ends the process as soon as the row
    // bookkeeping contradicts them.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    int settingsRuns = 0;
    model.addWindowCommand(QStringLiteral("settings"), QStringLiteral("Settings\u2026"), QStringLiteral("Ctrl+,"), [&] { ++settingsRuns; });
    EXPECT_EQ(names(model), QStringList{QStringLiteral("settings")});

    // Attached after the settings row went in, so only rows that come from the store are counted.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    int runs = 0;
    store.registerHandler(QStringLiteral("toggleRecording"), [&] { ++runs; });
    store.registerHandler(QStringLiteral("findInNote"), [&] { ++runs; }); // not a menu entry
    store.registerHandler(QStringLiteral("openSearch"), [&] { ++runs; });
    store.registerHandler(QStringLiteral("newNote"), [&] { ++runs; });
    // Registered as toggleRecording, openSearch, newNote, but listed in menu order. The settings
    // entry was added first and still comes last.
    EXPECT_EQ(names(model), (QStringList{QStringLiteral("openSearch"), QStringLiteral("newNote"), QStringLiteral("toggleRecording"), QStringLiteral("settings")}));
    EXPECT_EQ(inserted.count(), 3) << "a row per command, no reset";
    EXPECT_EQ(model.count(), 4);

    EXPECT_EQ(role(model, 0, ActionsMenuModel::TitleRole), QStringLiteral("Open Search"));
    EXPECT_EQ(role(model, 0, ActionsMenuModel::SequenceRole), QStringLiteral("Ctrl+K"));
    // Row 3 is the window's entry, so its title and keys are the strings given to
    // addWindowCommand, not values from the store.
    EXPECT_EQ(role(model, 3, ActionsMenuModel::TitleRole), QStringLiteral("Settings\u2026"));
    EXPECT_EQ(role(model, 3, ActionsMenuModel::SequenceRole), QStringLiteral("Ctrl+,"));
    EXPECT_EQ(role(model, 3, ActionsMenuModel::ChordTextRole), QStringLiteral("Ctrl+,"));

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // The chord holds a lower-case j, while both text roles show a capital J.
    store.setChord(KeyChord{QStringLiteral("j"), KeyChord::command | KeyChord::shift}, ShortcutCommand::newNote);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(role(model, 1, ActionsMenuModel::SequenceRole), QStringLiteral("Ctrl+Shift+J"));
    EXPECT_EQ(role(model, 1, ActionsMenuModel::ChordTextRole), QStringLiteral("Ctrl+Shift+J"));

    EXPECT_TRUE(model.trigger(QStringLiteral("newNote")));
    // All the store handlers share this counter, so 1 means that exactly one of them ran.
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(model.trigger(QStringLiteral("settings")));
    EXPECT_EQ(settingsRuns, 1);
    EXPECT_EQ(runs, 1);
    // The store does have a handler for findInNote, so the refusal comes from the menu's own
    // choice of entries.
    EXPECT_FALSE(model.trigger(QStringLiteral("findInNote"))) << "not in the menu";
    EXPECT_FALSE(model.trigger(QStringLiteral("nothing")));

    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    store.unregisterCommand(ShortcutCommand::newNote);
    EXPECT_EQ(names(model), (QStringList{QStringLiteral("openSearch"), QStringLiteral("toggleRecording"), QStringLiteral("settings")}));
    EXPECT_EQ(removed.count(), 1);
    // Once its row has gone the command cannot be run through the menu either.
    EXPECT_FALSE(model.trigger(QStringLiteral("newNote")));
}
