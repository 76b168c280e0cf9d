#pragma once

#include "Shortcuts/KeyboardShortcutStore.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// What the Keyboard Shortcuts pane shows: the table by category, each row's
// note ("Built-in", "System hotkey", the dictation warning) and chip text,
// and which rows are dimmed. `revision` moves on every change of the store's
// chords or of the dictation switch, so row bindings that read it follow.
class ShortcutsPaneModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(KeyboardShortcutStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(bool dictationEnabled READ dictationEnabled WRITE setDictationEnabled NOTIFY dictationEnabledChanged)
    // Each {heading, commands: [{command, title, customizable}]}, in table order.
    Q_PROPERTY(QVariantList sections READ sections CONSTANT)
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)

public:
    explicit ShortcutsPaneModel(QObject *parent = nullptr);

    KeyboardShortcutStore *store() const { return m_store; }
    void setStore(KeyboardShortcutStore *store);
    bool dictationEnabled() const { return m_dictationEnabled; }
    void setDictationEnabled(bool enabled);
    QVariantList sections() const;
    int revision() const { return m_revision; }

    // The line under a row's title; "" for the customisable commands.
    Q_INVOKABLE QString rowNote(const QString &command) const;
    Q_INVOKABLE bool rowNoteIsWarning(const QString &command) const;
    // The read-only chip of a fixed command: its chord, its hint, or "—".
    Q_INVOKABLE QString chipText(const QString &command) const;
    Q_INVOKABLE bool controlDimmed(const QString &command) const;

signals:
    void storeChanged();
    void dictationEnabledChanged();
    void revisionChanged();

private:
    void bump();

    QPointer<KeyboardShortcutStore> m_store;
    bool m_dictationEnabled = false;
    int m_revision = 0;
};
