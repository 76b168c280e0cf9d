/*
 * Pins down three layers: the fixed table of commands with their default chords, the KeyChord
 * value that turns key presses into a character plus modifier bits, and the store that lays user
 * overrides over the defaults. A chord set on the store is checked against the table, kept as an
 * override if it differs from the default, and saved as JSON under one key. A new store on the
 * same defaults reads it back. Tests that need saved data use a fixture with a temporary settings
 * file, while the plain ones build a store without any. Lookups, matching and conflicts all work
 * on the chord in force, not on the default.
 */
#include "Foundation/UserDefaults.h"
#include "Shortcuts/KeyboardShortcutStore.h"
#include "support/TempDir.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The names do not follow the keys on the keyboard. The tests below show command as Ctrl, matching
// Qt::ControlModifier, and control as Super, matching Qt::MetaModifier. In saved JSON command is
// 16 and option is 8.
constexpr int cmd = KeyChord::command;
constexpr int opt = KeyChord::option;
constexpr int ctl = KeyChord::control;
constexpr int shf = KeyChord::shift;

KeyChord chord(const QString &c, int m)
{
    return KeyChord{c, m};
}

// Gives each test its own empty settings file. A test can call makeStore() again on the same
// defaults to stand for a restart of the application.
class ShortcutStoreTest : public TempDirTest
{
protected:
    void SetUp() override
    {
        // The base class goes first because tempFile() on the next line belongs to it.
        TempDirTest::SetUp();
        defaults = std::make_unique<UserDefaults>(tempFile(QStringLiteral("defaults.ini")));
    }
    // The store gets a plain pointer to the defaults. Tests keep the store in a local variable, so
    // it is gone before the fixture lets go of the defaults.
    std::unique_ptr<KeyboardShortcutStore> makeStore() { return std::make_unique<KeyboardShortcutStore>(defaults.get()); }
    // Bytes that are no JSON object also come back as an empty object, so the check inside is what
    // tells "nothing was saved" from "an empty set was saved".
    QJsonObject stored() const
    {
        const auto data = defaults->dataValue(QLatin1String(KeyboardShortcutStore::overridesKey));
        EXPECT_TRUE(data.ok()) << "nothing stored";
        return QJsonDocument::fromJson(data.value).object();
    }
    // Writes the raw bytes past the store, which makes it possible to plant data that the store
    // itself would not write.
    void store(const QByteArray &json) { defaults->setData(QLatin1String(KeyboardShortcutStore::overridesKey), json); }

    std::unique_ptr<UserDefaults> defaults;
};

} // namespace

