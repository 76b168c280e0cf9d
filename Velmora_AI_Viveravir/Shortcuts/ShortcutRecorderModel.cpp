/*
 * Runs one recorder field as a small state machine: click() starts recording, keyPressed() turns a
 * key into a chord, and capture() either refuses it with a message or saves it through the store.
 * Both outcomes end recording. The label depends on the recording state, the command and the
 * store's overrides, so a change in any of them emits labelChanged.
 */
#include "Shortcuts/ShortcutRecorderModel.h"

#include "Shortcuts/KeyboardShortcutStore.h"

#include <QApplication>

namespace {

// Ctrl with one of these is the desktop's own (quit, close, the clipboard,
// select all, undo) and is never given to a command.
bool isReservedKey(const QString &character)
{
    static const QString reserved = QStringLiteral("qwcvxaz");
    // The size test comes first because at(0) must not be called on an empty string.
    return character.size() >= 1 && reserved.contains(character.at(0));
}

} // namespace

ShortcutRecorderModel::ShortcutRecorderModel(QObject *parent)
    : QObject(parent)
{
    // QApplication::beep() is called only when the running application is a QApplication; under
    // another application type the default stays silent.
    beep = [] {
        if (qobject_cast<QApplication *>(QCoreApplication::instance()))
            QApplication::beep();
    };
}

void ShortcutRecorderModel::setStore(KeyboardShortcutStore *store)
{
    if (m_store == store)
        return;
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store)
        connect(m_store, &KeyboardShortcutStore::overridesChanged, this, &ShortcutRecorderModel::labelChanged);
    emit storeChanged();
    emit labelChanged();
}

void ShortcutRecorderModel::setCommand(const QString &command)
{
    if (m_command == command)
        return;
    m_command = command;
    emit commandChanged();
    emit labelChanged();
}

QString ShortcutRecorderModel::label() const
{
    if (m_isRecording)
        return tr("Type shortcut…");
    // With a store the override or default is shown, without one just the default. A command that
    // has only a hint reads as unassigned.
    const auto c = Shortcuts::commandNamed(m_command);
    if (c && m_store) {
        if (const auto chord = m_store->chord(*c))
            return chord->displayString();
    } else if (c) {
        if (const auto &chord = Shortcuts::info(*c).defaultChord)
            return chord->displayString();
    }
    return tr("Unassigned");
}

std::optional<QString> ShortcutRecorderModel::validationMessage(const KeyChord &chord) const
{
    const int strong = KeyChord::command | KeyChord::control | KeyChord::option;
    if ((chord.modifiersRawValue & strong) == 0)
        return tr("Needs Ctrl, Alt, or Super");
    // The mask leaves out Caps Lock, keypad and function bits, so Ctrl+C with Caps Lock (17) still
    // compares as 16 and is refused. Ctrl+Shift+C gives 18 and passes this test.
    const int compared = strong | KeyChord::shift;
    if ((chord.modifiersRawValue & compared) == KeyChord::command && isReservedKey(chord.character))
        return tr("Reserved by the system");
    if (m_store) {
        // Leaving out the field's own command lets its present chord be recorded again.
        const auto self = Shortcuts::commandNamed(m_command);
        if (const auto other = m_store->conflictingCommand(chord, self))
            return tr("Used by %1").arg(Shortcuts::title(*other));
    }
    return std::nullopt;
}

void ShortcutRecorderModel::click()
{
    setErrorReason(QString());
    setRecording(!m_isRecording);
}

void ShortcutRecorderModel::cancel()
{
    setRecording(false);
}

bool ShortcutRecorderModel::keyPressed(int key, int modifiers)
{
    if (!m_isRecording)
        return false;
    // Tested before a chord is made and whatever the modifiers, so Escape cannot be recorded.
    if (key == Qt::Key_Escape) {
        cancel();
        return true;
    }
    // A modifier pressed on its own is the start of a chord, not a key.
    if (KeyChord::isModifierKey(key))
        return true;
    const auto chord = KeyChord::fromKey(key, Qt::KeyboardModifiers(modifiers));
    if (!chord) {
        // Recording goes on after such a key, unlike after a chord that validation refuses.
        ring();
        return true;
    }
    capture(*chord);
    return true;
}

void ShortcutRecorderModel::capture(const KeyChord &chord)
{
    if (const auto message = validationMessage(chord)) {
        setErrorReason(*message);
        setRecording(false);
        ring();
        return;
    }
    setErrorReason(QString());
    const auto c = Shortcuts::commandNamed(m_command);
    if (c && m_store)
        m_store->setChord(chord, *c);
    // The store's change signal arrives while the label still shows the prompt; ending recording
    // afterwards signals again, and the new chord appears.
    setRecording(false);
}

void ShortcutRecorderModel::setRecording(bool recording)
{
    if (m_isRecording == recording)
        return;
    m_isRecording = recording;
    emit isRecordingChanged();
    emit labelChanged();
}

void ShortcutRecorderModel::setErrorReason(const QString &reason)
{
    if (m_errorReason == reason)
        return;
    m_errorReason = reason;
    emit errorReasonChanged();
}

void ShortcutRecorderModel::ring()
{
    if (beep)
        beep();
    emit beeped();
}
