/*
 * Converts between Qt key presses, a stored chord (one character plus modifier bits), its texts
 * and its JSON form. fromKey() and matches() both read keys through characterOf() and
 * modifierBits(), so a recorded chord is recognised when the same keys are pressed again.
 * keyLabel() and sequenceKeyName() do the reverse, giving a symbol for people and a name that Qt
 * can parse.
 */
#include "Shortcuts/KeyChord.h"

#include <QHash>
#include <QJsonValue>
#include <QKeyEvent>

namespace {

// These characters end up in the saved JSON, so changing a value would stop stored chords from
// matching.
constexpr char16_t returnChar = 0x000D;
constexpr char16_t lineFeedChar = 0x000A;
constexpr char16_t escapeChar = 0x001B;
constexpr char16_t deleteChar = 0x007F;
constexpr char16_t backspaceChar = 0x0008;
constexpr char16_t tabChar = 0x0009;
constexpr char16_t upChar = 0xF700;
constexpr char16_t downChar = 0xF701;
constexpr char16_t leftChar = 0xF702;
constexpr char16_t rightChar = 0xF703;
// Forward delete, which the stored form knows as the function-key character.
constexpr char16_t forwardDeleteChar = 0xF728;

// The key's character, lower-cased; empty for keys that have none. Qt names
// the key itself (not the text it types, which under Ctrl is a control
// character), so a chord is read the same whatever modifiers are held.
QString characterOf(int key)
{
    switch (key) {
    // Both keys give one character, so a chord recorded with either matches the other.
    case Qt::Key_Return:
    case Qt::Key_Enter: return QString(QChar(returnChar));
    case Qt::Key_Escape: return QString(QChar(escapeChar));
    // Backspace is stored as deleteChar; backspaceChar is never produced here, only understood by
    // the label and sequence code.
    case Qt::Key_Backspace: return QString(QChar(deleteChar));
    case Qt::Key_Delete: return QString(QChar(forwardDeleteChar));
    // Qt reports Shift+Tab as Backtab. Mapping it to Tab keeps the chord as Tab plus the shift
    // bit.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return QString(QChar(tabChar));
    case Qt::Key_Space: return QStringLiteral(" ");
    case Qt::Key_Up: return QString(QChar(upChar));
    case Qt::Key_Down: return QString(QChar(downChar));
    case Qt::Key_Left: return QString(QChar(leftChar));
    case Qt::Key_Right: return QString(QChar(rightChar));
    default: break;
    }
    // Printable keys: Qt's key codes for them are their (upper-case) code points.
    if (key > 0x20 && key < 0x01000000) {
        // Qt::Key_A is 0x41, which becomes "A" and then "a". Keys such as F1 have codes from
        // 0x01000000 up and never get here.
        const QString text = QString::fromUcs4(reinterpret_cast<const char32_t *>(&key), 1);
        if (text.isEmpty() || !text.at(0).isPrint())
            return QString();
        return text.toLower();
    }
    return QString();
}

// Qt's Control becomes `command` and its Meta becomes `control`; the two are easily swapped by
// mistake. Other flags, such as the keypad one, are dropped, so a keypad digit equals the same
// digit on the main row.
int modifierBits(Qt::KeyboardModifiers modifiers)
{
    int bits = 0;
    if (modifiers & Qt::ControlModifier)
        bits |= KeyChord::command;
    if (modifiers & Qt::AltModifier)
        bits |= KeyChord::option;
    if (modifiers & Qt::MetaModifier)
        bits |= KeyChord::control;
    if (modifiers & Qt::ShiftModifier)
        bits |= KeyChord::shift;
    return bits;
}

constexpr int comparedBits = KeyChord::command | KeyChord::option | KeyChord::control | KeyChord::shift;

const QHash<char16_t, QString> &labelTable()
{
    // Built once on first use.
    static const QHash<char16_t, QString> table{
        {returnChar, QStringLiteral("↵")},  {lineFeedChar, QStringLiteral("↵")}, {escapeChar, QStringLiteral("Esc")},
        {u' ', QStringLiteral("Space")},     {tabChar, QStringLiteral("⇥")},      {deleteChar, QStringLiteral("⌫")},
        {upChar, QStringLiteral("↑")},       {downChar, QStringLiteral("↓")},     {leftChar, QStringLiteral("←")},
        {rightChar, QStringLiteral("→")},
    };
    return table;
}

// Qt's own key names for the special characters, for key sequences.
QString sequenceKeyName(const QString &character)
{
    // Needs a non-empty character; portableSequence() checks that before calling.
    const char16_t c = character.at(0).unicode();
    switch (c) {
    case returnChar:
    case lineFeedChar: return QStringLiteral("Return");
    case escapeChar: return QStringLiteral("Esc");
    case deleteChar:
    case backspaceChar: return QStringLiteral("Backspace");
    case forwardDeleteChar: return QStringLiteral("Del");
    case tabChar: return QStringLiteral("Tab");
    case u' ': return QStringLiteral("Space");
    case upChar: return QStringLiteral("Up");
    case downChar: return QStringLiteral("Down");
    case leftChar: return QStringLiteral("Left");
    case rightChar: return QStringLiteral("Right");
    case u'+': return QStringLiteral("+");
    default: return character.left(1).toUpper();
    }
}

} // namespace