// The raw names are also the keys in saved overrides, so renaming one would make chords that users
// have already saved unreadable.
TEST(ShortcutTable, TheTwelveCommandsInOrderWithTheirDefaults)
{
    struct Row
    {
        const char *raw;
        const char *title;
        const char *category;
        // The text a user sees, which for some commands is a description such as "hold fn" and not
        // a chord.
        const char *shown;
        bool customisable;
    };
    const Row rows[] = {
        {"openSearch", "Open Search", "general", "Ctrl+K", true},
        {"newNote", "New Note", "notes", "Ctrl+N", true},
        {"findInNote", "Find in Note", "notes", "Ctrl+F", true},
        {"navigateNotes", "Navigate Notes", "notes", "↑  ↓", false},
        {"openSelectedNote", "Open Selected Note", "notes", "↵", false},
        {"deleteNote", "Delete Note", "notes", "Ctrl+⌫", false},
        {"clearSelection", "Clear Selection", "notes", "Esc", false},
        {"scrollNote", "Scroll Note", "noteView", "↑  ↓", false},
        {"closeNote", "Close Note", "noteView", "Esc", false},
        {"toggleRecording", "Start / Stop Recording", "recording", "Ctrl+R", true},
        {"quickCapture", "Quick Capture", "capture", "Alt+Space", false},
        {"dictation", "Dictation (Vellix)", "capture", "hold fn", false},
    };
    // Built without defaults, so it has no overrides and displayText() gives the text of the
    // default.
    KeyboardShortcutStore store;
    // Fatal on purpose: the loop below indexes both lists up to 12.
    ASSERT_EQ(Shortcuts::allCommands().size(), 12);
    for (int i = 0; i < 12; ++i) {
        const ShortcutCommand c = Shortcuts::allCommands().at(i);
        SCOPED_TRACE(rows[i].raw);
        EXPECT_EQ(Shortcuts::rawValue(c), QLatin1String(rows[i].raw));
        // Name to command and back has to be lossless, since saved data and QML refer to commands
        // by name.
        EXPECT_EQ(Shortcuts::commandNamed(QLatin1String(rows[i].raw)), c);
        EXPECT_EQ(Shortcuts::title(c), QString::fromUtf8(rows[i].title));
        EXPECT_EQ(Shortcuts::categoryRawValue(Shortcuts::info(c).category), QLatin1String(rows[i].category));
        EXPECT_EQ(store.displayText(QLatin1String(rows[i].raw)), QString::fromUtf8(rows[i].shown));
        EXPECT_EQ(Shortcuts::info(c).isCustomizable, rows[i].customisable);
    }
    EXPECT_TRUE(store.overrides().isEmpty());
    // An unknown name gives an empty result and not some fallback command.
    EXPECT_FALSE(Shortcuts::commandNamed(QStringLiteral("quit")));
}

TEST(KeyChordTest, DisplayAndKeyLabels)
{
    EXPECT_EQ(chord(QString(QChar(0x7F)), cmd).displayString(), QStringLiteral("Ctrl+⌫"));
    EXPECT_EQ(chord(QString(QChar(0x0D)), 0).displayString(), QStringLiteral("↵"));
    // The order of the modifiers in the text is fixed, whatever order the bits were combined in.
    // Letters are shown in capitals.
    EXPECT_EQ(chord(QStringLiteral("a"), cmd | opt | shf | ctl).displayString(), QStringLiteral("Ctrl+Alt+Shift+Super+A"));
    EXPECT_EQ(chord(QStringLiteral(" "), opt).displayString(), QStringLiteral("Alt+Space"));
    EXPECT_EQ(chord(QStringLiteral("k"), cmd | shf).displayString(), QStringLiteral("Ctrl+Shift+K"));
    // Arrow keys are held as the characters 0xF700 to 0xF703. Different characters can share a
    // label: 0x0A looks like 0x0D above, and 0x08 like 0x7F.
    const struct
    {
        char16_t c;
        const char *label;
    } labels[] = {{0x0A, "↵"}, {0x1B, "Esc"}, {0x09, "⇥"}, {0x08, "⌫"}, {0xF700, "↑"},
                  {0xF701, "↓"}, {0xF702, "←"}, {0xF703, "→"}, {u'k', "K"}};
    for (const auto &l : labels)
        EXPECT_EQ(chord(QString(QChar(l.c)), 0).keyLabel(), QString::fromUtf8(l.label)) << int(l.c);
    EXPECT_EQ(chord(QString(), cmd).keyLabel(), QString());
    EXPECT_EQ(chord(QStringLiteral("k"), cmd | shf).portableSequence(), QStringLiteral("Ctrl+Shift+K"));
    EXPECT_EQ(chord(QStringLiteral(" "), opt).portableSequence(), QStringLiteral("Alt+Space"));
    // The portable form is meant for QKeySequence, so it spells keys out and uses Qt's modifier
    // names. Backspace stands where the display text has ⌫, and control is written Meta and comes
    // first.
    EXPECT_EQ(chord(QString(QChar(0x7F)), cmd | ctl).portableSequence(), QStringLiteral("Meta+Ctrl+Backspace"));
}

