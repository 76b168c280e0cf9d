#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

class KeyboardShortcutStore;

// The entries of the main window's "Actions" menu, in menu order: the
// shortcut table's window commands once the window has registered them
// (their chords follow the store), then the window's own commands, each
// with a fixed chord or none. Every chord is also a window shortcut, so the
// menu and the keyboard always agree. A window command joins with one call.
class ActionsMenuModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main window's model owns its actions menu")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        TitleRole,
        // The chord as a key sequence for a Shortcut ("Ctrl+,"), "" for none.
        SequenceRole,
        // The chord as the menu shows it.
        ChordTextRole,
    };
    Q_ENUM(Role)

    explicit ActionsMenuModel(KeyboardShortcutStore &store, QObject *parent = nullptr);

    // Appends a command of the window itself; `sequence` may be empty.
    void addWindowCommand(const QString &name, const QString &title, const QString &sequence,
                          std::function<void()> handler);

    int count() const { return int(m_rows.size()); }
    Q_INVOKABLE QString name(int row) const;
    // Runs the entry's command; false for an unknown name.
    Q_INVOKABLE bool trigger(const QString &name);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The shortcut table's commands the menu shows, in its order.
    static const QStringList &shownStoreCommands();

signals:
    void countChanged();

private:
    struct WindowCommand
    {
        QString name;
        QString title;
        QString sequence;
        std::function<void()> handler;
    };
    struct Row
    {
        QString name;
        // Else a window command's index.
        bool fromStore = true;
        int windowIndex = -1;
    };
    QList<Row> wantedRows() const;
    void syncRows();

    KeyboardShortcutStore &m_store;
    QList<WindowCommand> m_windowCommands;
    QList<Row> m_rows;
};
