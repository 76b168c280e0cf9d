#pragma once

#include "Editor/EditorSpelling.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class UserDefaults;

// The user's spelling choices in the note editors, kept in the preferences
// across launches: whether spelling is checked while typing (with the two
// options that go with it), and the words learnt and ignored.
class SpellingPreferences : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the application object")
public:
    static constexpr const char *continuousKey = "ContinuousSpellCheckingEnabled";
    static constexpr const char *grammarKey = "GrammarCheckingEnabled";
    static constexpr const char *correctionKey = "AutomaticSpellingCorrectionEnabled";
    static constexpr const char *learnedKey = "LearnedSpellingWords";
    static constexpr const char *ignoredKey = "IgnoredSpellingWords";

    explicit SpellingPreferences(UserDefaults &defaults, QObject *parent = nullptr);

    // Gives the editors' dictionary the stored choices, then stores each
    // change the user makes there.
    Q_INVOKABLE void attach(DazidozeRizova::EditorSpelling *spelling);

private:
    void store(const DazidozeRizova::EditorSpelling &spelling);

    UserDefaults &m_defaults;
};