TEST(KeyChordTest, KeyPressesMakeChordsAndMatchExactly)
{
    const auto ctrlShiftK = KeyChord::fromKey(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(ctrlShiftK);
    // The character stays lower-case even with Shift held. Shift lives only in the modifier bits,
    // so a chord has one form and can be compared directly.
    EXPECT_EQ(*ctrlShiftK, chord(QStringLiteral("k"), cmd | shf));
    // Keypad and caps lock are dropped.
    EXPECT_EQ(*KeyChord::fromKey(Qt::Key_Enter, Qt::KeypadModifier), chord(QString(QChar(0x0D)), 0));
    EXPECT_EQ(*KeyChord::fromKey(Qt::Key_Space, Qt::AltModifier), chord(QStringLiteral(" "), opt));
    // Backspace turns into 0x7F, the character Delete Note uses by default, so a typed
    // Ctrl+Backspace equals that chord.
    EXPECT_EQ(*KeyChord::fromKey(Qt::Key_Backspace, Qt::ControlModifier), chord(QString(QChar(0x7F)), cmd));
    EXPECT_EQ(*KeyChord::fromKey(Qt::Key_K, Qt::MetaModifier), chord(QStringLiteral("k"), ctl));
    // A modifier pressed alone and a function key have no character to store, so no chord comes
    // out.
    EXPECT_FALSE(KeyChord::fromKey(Qt::Key_Control, Qt::ControlModifier));
    EXPECT_FALSE(KeyChord::fromKey(Qt::Key_F5, {}));

    const KeyChord ctrlK = chord(QStringLiteral("k"), cmd);
    EXPECT_TRUE(ctrlK.matches(Qt::Key_K, Qt::ControlModifier));
    EXPECT_TRUE(ctrlK.matches(Qt::Key_K, Qt::ControlModifier | Qt::KeypadModifier));
    // Modifiers must be equal, not merely included: an extra Shift is as much a mismatch as a
    // missing Ctrl.
    EXPECT_FALSE(ctrlK.matches(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_FALSE(ctrlK.matches(Qt::Key_K, {}));
    EXPECT_FALSE(ctrlK.matches(Qt::Key_J, Qt::ControlModifier));
    EXPECT_TRUE(ctrlShiftK->matches(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier));
    // A chord of more than one character matches no key, not even the one its first letter names.
    EXPECT_FALSE(chord(QStringLiteral("kk"), cmd).matches(Qt::Key_K, Qt::ControlModifier));
    // With Ctrl held the event's text is the control character 0x0B and not "k", so the match has
    // to come from the key code and modifiers.
    const QKeyEvent event(QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier, QStringLiteral("\x0b"));
    EXPECT_TRUE(ctrlK.matches(event));
}

TEST(KeyChordTest, JsonFormNeedsBothMembers)
{
    const KeyChord c = chord(QStringLiteral("j"), cmd | opt);
    // QJsonObject keeps its keys sorted, which makes the bytes predictable. The modifiers are 16
    // for command plus 8 for option, 24 in all.
    EXPECT_EQ(QJsonDocument(c.toJson()).toJson(QJsonDocument::Compact),
              QByteArray(R"({"character":"j","modifiersRawValue":24})"));
    EXPECT_EQ(KeyChord::fromJson(QJsonDocument::fromJson(R"({"modifiersRawValue":24,"character":"j"})").object()), c);
    // One missing member each, then a number as character, a string as modifiers and a fraction as
    // modifiers. None is converted or rounded.
    for (const char *bad : {R"({"character":"j"})", R"({"modifiersRawValue":24})", R"({"character":1,"modifiersRawValue":24})",
                            R"({"character":"j","modifiersRawValue":"24"})", R"({"character":"j","modifiersRawValue":2.5})"})
        EXPECT_FALSE(KeyChord::fromJson(QJsonDocument::fromJson(bad).object())) << bad;
}

TEST_F(ShortcutStoreTest, NothingStoredUsesDefaultsAndWritesNothing)
{
    auto s = makeStore();
    EXPECT_TRUE(s->overrides().isEmpty());
    for (ShortcutCommand c : Shortcuts::allCommands())
        EXPECT_EQ(s->chord(c), Shortcuts::info(c).defaultChord);
    // Building a store only reads, so a user who never changes a shortcut has nothing saved.
    EXPECT_FALSE(defaults->contains(QLatin1String(KeyboardShortcutStore::overridesKey)));
}

TEST_F(ShortcutStoreTest, SettingChordsPersistsAndReadsBack)
{
    auto s = makeStore();
    QSignalSpy changed(s.get(), &KeyboardShortcutStore::overridesChanged);
    s->setChord(chord(QStringLiteral("j"), cmd | opt), ShortcutCommand::toggleRecording);
    EXPECT_EQ(changed.count(), 1);
    // Only the changed command is saved. The others keep following the defaults in the table.
    EXPECT_EQ(stored(), QJsonDocument::fromJson(R"({"toggleRecording":{"character":"j","modifiersRawValue":24}})").object());
    EXPECT_EQ(s->chord(QStringLiteral("toggleRecording")), QStringLiteral("Ctrl+Alt+J"));
    EXPECT_TRUE(s->hasOverrides());

    // Built on the same defaults while the first store still exists, so the value must already
    // have been written by setChord().
    auto again = makeStore();
    EXPECT_EQ(again->chord(ShortcutCommand::toggleRecording), chord(QStringLiteral("j"), cmd | opt));
    EXPECT_EQ(again->overridesForQml().value(QStringLiteral("toggleRecording")).toString(), QStringLiteral("Ctrl+Alt+J"));
}

TEST_F(ShortcutStoreTest, DefaultOrNoChordRemovesTheOverrideAndStillWrites)
{
    auto s = makeStore();
    s->setChord(chord(QStringLiteral("j"), cmd), ShortcutCommand::openSearch);
    // Ctrl+K is the default of openSearch. Choosing it removes the override instead of saving a
    // copy, and what remains saved is an empty object.
    s->setChord(chord(QStringLiteral("k"), cmd), ShortcutCommand::openSearch);
    EXPECT_FALSE(s->hasOverride(ShortcutCommand::openSearch));
    EXPECT_EQ(stored(), QJsonObject());

    // Clears the saved key so that the next check can only pass if the following call writes it
    // anew.
    defaults->remove(QLatin1String(KeyboardShortcutStore::overridesKey));
    s->setChord(chord(QStringLiteral("k"), cmd), ShortcutCommand::openSearch);
    EXPECT_EQ(stored(), QJsonObject()) << "written even with no override to remove";

    s->setChord(chord(QStringLiteral("m"), cmd), ShortcutCommand::newNote);
    // Passing no chord means "back to the default", not "no shortcut".
    s->setChord(std::nullopt, ShortcutCommand::newNote);
    EXPECT_EQ(s->chord(ShortcutCommand::newNote), chord(QStringLiteral("n"), cmd));
}

TEST_F(ShortcutStoreTest, FixedCommandsCannotBeChanged)
{
    auto s = makeStore();
    // A sample of the commands the table marks as not customisable. The call is quietly ignored
    // for them.
    for (ShortcutCommand c : {ShortcutCommand::closeNote, ShortcutCommand::deleteNote, ShortcutCommand::quickCapture,
                              ShortcutCommand::dictation}) {
        s->setChord(chord(QStringLiteral("j"), cmd), c);
        EXPECT_FALSE(s->hasOverride(c));
    }
    EXPECT_FALSE(defaults->contains(QLatin1String(KeyboardShortcutStore::overridesKey))) << "nothing written";
}

TEST_F(ShortcutStoreTest, LoadingDropsOtherCommandsAndRefusesBadData)
{
    // Three entries in valid form: a fixed command, an unknown name and a customisable command.
    // Only the last may be loaded.
    store(R"({"deleteNote":{"character":"d","modifiersRawValue":16},"bogus":{"character":"b","modifiersRawValue":16},)"
          R"("newNote":{"character":"m","modifiersRawValue":16}})");
    auto s = makeStore();
    EXPECT_EQ(s->overrides().size(), 1);
    EXPECT_EQ(s->chord(ShortcutCommand::newNote), chord(QStringLiteral("m"), cmd));
    // The saved Ctrl+D was dropped, so the fixed default is still in force.
    EXPECT_EQ(s->chord(ShortcutCommand::deleteNote), chord(QString(QChar(0x7F)), cmd));
    s->resetToDefault(ShortcutCommand::newNote);
    EXPECT_EQ(stored(), QJsonObject()) << "the dropped entries are gone after the next save";

    // No JSON at all, an array where an object is needed, and an entry without its modifiers.
    // Unlike an unknown name, each of these leaves the store with no overrides.
    for (const QByteArray &bad : {QByteArray("not json"), QByteArray(R"(["newNote"])"),
                                 QByteArray(R"({"newNote":{"character":"m"}})")}) {
        store(bad);
        auto b = makeStore();
        EXPECT_TRUE(b->overrides().isEmpty()) << bad.constData();
        EXPECT_EQ(defaults->dataValue(QLatin1String(KeyboardShortcutStore::overridesKey)).value, bad) << "left unchanged";
    }

    // A stored default still counts as an override.
    store(R"({"openSearch":{"character":"k","modifiersRawValue":16}})");
    // Loading does not compare with the default. Only setChord() does, so the same chord set
    // through the store would have left no override.
    EXPECT_TRUE(makeStore()->hasOverride(ShortcutCommand::openSearch));
}

TEST_F(ShortcutStoreTest, ResetsRemoveOverridesOnlyWhenThereAreSome)
{
    auto s = makeStore();
    QSignalSpy changed(s.get(), &KeyboardShortcutStore::overridesChanged);
    s->resetAll();
    s->resetToDefault(ShortcutCommand::newNote);
    // With no override to remove, both resets neither signal nor write. This differs from
    // setChord() with a default chord, which writes anyway.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(defaults->contains(QLatin1String(KeyboardShortcutStore::overridesKey)));
    s->setChord(chord(QStringLiteral("m"), cmd), ShortcutCommand::newNote);
    s->setChord(chord(QStringLiteral("j"), cmd), ShortcutCommand::openSearch);
    s->resetToDefault(QStringLiteral("newNote"));
    EXPECT_EQ(s->overrides().keys(), QList<ShortcutCommand>{ShortcutCommand::openSearch});
    s->resetAll();
    EXPECT_FALSE(s->hasOverrides());
    EXPECT_EQ(stored(), QJsonObject());
    // Two chords set, one single reset and one full reset make four. The two empty resets at the
    // start add nothing.
    EXPECT_EQ(changed.count(), 4);
}

TEST(ShortcutStore, ConflictsWalkTheTableInOrder)
{
    KeyboardShortcutStore s;
    // The second argument is the command being edited. It is left out of the search, so its own
    // chord is no conflict.
    EXPECT_FALSE(s.conflictingCommand(chord(QStringLiteral("n"), cmd), ShortcutCommand::newNote));
    EXPECT_EQ(s.conflictingCommand(chord(QStringLiteral("n"), cmd), ShortcutCommand::openSearch), ShortcutCommand::newNote);
    // Clear Selection and Close Note both use Esc. The first in table order is reported.
    EXPECT_EQ(s.conflictingCommand(chord(QString(QChar(0x1B)), 0), std::nullopt), ShortcutCommand::clearSelection);
    // Fixed commands count as well, since their chords cannot be moved out of the way.
    EXPECT_EQ(s.conflictingCommand(chord(QString(QChar(0x7F)), cmd), std::nullopt), ShortcutCommand::deleteNote);
    EXPECT_EQ(s.conflictingCommand(chord(QStringLiteral(" "), opt), std::nullopt), ShortcutCommand::quickCapture);
    s.setChord(chord(QStringLiteral("j"), cmd), ShortcutCommand::toggleRecording);
    // Conflicts are looked up among the chords in force, so the override is found here and the
    // default it replaced is not found below.
    EXPECT_EQ(s.conflictingCommand(chord(QStringLiteral("j"), cmd), ShortcutCommand::newNote), ShortcutCommand::toggleRecording);
    EXPECT_FALSE(s.conflictingCommand(chord(QStringLiteral("r"), cmd), std::nullopt)) << "the old default is free again";
}

TEST(ShortcutStore, MenuKeysAndMatching)
{
    KeyboardShortcutStore s;
    // These two commands have only a description to display. With no single chord behind it, the
    // result is empty.
    EXPECT_FALSE(s.keyboardShortcut(ShortcutCommand::navigateNotes));
    EXPECT_FALSE(s.keyboardShortcut(ShortcutCommand::dictation));
    EXPECT_EQ(s.keyboardShortcut(ShortcutCommand::quickCapture), chord(QStringLiteral(" "), opt));
    EXPECT_EQ(s.chord(QStringLiteral("navigateNotes")), QString());
    EXPECT_TRUE(s.matches(Qt::Key_F, Qt::ControlModifier, ShortcutCommand::findInNote));
    EXPECT_FALSE(s.matches(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier, ShortcutCommand::findInNote));
    // The menu text shows an arrow, but without a chord the key does not match.
    EXPECT_FALSE(s.matches(Qt::Key_Up, {}, ShortcutCommand::navigateNotes));
    // The form with a name and plain integers gives the same answer as the typed one.
    EXPECT_TRUE(s.matchesKey(QStringLiteral("findInNote"), Qt::Key_F, int(Qt::ControlModifier)));
    s.setChord(chord(QStringLiteral("g"), cmd | shf), ShortcutCommand::findInNote);
    // An override replaces the default for matching too; the old keys do not go on working beside
    // it.
    EXPECT_FALSE(s.matches(Qt::Key_F, Qt::ControlModifier, ShortcutCommand::findInNote));
    EXPECT_TRUE(s.matches(Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier, ShortcutCommand::findInNote));
}

TEST(ShortcutStore, RegisteredActionsRunOncePerPerform)
{
    KeyboardShortcutStore s;
    QSignalSpy registered(&s, &KeyboardShortcutStore::registeredCommandsChanged);
    // With no action registered the result is false, which lets a caller tell that nothing ran.
    EXPECT_FALSE(s.perform(ShortcutCommand::newNote));
    int first = 0, second = 0;
    s.registerCommand(ShortcutCommand::newNote, [&] { ++first; });
    EXPECT_TRUE(s.isRegistered(ShortcutCommand::newNote));
    EXPECT_TRUE(s.perform(ShortcutCommand::newNote));
    EXPECT_TRUE(s.trigger(QStringLiteral("newNote")));
    // One run from perform() and one from trigger(), which reach the same action by value and by
    // name.
    EXPECT_EQ(first, 2);
    s.registerHandler(QStringLiteral("newNote"), [&] { ++second; });
    EXPECT_TRUE(s.perform(ShortcutCommand::newNote));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
    // The signal reports a change in which commands are registered. Swapping the action of a known
    // command leaves that set as it was.
    EXPECT_EQ(registered.count(), 1) << "a newer action replaces the older one";
    // An unknown name is ignored, as the list on the next line shows.
    s.registerHandler(QStringLiteral("noSuchCommand"), [] {});
    EXPECT_EQ(s.registeredCommands(), QStringList{QStringLiteral("newNote")});
    s.unregisterCommand(ShortcutCommand::newNote);
    EXPECT_FALSE(s.isRegistered(QStringLiteral("newNote")));
    EXPECT_FALSE(s.perform(ShortcutCommand::newNote));
}
