#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>

// The window's keyboard-shortcut commands: handlers registered per command
// name ("openSearch", "newNote", "toggleRecording", ...), each replacing the
// one before, and a default key chord per command. The window's shortcuts run
// the handler of a registered command.
class KeyboardShortcutStore : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application owns the shortcut store")
    Q_PROPERTY(QStringList registeredCommands READ registeredCommands NOTIFY registeredCommandsChanged)

public:
    using QObject::QObject;

    void registerHandler(const QString &command, std::function<void()> handler);
    QStringList registeredCommands() const { return m_order; }
    Q_INVOKABLE bool isRegistered(const QString &command) const { return m_handlers.contains(command); }
    // Ctrl stands where the other platform has Command.
    Q_INVOKABLE QString chord(const QString &command) const;
    // Runs the command's handler; false when none is registered.
    Q_INVOKABLE bool trigger(const QString &command);

signals:
    void registeredCommandsChanged();

private:
    QHash<QString, std::function<void()>> m_handlers;
    QStringList m_order;
};