// Gives nothing for keys without a character, such as F1 or Shift pressed alone.
std::optional<KeyChord> KeyChord::fromKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const QString character = characterOf(qtKey);
    if (character.isEmpty())
        return std::nullopt;
    return KeyChord{character, modifierBits(modifiers)};
}

std::optional<KeyChord> KeyChord::fromEvent(const QKeyEvent &event)
{
    return fromKey(event.key(), event.modifiers());
}

bool KeyChord::matches(int qtKey, Qt::KeyboardModifiers modifiers) const
{
    const QString pressed = characterOf(qtKey);
    // Without this test a chord with an empty character would match any key that has none.
    if (pressed.isEmpty())
        return false;
    // String equality: a stored chord of more than one character never matches.
    if (pressed != character)
        return false;
    // Only the four known bits count, so extra bits in a stored value don't prevent a match.
    return (modifierBits(modifiers) & comparedBits) == (modifiersRawValue & comparedBits);
}

bool KeyChord::matches(const QKeyEvent &event) const
{
    return matches(event.key(), event.modifiers());
}

QString KeyChord::keyLabel() const
{
    if (character.isEmpty())
        return QString();
    const char16_t first = character.at(0).unicode();
    const auto &table = labelTable();
    const auto it = table.constFind(first);
    if (it != table.constEnd())
        return *it;
    // The table has already answered for deleteChar, so it is backspaceChar that gets its symbol
    // here.
    if (first == deleteChar || first == backspaceChar)
        return QStringLiteral("⌫");
    if (first == forwardDeleteChar)
        return QStringLiteral("Del");
    // A whole surrogate pair is one character.
    const int length = (character.at(0).isHighSurrogate() && character.size() > 1) ? 2 : 1;
    return character.left(length).toUpper();
}

bool KeyChord::isModifierKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

QString KeyChord::modifierPrefix(std::initializer_list<std::pair<Modifier, const char *>> names) const
{
    QString text;
    // The order of the caller's list, not that of the bits, sets the order of the text.
    for (const auto &[bit, name] : names)
        if (hasModifier(bit))
            text += QLatin1String(name) + QLatin1Char('+');
    return text;
}

// `command` and `shift` with the up arrow read "Ctrl+Shift+↑" here and "Ctrl+Shift+Up" in
// portableSequence(). The `control` bit is shown as "Super" but must be "Meta" in a sequence, the
// name Qt parses.
QString KeyChord::displayString() const
{
    return modifierPrefix({{command, "Ctrl"}, {option, "Alt"}, {shift, "Shift"}, {control, "Super"}}) + keyLabel();
}

QString KeyChord::portableSequence() const
{
    if (character.isEmpty())
        return QString();
    return modifierPrefix({{control, "Meta"}, {command, "Ctrl"}, {option, "Alt"}, {shift, "Shift"}}) + sequenceKeyName(character);
}

QJsonObject KeyChord::toJson() const
{
    // fromJson() looks up these same two names, so they must change together, and a change makes
    // saved chords unreadable.
    return QJsonObject{{QStringLiteral("character"), character}, {QStringLiteral("modifiersRawValue"), modifiersRawValue}};
}

std::optional<KeyChord> KeyChord::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    const QJsonValue c = o.value(QLatin1String("character"));
    const QJsonValue m = o.value(QLatin1String("modifiersRawValue"));
    if (!c.isString() || !m.isDouble())
        return std::nullopt;
    const double raw = m.toDouble();
    // JSON numbers are doubles; the round trip refuses fractions, as 1.5 becomes 1 and no longer
    // compares equal.
    if (raw != static_cast<double>(static_cast<int>(raw)))
        return std::nullopt;
    // The character is taken as it is, even empty or several characters long, which is why the
    // other methods allow for both.
    return KeyChord{c.toString(), static_cast<int>(raw)};
}

size_t qHash(const KeyChord &chord, size_t seed)
{
    // Hashes all modifier bits, whereas matches() masks them, so two chords that match the same
    // key press can still hash differently.
    return qHashMulti(seed, chord.character, chord.modifiersRawValue);
}
