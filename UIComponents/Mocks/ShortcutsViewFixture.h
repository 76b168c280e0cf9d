#pragma once

#include "Shortcuts/ActionsMenuModel.h"
#include "Shortcuts/KeyboardShortcutStore.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QTemporaryDir>
#include <memory>

class UserDefaults;

// A shortcut store over its own defaults file, with the main window's three
// commands registered to counters, and the window's actions menu over it
// with a Settings entry of its own (Ctrl+,), counted too.
class ShortcutsViewFixture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(KeyboardShortcutStore *store READ store CONSTANT)
    Q_PROPERTY(ActionsMenuModel *actionsMenu READ actionsMenu CONSTANT)

public:
    explicit ShortcutsViewFixture(QObject *parent = nullptr);
    ~ShortcutsViewFixture() override;

    KeyboardShortcutStore *store() const { return m_store.get(); }
    ActionsMenuModel *actionsMenu() const { return m_menu.get(); }
    Q_INVOKABLE void registerWindowCommands();
    Q_INVOKABLE int performed(const QString &command) const { return m_counts.value(command); }
    Q_INVOKABLE QString storedValue() const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<KeyboardShortcutStore> m_store;
    std::unique_ptr<ActionsMenuModel> m_menu;
    QHash<QString, int> m_counts;
};
