/*
 * Plays two launches against one defaults file. The first scope changes the choices through an
 * EditorSpelling attached to SpellingPreferences; after it, three new objects are built and must
 * show the same choices. The file in the temporary directory is all the two launches share.
 */
#include "NoteScreen/SpellingPreferences.h"

#include "Foundation/UserDefaults.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using DazidozeRizova::EditorSpelling;

// The note editors' spelling choices outlive the run: what the user picks
// is stored at once, and the next launch's dictionary starts with it.
TEST(SpellingPreferences, ChoicesAreStoredAndRestoredAtTheNextLaunch)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("defaults.ini"));
    {
        // This scope ends before the file is opened again, so nothing can carry over in memory.
        UserDefaults defaults(file);
        SpellingPreferences preferences(defaults);
        EditorSpelling spelling;
        preferences.attach(&spelling);
        EXPECT_TRUE(spelling.checkSpellingWhileTyping()) << "on until the user says otherwise";
        EXPECT_TRUE(spelling.learnedWords().isEmpty());
        spelling.learnWord(QStringLiteral("Velmora"));
        spelling.ignoreWord(QStringLiteral("teh"));
        spelling.setPolicy({false, true, false});
        // Read while the first objects still live: storing only on destruction would fail here.
        // The fallbacks, {} and true, differ from the expected values, so a missing key fails too.
        EXPECT_EQ(defaults.stringListValue(QLatin1String(SpellingPreferences::learnedKey)).valueOr({}),
                  QStringList{QStringLiteral("Velmora")});
        EXPECT_FALSE(defaults.boolValue(QLatin1String(SpellingPreferences::continuousKey)).valueOr(true));
    }
    UserDefaults defaults(file);
    SpellingPreferences preferences(defaults);
    EditorSpelling spelling;
    preferences.attach(&spelling);
    EXPECT_FALSE(spelling.checkSpellingWhileTyping());
    EXPECT_TRUE(spelling.policy().grammarChecking);
    EXPECT_FALSE(spelling.policy().automaticSpellingCorrection);
    EXPECT_EQ(spelling.learnedWords(), QStringList{QStringLiteral("Velmora")});
    EXPECT_EQ(spelling.ignoredWords(), QStringList{QStringLiteral("teh")});
}
