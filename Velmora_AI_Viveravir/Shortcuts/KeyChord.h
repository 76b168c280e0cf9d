#pragma once

#include <QJsonObject>
#include <QString>
#include <Qt>
#include <initializer_list>
#include <optional>
#include <utility>

class QKeyEvent;

// A key with its modifiers, kept in the stored shortcut table's own form: the
// key as one lower-cased character (special keys by their character: Return
// U+000D, Escape U+001B, Backspace U+007F, the arrows U+F700 to U+F703) and a
// modifier bit mask. The bits keep the table's meaning so that a stored table
// reads back unchanged; on this desktop the "command" bit is Ctrl, "option"
// is Alt and "control" is the Super (Meta) key.
struct KeyChord
{
    enum Modifier : int {
        capsLock = 1,
        shift = 2,
        control = 4, // Super
        option = 8,  // Alt
        command = 16, // Ctrl
        numericPad = 32,
        function = 64,
    };

    QString character;
    int modifiersRawValue = 0;

    // The chord a key press makes, or none when the key carries no character
    // (a bare modifier, a key this table has no character for).
    static std::optional<KeyChord> fromKey(int qtKey, Qt::KeyboardModifiers modifiers);
    static std::optional<KeyChord> fromEvent(const QKeyEvent &event);
    // Whether the key is a modifier (or a lock) pressed on its own: the
    // start of a chord, never a chord.
    static bool isModifierKey(int qtKey);

    // True when a key press is this chord: the same first character and
    // exactly the same Ctrl, Alt, Super and Shift.
    bool matches(int qtKey, Qt::KeyboardModifiers modifiers) const;
    bool matches(const QKeyEvent &event) const;

    bool hasModifier(Modifier m) const { return (modifiersRawValue & m) != 0; }

    // "Ctrl+K", "Ctrl+Shift+K", "Alt+Space", "Ctrl+⌫".
    QString displayString() const;
    // "K", "Space", "↵", "Esc", "⌫"...
    QString keyLabel() const;
    // The chord as a key sequence Qt's shortcuts understand ("Ctrl+Shift+K");
    // empty when there is no key.
    QString portableSequence() const;

    QJsonObject toJson() const;
    // Both members are required and typed; anything else is no chord.
    static std::optional<KeyChord> fromJson(const QJsonValue &value);

    friend bool operator==(const KeyChord &a, const KeyChord &b)
    {
        return a.character == b.character && a.modifiersRawValue == b.modifiersRawValue;
    }
    friend bool operator!=(const KeyChord &a, const KeyChord &b) { return !(a == b); }

private:
    // "Ctrl+Alt+" for the bits held, named and ordered as given.
    QString modifierPrefix(std::initializer_list<std::pair<Modifier, const char *>> names) const;
};

size_t qHash(const KeyChord &chord, size_t seed = 0);
